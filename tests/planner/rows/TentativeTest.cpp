/*
 * Tests the tentative row bookkeeping of the rows planner on RowBench fixtures. It covers the
 * empty state, the fit test, booking a character into a row, choosing the roomiest row, and the
 * pre-removal and pre-selection steps that fix a share of the characters in advance. Each test
 * builds a fresh bench and TentativeRows, sets a ratio through the bench settings where one is
 * needed, and reads the result from rowOf. In rowOf, -1 means unassigned and the row count marks a
 * character removed by preRemove.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "RowFixture.h"

namespace {

// Characters with profit per unit length falling with the index: character
// k has length `length` and profit 100 - k.
std::vector<Char> rankedChars(int count, int length) {
    std::vector<Char> chars;
    // A negative count reserves nothing, and the loop then adds no character.
    chars.reserve(static_cast<size_t>(std::max(count, 0)));
    // Every character has the same length and blanks of 2; only the last argument of ch falls by
    // one per index.
    for (int k = 0; k < count; ++k) chars.push_back(ch(length, 2, 2, 101 - k));
    return chars;
}

// Passing -1 picks the unassigned characters; passing the row count picks the removed ones.
std::vector<int> idsWithRow(const TentativeRows& tentative, int row) {
    std::vector<int> ids;
    for (size_t i = 0; i < tentative.rowOf.size(); ++i)
        if (tentative.rowOf[i] == row) ids.push_back(static_cast<int>(i));
    return ids;
}

TEST(Tentative, InitialStateCoversEveryCharacterAndRow) {
    RowBench bench(3, 100, rankedChars(4, 10));
    TentativeRows tentative = emptyTentativeRows(*bench);
    // Before any booking, each character is unassigned, each per-row value is zero and each row
    // offers its full 100.
    EXPECT_EQ(tentative.rowOf, std::vector<int>(4, -1));
    EXPECT_EQ(tentative.values, std::vector<std::vector<double>>(4, std::vector<double>(3, 0.0)));
    EXPECT_EQ(tentative.largestBlank, std::vector<int>(3, 0));
    EXPECT_EQ(tentative.freeLength, std::vector<int>(3, 100));
    EXPECT_EQ(tentative.members.size(), 3u);
}

TEST(Tentative, FitTestCountsTheLargerBlankOnce) {
    RowBench bench(1, 100, {ch(100, 10, 10), ch(101, 10, 10)});
    TentativeRows tentative = emptyTentativeRows(*bench);
    // In an empty row, a character of length 100 with blanks of 10 needs exactly the 100 of room;
    // one unit longer, it no longer fits.
    EXPECT_TRUE(fitsTentatively(tentative, bench->cells()[0], 0));
    EXPECT_FALSE(fitsTentatively(tentative, bench->cells()[1], 0));
}

TEST(Tentative, InsertBooksLengthLessBlankAndTheLargestBlank) {
    RowBench bench(2, 100, {ch(40, 5, 5), ch(30, 8, 8)});
    TentativeRows tentative = emptyTentativeRows(*bench);
    assignTentatively(tentative, bench->cells()[0], 1);
    assignTentatively(tentative, bench->cells()[1], 1);
    // Each booking takes the length less the blank: 40 - 5 = 35 and 30 - 8 = 22. Row 0 is
    // untouched.
    EXPECT_EQ(tentative.freeLength, (std::vector<int>{100, 100 - 35 - 22}));
    // The row keeps the larger of the blanks booked into it, 8 over 5.
    EXPECT_EQ(tentative.largestBlank, (std::vector<int>{0, 8}));
    EXPECT_EQ(tentative.rowOf, (std::vector<int>{1, 1}));
    ASSERT_EQ(tentative.members[1].size(), 2u);
    EXPECT_EQ(tentative.members[1][0]->id(), 0);
    // Booking also places the cell: the second character starts at y 40, right after the first
    // one's full length.
    EXPECT_TRUE(bench->cells()[1]->onStencil());
    EXPECT_EQ(bench->cells()[1]->row(), 1);
    EXPECT_EQ(bench->cells()[1]->y(), 40);
}

TEST(Tentative, MostRoomTiesGoToTheLowestRow) {
    RowBench bench(3, 100, {});
    TentativeRows tentative = emptyTentativeRows(*bench);
    // With all rows at 100 the tie goes to row 0; with 50, 80, 80, row 1 wins over row 2. Without
    // any row the answer is still 0.
    EXPECT_EQ(roomiestRow(tentative), 0);
    tentative.freeLength = {50, 80, 80};
    EXPECT_EQ(roomiestRow(tentative), 1);

    RowBench noRows(0, 100, {});
    EXPECT_EQ(roomiestRow(emptyTentativeRows(*noRows)), 0);
}

struct RemovalCase {
    double ratio;
    std::vector<int> removed;
};

void PrintTo(const RemovalCase& c, std::ostream* os) { *os << "ratio " << c.ratio; }

class PreRemoval : public testing::TestWithParam<RemovalCase> {};

// Two rows of 100 and thirteen characters of length 30: the running sum
// reaches 200 at the seventh character, so the tail is characters 6 to 12.
TEST_P(PreRemoval, TakesTheLeastProfitableShareOfTheTail) {
    const RemovalCase& c = GetParam();
    RowBench bench(2, 100, rankedChars(13, 30));
    TentativeRows tentative = emptyTentativeRows(*bench);
    bench->setSettings(withRemoveRatio(bench->settings(), c.ratio));
    preRemove(*bench, tentative);
    EXPECT_EQ(idsWithRow(tentative, 2), c.removed);
    // Every character that is not removed stays unassigned.
    EXPECT_EQ(idsWithRow(tentative, -1).size(), 13 - c.removed.size());
}

// The removed count is the ratio times the seven tail characters, rounded down and capped at
// seven, taken from the least profitable end. For example, 0.15 gives 1, 0.5 gives 3 and 7.5 gives
// all 7.
INSTANTIATE_TEST_SUITE_P(Cases, PreRemoval,
                         testing::Values(RemovalCase{0.0, {}}, RemovalCase{0.15, {12}}, RemovalCase{0.5, {10, 11, 12}},
                                         RemovalCase{1.0, {6, 7, 8, 9, 10, 11, 12}},
                                         RemovalCase{7.5, {6, 7, 8, 9, 10, 11, 12}}));

TEST(PreRemovalTail, EmptyWhenEverythingFitsByLength) {
    RowBench bench(2, 100, rankedChars(6, 30));
    TentativeRows tentative = emptyTentativeRows(*bench);
    bench->setSettings(withRemoveRatio(bench->settings(), 1.0));
    preRemove(*bench, tentative);
    // Six characters of 30 sum to 180, below the 200 of both rows, so there is no tail, even at
    // ratio 1.0.
    EXPECT_EQ(tentative.rowOf, std::vector<int>(6, -1));
}

TEST(PreSelection, FixesTheLeastProfitableShareOfTheHeadInTheRoomiestRows) {
    RowBench bench(2, 1000, rankedChars(10, 30));
    TentativeRows tentative = emptyTentativeRows(*bench);
    bench->setSettings(withSelectRatio(bench->settings(), 0.2));
    preSelect(*bench, tentative);
    // Characters 9 and 8, the least profitable: 9 into row 0 (equal room),
    // then 8 into row 1, which has more room left.
    EXPECT_EQ(idsWithRow(tentative, 0), (std::vector<int>{9}));
    EXPECT_EQ(idsWithRow(tentative, 1), (std::vector<int>{8}));
    // Each row loses 30 - 2 = 28 to its one fixed character.
    EXPECT_EQ(tentative.freeLength, (std::vector<int>{972, 972}));
}

// 101 characters, all in the tail of one short row and all in the head of
// one long row: a share of 0.01 would still be one character.
TEST(PreSteps, RatioOfOneHundredthDisablesTheStep) {
    for (const double ratio : {0.01, 0.011}) {
        // Of 101 characters, a share of 0.011 rounds down to one; 0.01 gives none, so at this
        // ratio the step does nothing.
        const size_t expected = ratio > 0.01 ? 1 : 0;
        RowBench shortRow(1, 30, rankedChars(101, 30));
        TentativeRows tentative = emptyTentativeRows(*shortRow);
        shortRow->setSettings(withRemoveRatio(shortRow->settings(), ratio));
        preRemove(*shortRow, tentative);
        EXPECT_EQ(idsWithRow(tentative, 1).size(), expected) << ratio;

        RowBench longRow(1, 10000, rankedChars(101, 30));
        TentativeRows longTentative = emptyTentativeRows(*longRow);
        longRow->setSettings(withSelectRatio(longRow->settings(), ratio));
        preSelect(*longRow, longTentative);
        EXPECT_EQ(idsWithRow(longTentative, 0).size(), expected) << ratio;
    }
}

struct SelectionCase {
    double ratio;
    int rows;
    int capacity;
    size_t selected;
};

void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << "ratio " << c.ratio << ", " << c.rows << " rows of " << c.capacity;
}

class PreSelectionShare : public testing::TestWithParam<SelectionCase> {};

TEST_P(PreSelectionShare, CountsOnlyTheHeadBelowTheStencilLength) {
    const SelectionCase& c = GetParam();
    RowBench bench(c.rows, c.capacity, rankedChars(10, 30));
    TentativeRows tentative = emptyTentativeRows(*bench);
    bench->setSettings(withSelectRatio(bench->settings(), c.ratio));
    preSelect(*bench, tentative);
    EXPECT_EQ(10 - idsWithRow(tentative, -1).size(), c.selected);
}

// The head is the run of best characters whose summed length, 30 each, stays below the total
// capacity; half of it, rounded down, is fixed. With 2000 of room, all ten are in the head, which
// gives 5.
INSTANTIATE_TEST_SUITE_P(Cases, PreSelectionShare,
                         testing::Values(SelectionCase{0.5, 2, 1000, 5},
                                         SelectionCase{0.5, 1, 150, 2},     // head: 4 characters (120 < 150)
                                         SelectionCase{0.5, 1, 120, 1},     // 120 reaches the budget: 3 in the head
                                         SelectionCase{0.5, 1, 30, 0},      // the best one alone reaches it
                                         SelectionCase{0.5, 0, 1000, 0}));  // no rows at all

}  // namespace
