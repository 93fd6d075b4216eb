#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "bound/RowSequencing.h"

namespace {

// Row length of the pieces in this order: neighbours share the smaller of
// the left one's right blank and the right one's left blank.
long long lengthInOrder(const std::vector<RowPiece>& pieces, const std::vector<int>& order) {
    long long length = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        length += pieces[order[k]].length;
        if (k > 0) length -= std::min(pieces[order[k - 1]].rblank, pieces[order[k]].lblank);
    }
    return length;
}

long long bruteForceShortest(const std::vector<RowPiece>& pieces) {
    std::vector<int> order(pieces.size());
    std::iota(order.begin(), order.end(), 0);
    long long best = lengthInOrder(pieces, order);
    while (std::next_permutation(order.begin(), order.end())) best = std::min(best, lengthInOrder(pieces, order));
    return best;
}

std::vector<RowPiece> randomRow(std::mt19937& engine, int size, int maxBlank) {
    std::uniform_int_distribution<int> blank(0, maxBlank), extra(0, 20);
    std::vector<RowPiece> pieces;
    for (int k = 0; k < size; ++k) {
        const int l = blank(engine), r = blank(engine);
        pieces.push_back({l + r + 1 + extra(engine), l, r});
    }
    return pieces;
}

TEST(RowSequencing, EmptyRowAndSinglePiece) {
    EXPECT_EQ(shortestRowOrder({}).length, 0);
    EXPECT_TRUE(shortestRowOrder({}).order.empty());
    const RowOrder one = shortestRowOrder({{30, 5, 7}});
    EXPECT_EQ(one.length, 30);
    EXPECT_EQ(one.order, std::vector<int>{0});
}

// Right blank 8 meets left blank 8 only in the order 1 0 (shared 8); 0 1
// shares only 1.
TEST(RowSequencing, PutsMatchingBlanksSideBySide) {
    const RowOrder row = shortestRowOrder({{40, 8, 1}, {40, 1, 8}});
    EXPECT_EQ(row.order, (std::vector<int>{1, 0}));
    EXPECT_EQ(row.length, 72);
}

// Against every permutation, on rows of up to seven pieces with few blank
// values (many ties) and with many (few ties); the least row length is
// never above the shortest.
TEST(RowSequencing, MatchesBruteForceOnSmallRows) {
    std::mt19937 engine(20261215);
    for (int maxBlank : {2, 8, 40})
        for (int trial = 0; trial < 150; ++trial) {
            const int size = 1 + trial % 7;
            const std::vector<RowPiece> pieces = randomRow(engine, size, maxBlank);
            const RowOrder row = shortestRowOrder(pieces);
            SCOPED_TRACE("blanks up to " + std::to_string(maxBlank) + ", trial " + std::to_string(trial));
            std::vector<int> sorted = row.order;
            std::sort(sorted.begin(), sorted.end());
            std::vector<int> all(pieces.size());
            std::iota(all.begin(), all.end(), 0);
            ASSERT_EQ(sorted, all) << "not an order of all pieces";
            EXPECT_EQ(row.length, lengthInOrder(pieces, row.order));
            EXPECT_EQ(row.length, bruteForceShortest(pieces));
            EXPECT_EQ(RowSequencer().shortestLength(pieces), row.length);
            EXPECT_LE(leastRowLength(pieces), row.length);
        }
}

// One sequencer measures rows of every size one after the other (its
// working space reused): the length alone is always that of the order it
// finds, with blanks of few values (counted) and of many (sorted).
TEST(RowSequencing, LengthAloneMatchesTheOrderWithReusedSpace) {
    std::mt19937 engine(7);
    RowSequencer sequencer;
    for (int maxBlank : {0, 3, 30, 20000})
        for (int size : {150, 1, 40, 0, 7, 120, 2}) {
            SCOPED_TRACE("blanks up to " + std::to_string(maxBlank) + ", " + std::to_string(size) + " pieces");
            const std::vector<RowPiece> pieces = randomRow(engine, size, maxBlank);
            const RowOrder row = sequencer.shortest(pieces);
            EXPECT_EQ(sequencer.shortestLength(pieces), row.length);
            EXPECT_EQ(row.length, lengthInOrder(pieces, row.order));
            EXPECT_EQ(row.length, shortestRowOrder(pieces).length);
            EXPECT_LE(leastRowLength(pieces), row.length);
        }
}

}  // namespace
