/*
 * Checks how a solver's fractional row values become row choices and how those rows are then
 * placed on the stencil. assignBySolution gives each character the row holding its largest
 * positive value, takes the lower row on a tie, and leaves a character off the stencil when no
 * value is positive. It also fills tentative.members in id order. placeRowsAsTheyStand then keeps,
 * row by row, the members that still fit.
 */
#include <gtest/gtest.h>

#include "RowFixture.h"

namespace {

TEST(ExactIlp, EachCharacterTakesTheRowOfItsLargestPositiveValue) {
    RowBench bench(3, 1000, std::vector<Char>(5, ch(10, 0, 0)));
    TentativeRows tentative = emptyTentativeRows(*bench);
    tentative.values[3][1] = 0.9999;
    tentative.values[1] = {0.0, 0.5, 0.5};   // tie: the lower row
    tentative.values[2] = {-1.0, 0.0, 0.0};  // nothing positive: off the stencil
    tentative.values[4] = {0.2, 0.1, 0.7};
    assignBySolution(*bench, tentative);
    EXPECT_EQ(bench->cells()[3]->row(), 1);
    EXPECT_EQ(bench->cells()[1]->row(), 1);
    EXPECT_EQ(bench->cells()[4]->row(), 2);
    EXPECT_FALSE(bench->cells()[0]->onStencil());
    EXPECT_FALSE(bench->cells()[2]->onStencil());
    // Row 1 collects character 1 (from the tie) and character 3 (from 0.9999), listed by ascending
    // id.
    ASSERT_EQ(tentative.members[1].size(), 2u);
    EXPECT_EQ(tentative.members[1][0]->id(), 1);
    EXPECT_EQ(tentative.members[1][1]->id(), 3);

    placeRowsAsTheyStand(*bench, tentative);
    expectLegalPlacement(*bench);
    // Characters 1, 3 and 4 are placed; 0 and 2 had no positive value.
    EXPECT_EQ(bench->charactersOnStencil(), 3);
}

TEST(ExactIlp, RowKeepsWhatFitsInIndexOrderAndTriesNoOtherRow) {
    // The solver put all three into row 0: 1 does not fit after 0, while 2
    // still does; row 1 stays empty.
    RowBench bench(2, 100, {ch(50, 0, 0), ch(55, 0, 0), ch(45, 0, 0)});
    TentativeRows tentative = emptyTentativeRows(*bench);
    // Width 50 fits in 100, 50 + 55 = 105 does not, and 50 + 45 = 95 fits again.
    for (auto& values : tentative.values) values = {1.0, 0.0};
    assignBySolution(*bench, tentative);
    placeRowsAsTheyStand(*bench, tentative);
    EXPECT_EQ(rowIds(bench->row(0)), (std::vector<int>{0, 2}));
    EXPECT_FALSE(bench->cells()[1]->onStencil());
    EXPECT_TRUE(bench->row(1).cells().empty());
}

}  // namespace
