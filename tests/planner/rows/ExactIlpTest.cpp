#include <gtest/gtest.h>

#include "RowFixture.h"

namespace {

TEST(ExactIlp, EachCharacterTakesTheRowOfItsLargestPositiveValue) {
    RowBench bench(3, 1000, std::vector<Char>(5, ch(10, 0, 0)));
    bench->initTentativeState();
    bench->lpValues_[3][1] = 0.9999;
    bench->lpValues_[1] = {0.0, 0.5, 0.5};   // tie: the lower row
    bench->lpValues_[2] = {-1.0, 0.0, 0.0};  // nothing positive: off the stencil
    bench->lpValues_[4] = {0.2, 0.1, 0.7};
    bench->AssignBySolution();
    EXPECT_EQ(bench->cells()[3]->row(), 1);
    EXPECT_EQ(bench->cells()[1]->row(), 1);
    EXPECT_EQ(bench->cells()[4]->row(), 2);
    EXPECT_FALSE(bench->cells()[0]->onStencil());
    EXPECT_FALSE(bench->cells()[2]->onStencil());
    ASSERT_EQ(bench->rowCells_[1].size(), 2u);
    EXPECT_EQ(bench->rowCells_[1][0]->id(), 1);
    EXPECT_EQ(bench->rowCells_[1][1]->id(), 3);

    bench->InsertCellsToRows();
    expectLegalPlacement(*bench);
    EXPECT_EQ(bench->charactersOnStencil(), 3);
}

TEST(ExactIlp, RowKeepsWhatFitsInIndexOrderAndTriesNoOtherRow) {
    // The solver put all three into row 0: 1 does not fit after 0, while 2
    // still does; row 1 stays empty.
    RowBench bench(2, 100, {ch(50, 0, 0), ch(55, 0, 0), ch(45, 0, 0)});
    bench->initTentativeState();
    for (auto& values : bench->lpValues_) values = {1.0, 0.0};
    bench->AssignBySolution();
    bench->InsertCellsToRows();
    EXPECT_EQ(rowIds(*bench->columns_[0]), (std::vector<int>{0, 2}));
    EXPECT_FALSE(bench->cells()[1]->onStencil());
    EXPECT_TRUE(bench->columns_[1]->cells().empty());
}

}  // namespace
