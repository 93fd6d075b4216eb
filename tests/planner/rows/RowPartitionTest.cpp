#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "RowFixture.h"
#include "rows/RowPartition.h"
#include "rows/RowPlan.h"

namespace {

RowPlan emptyPlan(const RowBench& bench) {
    return RowPlan(bench->cells(), bench->regionCount(), bench->rowCount(), bench->capacity());
}

// Four characters with only a left blank of 8 (A) and four with only a right
// blank of 8 (B), each 18 long: two rows of 56 hold them all, B A B A in
// each. Offered A first, the fill one character at a time puts three A into
// the first row (54), where no B fits any more, and leaves two B off; the
// partition takes the eight as a whole.
TEST(RowPartition, PlacesWhatTheFillOneByOneLeavesOff) {
    std::vector<Char> chars(4, ch(18, 8, 0));
    chars.insert(chars.end(), 4, ch(18, 0, 8));
    const RowBench bench(2, 56, chars);
    std::vector<int> order(chars.size());
    std::iota(order.begin(), order.end(), 0);

    RowPlan filled = emptyPlan(bench);
    fillRows(filled, order);
    EXPECT_EQ(expectLegalRows(filled, order), 6);

    RowPlan partitioned = emptyPlan(bench);
    partitionRows(partitioned, order, 0);
    EXPECT_EQ(expectLegalRows(partitioned, order), 8);
    EXPECT_EQ(partitioned.rowLength(0), 56);
    EXPECT_EQ(partitioned.rowLength(1), 56);
}

// Two long and two short characters of equal blanks in two rows that hold
// exactly one of each: however the merged order is cut (two and two, or three
// and one), exchanges of characters with equal blanks and moves even the rows
// out.
TEST(RowPartition, EvensTheRowsOut) {
    const RowBench bench(2, 39, {ch(30, 1, 1), ch(30, 1, 1), ch(10, 1, 1), ch(10, 1, 1)});
    RowPlan plan = emptyPlan(bench);
    partitionRows(plan, {0, 1, 2, 3}, 0);
    EXPECT_EQ(expectLegalRows(plan, {0, 1, 2, 3}), 4);
    EXPECT_NE(plan.rowOf(0), plan.rowOf(1));
}

// Random benchmarks, tight and roomy, blanks equal, zero or far apart, part
// of the characters offered: the rows are always legal and booked right,
// and a reserve larger than the rows leaves the stencil empty.
TEST(RowPartition, RowsAreLegalOnRandomBenchmarks) {
    std::mt19937 engine(20261216);
    auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); };
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int maxBlank = draw(0, 3) * 4;
        std::vector<Char> chars;
        for (int k = draw(1, 60); k > 0; --k) {
            const int l = draw(0, maxBlank), r = draw(0, maxBlank);
            chars.push_back(ch(l + r + draw(1, 30), l, r, draw(2, 50)));
        }
        const RowBench bench(draw(1, 6), draw(20, 300), chars);
        std::vector<int> order(chars.size());
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), engine);
        order.resize(static_cast<size_t>(draw(1, static_cast<int>(order.size()))));

        RowPlan plan = emptyPlan(bench);
        partitionRows(plan, order, draw(0, 3));
        expectLegalRows(plan, order);
        RowPlan reserved = emptyPlan(bench);
        partitionRows(reserved, order, bench->capacity() + 1);
        EXPECT_EQ(expectLegalRows(reserved, order), 0);
    }
}

}  // namespace
