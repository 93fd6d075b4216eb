/*
 * Tests best-fit placement of characters into rows and the exchange searches that follow it. place
 * puts a character into a row and records the row on the character. bestFitRow picks the fitting
 * row with the least free length, and bestFitInsert places each character not yet on the stencil.
 * WithInColumnSwap and swapBetweenRows then raise the shared blanks. applyPlainBestSwap is a
 * brute-force reference that the randomised test repeats until no gain remains, and
 * swapBetweenRows must leave every row exactly as that repetition does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>

#include "RowFixture.h"

namespace {

// Keeps both sides of a placement in step: the row holds the character, and the character records
// the row id, as applyPlainBestSwap also does after an exchange.
void place(Design1D& design, int row, int id) {
    design.row(row).AddCell(design.cells()[id]);
    design.cells()[id]->SetRowID(row);
}

// A character of length 60 exceeds both rows of 50.
TEST(BestFit, NoRowWithRoomGivesMinusOne) {
    RowBench bench(2, 50, {ch(60, 0, 0)});
    EXPECT_EQ(bestFitRow(*bench, bench->cells()[0]), -1);
}

// All rows are empty at first, so the tie goes to row 0. After the 50 goes into row 1 and the 30
// into row 2, row 1 has 50 free against row 2's 70, so row 1 wins. When the probe itself lands in
// row 2, both rows have 50 free and the lower row 1 wins the tie.
TEST(BestFit, ChoosesTheRowLeftFullestAndTheLowerOfEqualRows) {
    RowBench bench(3, 100, {ch(30, 0, 0), ch(50, 0, 0), ch(20, 0, 0)});
    Cell* probe = bench->cells()[2];
    EXPECT_EQ(bestFitRow(*bench, probe), 0);

    place(*bench, 1, 1);
    place(*bench, 2, 0);
    EXPECT_EQ(bestFitRow(*bench, probe), 1);

    place(*bench, 2, 2);  // row 2 now holds 50 as well
    EXPECT_EQ(bestFitRow(*bench, probe), 1);
}

// Any free length counts, however large the units: the fullest row wins.
TEST(BestFit, LongRowsAreChosenToo) {
    RowBench bench(2, 2000000000, {ch(10, 0, 0), ch(1000000, 0, 0), ch(10, 0, 0)});
    EXPECT_EQ(bestFitRow(*bench, bench->cells()[0]), 0);
    place(*bench, 1, 1);
    EXPECT_EQ(bestFitRow(*bench, bench->cells()[2]), 1);
}

// Character 0 already sits in row 1 and is skipped. Character 1 takes row 0, and character 2 fits
// in neither row, since each has only 40 left.
TEST(BestFit, InsertSkipsCharactersAlreadyOnTheStencil) {
    RowBench bench(2, 100, {ch(60, 0, 0), ch(60, 0, 0), ch(60, 0, 0)});
    place(*bench, 1, 0);
    bestFitInsert(*bench, bench->cells());
    EXPECT_EQ(rowIds(bench->row(0)), (std::vector<int>{1}));
    EXPECT_EQ(rowIds(bench->row(1)), (std::vector<int>{0}));
    EXPECT_FALSE(bench->cells()[2]->onStencil());
    expectLegalPlacement(*bench);
}

// Row 0: p i (full); row 1: j. Exchanging i and j lets p share 10 with j.
struct SwapCase {
    int lengthOfJ;
    bool exchanged;
};

void PrintTo(const SwapCase& c, std::ostream* os) { *os << "length of j " << c.lengthOfJ; }

class BetweenRows : public testing::TestWithParam<SwapCase> {};

// Row 0 holds p (right blank 10) and i, 100 in all; row 1 holds j with left blank 10. After the
// exchange, p j needs 50 + L − 10, which fits in 100 only when L ≤ 60 and leaves 60 − L free. At L
// = 61 the row would overflow by 1, so nothing moves.
TEST_P(BetweenRows, ExchangeOnlyWhenBothRowsStillFit) {
    const SwapCase& c = GetParam();
    RowBench bench(2, 100, {ch(50, 0, 10), ch(50, 0, 0), ch(c.lengthOfJ, 10, 0)});
    place(*bench, 0, 0);
    place(*bench, 0, 1);
    place(*bench, 1, 2);

    swapBetweenRows(*bench);
    if (c.exchanged) {
        EXPECT_EQ(rowIds(bench->row(0)), (std::vector<int>{0, 2}));
        EXPECT_EQ(rowIds(bench->row(1)), (std::vector<int>{1}));
        EXPECT_EQ(bench->row(0).freeLength(), 60 - c.lengthOfJ);
    } else {
        EXPECT_EQ(rowIds(bench->row(0)), (std::vector<int>{0, 1}));
        EXPECT_EQ(rowIds(bench->row(1)), (std::vector<int>{2}));
    }
    expectLegalPlacement(*bench);
}

INSTANTIATE_TEST_SUITE_P(Cases, BetweenRows,
                         testing::Values(SwapCase{40, true}, SwapCase{60, true}, SwapCase{61, false}));

TEST(BestFit, SwapsKeepALargerPlacementLegal) {
    // Mixed blanks in three rows; whatever the moves do, the rows stay legal
    // and keep the same characters on the stencil.
    std::vector<Char> chars;
    chars.reserve(12);
    // Lengths run from 20 to 48, with blanks spread by different moduli so that neighbours share
    // varied amounts.
    for (int k = 0; k < 12; ++k) chars.push_back(ch(20 + 7 * (k % 5), (k * 3) % 11, (k * 5) % 9));
    RowBench bench(3, 120, chars);
    bestFitInsert(*bench, bench->cells());
    const int before = bench->charactersOnStencil();
    for (int r = 0; r < bench->rowCount(); ++r) bench->row(r).WithInColumnSwap();
    swapBetweenRows(*bench);
    EXPECT_EQ(bench->charactersOnStencil(), before);
    expectLegalPlacement(*bench);
}

// The plain search, as a reference: a full scan of every pair of characters
// of every two rows; the first pair of the largest positive gain whose rows
// both still fit is exchanged.
bool applyPlainBestSwap(Design1D& design) {
    long long best = -1;
    Column *bestA = nullptr, *bestB = nullptr;
    Column::Position bestI, bestJ;
    long long bestChangeA = 0, bestChangeB = 0;
    for (int rowA = 0; rowA < design.rowCount(); ++rowA) {
        Column* a = &design.row(rowA);
        for (auto i = a->begin(); i != a->end(); ++i) {
            for (int rowB = rowA + 1; rowB < design.rowCount(); ++rowB) {
                Column* b = &design.row(rowB);
                for (auto j = b->begin(); j != b->end(); ++j) {
                    // overlapsIfReplaced gives the blank shared at a position before and after
                    // putting the other row's character there.
                    const auto [oldA, newA] = a->overlapsIfReplaced(i, *j);
                    const auto [oldB, newB] = b->overlapsIfReplaced(j, *i);
                    // A change is the free length a row gains: the length removed minus the length
                    // added, plus the extra shared blank.
                    const long long changeA = (*i)->length() - (*j)->length() + newA - oldA;
                    const long long changeB = (*j)->length() - (*i)->length() + newB - oldB;
                    if (a->freeLength() + changeA < 0 || b->freeLength() + changeB < 0) continue;
                    const long long gain = newA + newB - oldA - oldB;
                    // The strict comparison keeps the first pair in scan order among equal gains,
                    // and only positive gains are recorded.
                    if (gain > 0 && gain > best) {
                        best = gain;
                        bestA = a, bestB = b, bestI = i, bestJ = j;
                        bestChangeA = changeA, bestChangeB = changeB;
                    }
                }
            }
        }
    }
    // best starts at -1 and is set only by a positive gain, so -1 means no exchange improves
    // anything.
    if (best < 0) return false;
    Cell* fromA = *bestI;
    Cell* fromB = *bestJ;
    bestA->replaceAt(bestI, fromB, bestChangeA);
    bestB->replaceAt(bestJ, fromA, bestChangeB);
    fromB->SetRowID(bestA->id());
    fromA->SetRowID(bestB->id());
    return true;
}

// Random rows with few distinct blanks, so that many exchanges tie in gain
// and the order of equal gains decides which one is made.
std::vector<Char> randomChars(std::mt19937& random, int count) {
    std::uniform_int_distribution<int> length(10, 40), blank(0, 5);
    std::vector<Char> chars;
    // Clamping to 0 keeps a negative count from becoming a huge size_t request to reserve.
    chars.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int k = 0; k < count; ++k) chars.push_back(ch(length(random), blank(random), blank(random)));
    return chars;
}

// The fixed seed makes the 40 rounds repeatable. Rows run from 2 to 7 with six characters each,
// and both benches start from the same insertion and in-row swaps.
TEST(BestFit, SearchBetweenRowsMakesTheExchangesOfAFullRescan) {
    std::mt19937 random(2024);
    int exchanges = 0;
    for (int round = 0; round < 40; ++round) {
        const int rows = 2 + round % 6;
        const std::vector<Char> chars = randomChars(random, 6 * rows);
        RowBench searched(rows, 130, chars);
        RowBench plain(rows, 130, chars);
        for (RowBench* bench : {&searched, &plain}) {
            bestFitInsert(*(*bench), (*bench)->cells());
            for (int r = 0; r < (*bench)->rowCount(); ++r) (*bench)->row(r).WithInColumnSwap();
        }
        // The searched bench makes one call, while the plain bench repeats single best exchanges
        // until none gains. Rows and free lengths must then match exactly.
        swapBetweenRows(*searched);
        while (applyPlainBestSwap(*plain)) ++exchanges;
        for (int r = 0; r < rows; ++r) {
            const Column& expected = plain->row(r);
            const Column& row = searched->row(r);
            EXPECT_EQ(rowIds(row), rowIds(expected)) << "round " << round << ", row " << r;
            EXPECT_EQ(row.freeLength(), expected.freeLength()) << "round " << round << ", row " << r;
        }
        expectLegalPlacement(*searched);
    }
    // Over 100 exchanges across the rounds show that the comparison covered many real moves, not
    // mostly empty searches.
    EXPECT_GT(exchanges, 100);  // the rounds do exercise the search
}

}  // namespace
