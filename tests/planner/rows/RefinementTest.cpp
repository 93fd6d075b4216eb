#include <gtest/gtest.h>

#include <algorithm>

#include "RowFixture.h"

namespace {

std::vector<std::vector<int>> orderings(const Design1D& design, int row) {
    std::vector<std::vector<int>> result;
    for (const PartialRowOrder& s : design.rowOrders_[row]) result.push_back(s.ordering);
    return result;
}

std::vector<int> tentativeIds(const Design1D& design, int row) {
    std::vector<int> ids;
    for (const Cell* c : design.rowCells_[row]) ids.push_back(c->id());
    return ids;
}

TEST(Refinement, SingleCharacterKeepsItsLengthAndBlanks) {
    RowBench bench(1, 100, {ch(40, 3, 7)});
    bench->initTentativeState();
    bench->TmpInsertCell(0, 0);
    bench->LocalRefinement();
    ASSERT_EQ(bench->rowOrders_[0].size(), 1u);
    const PartialRowOrder& s = bench->rowOrders_[0][0];
    EXPECT_EQ(s.length, 40);
    EXPECT_EQ(s.lblank, 3);
    EXPECT_EQ(s.rblank, 7);
    EXPECT_EQ(tentativeIds(*bench, 0), (std::vector<int>{0}));
}

TEST(Refinement, EachCharacterGoesToEitherEndInDecreasingBlankOrder) {
    // Assigned in the order 2 4 6 of blank; enumerated as 6 4 2 = ids 2 1 0.
    RowBench bench(1, 200, {{30, 2, 2, 1, 9, {1}}, {30, 4, 4, 1, 9, {1}}, {30, 6, 6, 1, 9, {1}}});
    bench->initTentativeState();
    for (int i : {0, 1, 2}) bench->TmpInsertCell(0, i);
    bench->LocalRefinement();
    EXPECT_EQ(orderings(*bench, 0), (std::vector<std::vector<int>>{{2, 1, 0}, {1, 2, 0}, {0, 2, 1}, {0, 1, 2}}));
    EXPECT_EQ(bench->rowOrders_[0][0].length, 90 - 4 - 2);
    EXPECT_EQ(tentativeIds(*bench, 0), (std::vector<int>{2, 1, 0}));
}

TEST(Refinement, EmptyRowGetsNoOrder) {
    RowBench bench(2, 100, {ch(40, 3, 7)});
    bench->initTentativeState();
    bench->TmpInsertCell(1, 0);
    bench->LocalRefinement();
    EXPECT_TRUE(bench->rowOrders_[0].empty());
    EXPECT_TRUE(bench->rowCells_[0].empty());
}

PartialRowOrder record(long long length, int lblank, int rblank, int id) { return {length, lblank, rblank, {id}}; }

TEST(Refinement, OfEqualLengthTheLargerRightBlankComesFirst) {
    EXPECT_TRUE(SortByLength()(record(10, 0, 5, 0), record(10, 0, 3, 1)));
    EXPECT_FALSE(SortByLength()(record(10, 0, 3, 0), record(10, 0, 5, 1)));
    EXPECT_FALSE(SortByLength()(record(10, 0, 3, 0), record(10, 9, 3, 1)));
    EXPECT_TRUE(SortByLength()(record(9, 0, 0, 0), record(10, 0, 5, 1)));
}

TEST(Refinement, PruningStartsAboveTheCap) {
    for (const int count : {20, 21}) {
        RowBench bench(1, 100, {});
        bench->rowOrders_.assign(1, {});
        // Equal blanks, lengths falling: every later record is dominated.
        for (int k = 0; k < count; ++k) bench->rowOrders_[0].push_back(record(100 - k, 0, 0, k));
        bench->SolutionPruning(0);
        const auto& kept = bench->rowOrders_[0];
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
    RowBench bench(1, 100, {});
    bench->rowOrders_.assign(1, {});
    auto& list = bench->rowOrders_[0];
    list.push_back(record(50, 5, 5, 0));  // the narrowest: kept
    list.push_back(record(52, 6, 6, 1));  // larger blanks at both ends: kept
    list.push_back(record(53, 8, 0, 2));  // 3 wider for 3 more on the left: dropped
    list.push_back(record(53, 9, 0, 3));  // 3 wider for 4 more on the left: kept
    list.push_back(record(60, 5, 5, 4));  // no advantage: dropped
    for (int k = 0; k < 17; ++k) list.push_back(record(70 + k, 9, 0, 5 + k));  // dropped by record 3
    bench->SolutionPruning(0);
    std::vector<int> ids;
    for (const PartialRowOrder& s : list) ids.push_back(s.ordering.front());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 3}));
}

TEST(Refinement, CapKeepsTheTwentyNarrowest) {
    RowBench bench(1, 100, {});
    bench->rowOrders_.assign(1, {});
    // Blanks grow with the length faster than it, so nothing is dominated.
    for (int k = 0; k < 25; ++k) bench->rowOrders_[0].push_back(record(100 + k, 2 * k, 2 * k, 24 - k));
    std::reverse(bench->rowOrders_[0].begin(), bench->rowOrders_[0].end());
    bench->SolutionPruning(0);
    const auto& kept = bench->rowOrders_[0];
    ASSERT_EQ(kept.size(), 20u);
    EXPECT_EQ(kept.front().length, 100);
    EXPECT_EQ(kept.back().length, 119);
}

TEST(Refinement, LongRowsStayWithinTheCap) {
    std::vector<Char> chars;
    for (int k = 0; k < 60; ++k) chars.push_back(ch(10 + k % 7, k % 9, (k * 5) % 11));
    RowBench bench(1, 10000, chars);
    bench->initTentativeState();
    for (int i = 0; i < 60; ++i) bench->TmpInsertCell(0, i);
    bench->LocalRefinement();
    EXPECT_LE(bench->rowOrders_[0].size(), 20u);
    std::vector<int> ids = tentativeIds(*bench, 0);
    std::sort(ids.begin(), ids.end());
    for (int i = 0; i < 60; ++i) EXPECT_EQ(ids[i], i);
}

TEST(PostInsertion, CharacterTheRefinedRowRejectsMovesToAnotherRow) {
    // Row 0 gets 0 and 1 under the model (blank 10 counted once), but their
    // real blanks do not meet: 1 no longer fits and goes to row 1.
    RowBench bench(2, 100, {ch(60, 10, 0), ch(50, 10, 0), ch(90, 0, 0)});
    bench->initTentativeState();
    bench->TmpInsertCell(0, 0);
    bench->TmpInsertCell(0, 1);
    bench->TmpInsertCell(1, 2);
    bench->LocalRefinement();
    bench->InsertCellsToRows();
    ASSERT_FALSE(bench->cells()[1]->onStencil());
    EXPECT_EQ(bench->cells()[1]->row(), 0);

    bench->columns_[1]->ReSet();  // room for it in row 1
    bench->greedyPostInsertion();
    EXPECT_EQ(rowIds(*bench->columns_[0]), (std::vector<int>{0}));
    EXPECT_EQ(rowIds(*bench->columns_[1]), (std::vector<int>{1}));
    EXPECT_EQ(bench->cells()[1]->row(), 1);
    EXPECT_FALSE(bench->cells()[2]->onStencil());
    expectLegalPlacement(*bench);
}

TEST(PostInsertion, OffersTheRestByProfitPerLength) {
    // One row of 100: 0 (profit 9 over 60) loses to 1 and 2 (profit 9 over 50).
    RowBench bench(1, 100, {ch(60, 0, 0, 10), ch(50, 0, 0, 10), ch(50, 0, 0, 10)});
    bench->initTentativeState();
    bench->greedyPostInsertion();
    EXPECT_EQ(rowIds(*bench->columns_[0]), (std::vector<int>{1, 2}));
    expectLegalPlacement(*bench);
}

}  // namespace
