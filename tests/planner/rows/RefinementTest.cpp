/*
 * Tests the refinement of a tentatively assigned row into concrete left-to-right orders. refineRow
 * enumerates partial orders, records each order's length and outer blanks, and rewrites the row's
 * members into the first order. pruneOrders drops dominated records once there are more than
 * twenty and caps the list at twenty. Post-insertion then places rows with their real blanks and
 * offers characters that fell off the stencil to rows with room.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RowFixture.h"

namespace {

// Keeps only the id sequence of each record, so the whole enumeration order can be compared at
// once.
std::vector<std::vector<int>> orderings(const std::vector<PartialRowOrder>& orders) {
    std::vector<std::vector<int>> result;
    result.reserve(orders.size());
    for (const PartialRowOrder& s : orders) result.push_back(s.ordering);
    return result;
}

// refineRow reorders tentative.members in place, so these ids show the order it settled on.
std::vector<int> ids(const std::vector<Cell*>& row) {
    std::vector<int> result;
    result.reserve(row.size());
    for (const Cell* c : row) result.push_back(c->id());
    return result;
}

TEST(Refinement, SingleCharacterKeepsItsLengthAndBlanks) {
    RowBench bench(1, 100, {ch(40, 3, 7)});
    TentativeRows tentative = emptyTentativeRows(*bench);
    assignTentatively(tentative, bench->cells()[0], 0);
    // A single member gives exactly one record, carrying that character's own length and blanks.
    const std::vector<PartialRowOrder> orders = refineRow(tentative.members[0]);
    ASSERT_EQ(orders.size(), 1u);
    const PartialRowOrder& s = orders[0];
    EXPECT_EQ(s.length, 40);
    EXPECT_EQ(s.lblank, 3);
    EXPECT_EQ(s.rblank, 7);
    EXPECT_EQ(ids(tentative.members[0]), (std::vector<int>{0}));
}

TEST(Refinement, EachCharacterGoesToEitherEndInDecreasingBlankOrder) {
    // Assigned in the order 2 4 6 of blank; enumerated as 6 4 2 = ids 2 1 0.
    RowBench bench(1, 200, {{30, 2, 2, 1, 9, {1}}, {30, 4, 4, 1, 9, {1}}, {30, 6, 6, 1, 9, {1}}});
    TentativeRows tentative = emptyTentativeRows(*bench);
    for (int i : {0, 1, 2}) assignTentatively(tentative, bench->cells()[i], 0);
    const std::vector<PartialRowOrder> orders = refineRow(tentative.members[0]);
    // After the first character, each later one goes to the left or the right end, so three
    // characters give 2 x 2 = 4 orders.
    EXPECT_EQ(orderings(orders), (std::vector<std::vector<int>>{{2, 1, 0}, {1, 2, 0}, {0, 2, 1}, {0, 1, 2}}));
    // Ordering 2 1 0 is 90 wide in all, less 4 where blanks 6 and 4 meet and 2 where blanks 4 and
    // 2 meet.
    EXPECT_EQ(orders[0].length, 90 - 4 - 2);
    EXPECT_EQ(ids(tentative.members[0]), (std::vector<int>{2, 1, 0}));
}

TEST(Refinement, EmptyRowGetsNoOrder) {
    RowBench bench(2, 100, {ch(40, 3, 7)});
    TentativeRows tentative = emptyTentativeRows(*bench);
    assignTentatively(tentative, bench->cells()[0], 1);
    // refineRows runs over both rows and leaves each row's membership as it was.
    refineRows(tentative);
    EXPECT_TRUE(tentative.members[0].empty());
    EXPECT_EQ(ids(tentative.members[1]), (std::vector<int>{0}));
    // An empty row yields no record at all, not one of length zero.
    EXPECT_TRUE(refineRow(tentative.members[0]).empty());
}

// Builds a one-character record so the comparator and pruning can be tried on chosen numbers.
PartialRowOrder record(long long length, int lblank, int rblank, int id) { return {length, lblank, rblank, {id}}; }

TEST(Refinement, OfEqualLengthTheLargerRightBlankComesFirst) {
    EXPECT_TRUE(SortByLength()(record(10, 0, 5, 0), record(10, 0, 3, 1)));
    EXPECT_FALSE(SortByLength()(record(10, 0, 3, 0), record(10, 0, 5, 1)));
    // The left blank never breaks a tie in length.
    EXPECT_FALSE(SortByLength()(record(10, 0, 3, 0), record(10, 9, 3, 1)));
    EXPECT_TRUE(SortByLength()(record(9, 0, 0, 0), record(10, 0, 5, 1)));
}

TEST(Refinement, PruningStartsAboveTheCap) {
    for (const int count : {20, 21}) {
        std::vector<PartialRowOrder> kept;
        kept.reserve(static_cast<size_t>(count));
        // Equal blanks, lengths falling: every later record is dominated.
        for (int k = 0; k < count; ++k) kept.push_back(record(100 - k, 0, 0, k));
        // Twenty records are left untouched even though each later one is dominated. Twenty-one
        // trigger pruning, and only id 20, the shortest at length 80, survives.
        pruneOrders(kept);
        if (count == 20) {
            EXPECT_EQ(kept.size(), 20u);
            EXPECT_EQ(kept.front().ordering.front(), 0);
        } else {
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(kept.front().ordering.front(), 20);
        }
    }
}

TEST(Refinement, RecordsSurviveOnlyWithABlankAdvantageWorthTheirLength) {
    std::vector<PartialRowOrder> list;
    list.push_back(record(50, 5, 5, 0));  // the narrowest: kept
    list.push_back(record(52, 6, 6, 1));  // larger blanks at both ends: kept
    list.push_back(record(53, 8, 0, 2));  // 3 wider for 3 more on the left: dropped
    list.push_back(record(53, 9, 0, 3));  // 3 wider for 4 more on the left: kept
    list.push_back(record(60, 5, 5, 4));  // no advantage: dropped
    // These 17 records bring the list to 22, above the cap, so pruning runs.
    for (int k = 0; k < 17; ++k) list.push_back(record(70 + k, 9, 0, 5 + k));  // dropped by record 3
    pruneOrders(list);
    std::vector<int> kept;
    kept.reserve(list.size());
    for (const PartialRowOrder& s : list) kept.push_back(s.ordering.front());
    EXPECT_EQ(kept, (std::vector<int>{0, 1, 3}));
}

TEST(Refinement, CapKeepsTheTwentyNarrowest) {
    std::vector<PartialRowOrder> kept;
    kept.reserve(25);
    // Blanks grow with the length faster than it, so nothing is dominated.
    for (int k = 0; k < 25; ++k) kept.push_back(record(100 + k, 2 * k, 2 * k, 24 - k));
    // Reversing puts the longest record first, so the result only comes out shortest-first if
    // pruneOrders sorts.
    std::reverse(kept.begin(), kept.end());
    pruneOrders(kept);
    ASSERT_EQ(kept.size(), 20u);
    EXPECT_EQ(kept.front().length, 100);
    EXPECT_EQ(kept.back().length, 119);
}

TEST(Refinement, LongRowsStayWithinTheCap) {
    std::vector<Char> chars;
    chars.reserve(60);
    for (int k = 0; k < 60; ++k) chars.push_back(ch(10 + k % 7, k % 9, (k * 5) % 11));
    RowBench bench(1, 10000, chars);
    TentativeRows tentative = emptyTentativeRows(*bench);
    for (int i = 0; i < 60; ++i) assignTentatively(tentative, bench->cells()[i], 0);
    // Sixty members would give vastly many orders, but the cap holds the record count to twenty.
    EXPECT_LE(refineRow(tentative.members[0]).size(), 20u);
    std::vector<int> refined = ids(tentative.members[0]);
    std::sort(refined.begin(), refined.end());
    // The members must stay a permutation of all 60 ids.
    for (int i = 0; i < 60; ++i) EXPECT_EQ(refined[i], i);
}

TEST(PostInsertion, CharacterTheRefinedRowRejectsMovesToAnotherRow) {
    // Row 0 gets 0 and 1 under the model (blank 10 counted once), but their
    // real blanks do not meet: 1 no longer fits and goes to row 1.
    RowBench bench(2, 100, {ch(60, 10, 0), ch(50, 10, 0), ch(90, 0, 0)});
    TentativeRows tentative = emptyTentativeRows(*bench);
    assignTentatively(tentative, bench->cells()[0], 0);
    assignTentatively(tentative, bench->cells()[1], 0);
    assignTentatively(tentative, bench->cells()[2], 1);
    refineRows(tentative);
    // Under the model, 60 + 50 - 10 = 100 fits. The real blanks meeting are 0 and 10, so the row
    // needs 110, and character 1 is left out while keeping row 0 as its row.
    placeRowsByValue(*bench, tentative);
    ASSERT_FALSE(bench->cells()[1]->onStencil());
    EXPECT_EQ(bench->cells()[1]->row(), 0);

    // Emptying row 1 also drops character 2, which is why it is off the stencil afterwards.
    bench->row(1).ReSet();  // room for it in row 1
    insertOffStencil(*bench, tentative);
    EXPECT_EQ(rowIds(bench->row(0)), (std::vector<int>{0}));
    EXPECT_EQ(rowIds(bench->row(1)), (std::vector<int>{1}));
    EXPECT_EQ(bench->cells()[1]->row(), 1);
    EXPECT_FALSE(bench->cells()[2]->onStencil());
    expectLegalPlacement(*bench);
}

TEST(PostInsertion, OffersTheRestByProfitPerLength) {
    // One row of 100: 0 (profit 9 over 60) loses to 1 and 2 (profit 9 over 50).
    RowBench bench(1, 100, {ch(60, 0, 0, 10), ch(50, 0, 0, 10), ch(50, 0, 0, 10)});
    TentativeRows tentative = emptyTentativeRows(*bench);
    // Nothing is assigned, so every character is offered. 1 and 2 fill the row exactly, which
    // leaves no room for 0.
    insertOffStencil(*bench, tentative);
    EXPECT_EQ(rowIds(bench->row(0)), (std::vector<int>{1, 2}));
    expectLegalPlacement(*bench);
}

}  // namespace
