#include <gtest/gtest.h>

#include "RowFixture.h"

namespace {

TEST(Column, FullRowStillTakesACharacterThatLiesInTheSharedBlank) {
    RowBench bench(1, 100, {ch(100, 0, 10), ch(10, 10, 0)});
    Column& row = bench->row(0);
    Cell* first = bench->cells()[0];
    Cell* second = bench->cells()[1];

    row.AddCell(first);
    EXPECT_EQ(row.freeLength(), 0);
    EXPECT_EQ(first->x(), 0);
    EXPECT_TRUE(first->onStencil());

    EXPECT_TRUE(row.CheckAddCell(second));
    row.AddCell(second);
    EXPECT_EQ(row.freeLength(), 0);
    EXPECT_EQ(second->x(), 90);
    EXPECT_EQ(rowIds(row), (std::vector<int>{0, 1}));
}

TEST(Column, NeedIsLengthLessTheBlankSharedWithTheLastCharacter) {
    // Right blank 8 before a character of length 30 and left blank 5: 25 needed.
    for (const int firstLength : {75, 76}) {
        RowBench bench(1, 100, {ch(firstLength, 0, 8), ch(30, 5, 0)});
        Column& row = bench->row(0);
        row.AddCell(bench->cells()[0]);
        EXPECT_EQ(row.GetRemainingOverlap(bench->cells()[1]), 100 - firstLength + 5);
        EXPECT_EQ(row.CheckAddCell(bench->cells()[1]), firstLength == 75) << firstLength;
    }
}

TEST(Column, RefusedCharacterLeavesTheRowAsItWasAndGoesOffTheStencil) {
    RowBench bench(1, 100, {ch(80, 0, 0), ch(30, 0, 0)});
    Column& row = bench->row(0);
    row.AddCell(bench->cells()[0]);
    Cell* tooLong = bench->cells()[1];
    tooLong->setOnStencil(true);

    row.AddCell(tooLong);
    EXPECT_FALSE(tooLong->onStencil());
    EXPECT_EQ(row.freeLength(), 20);
    EXPECT_EQ(rowIds(row), (std::vector<int>{0}));
}

// Rows are as high as the first character: a taller one never stands in a
// row, however much room is left; a lower one does.
TEST(Column, CharacterTallerThanTheRowIsRefused) {
    Char tall = ch(30, 0, 0);
    tall.width = 41;
    Char low = ch(30, 0, 0);
    low.width = 39;
    RowBench bench(1, 100, {ch(30, 0, 0), tall, low});
    Column& row = bench->row(0);
    EXPECT_FALSE(row.CheckAddCell(bench->cells()[1]));
    row.AddCell(bench->cells()[1]);
    EXPECT_FALSE(bench->cells()[1]->onStencil());
    row.AddCell(bench->cells()[2]);
    EXPECT_EQ(rowIds(row), (std::vector<int>{2}));
}

TEST(Column, ResetEmptiesTheRowAndTakesItsCharactersOffTheStencil) {
    RowBench bench(1, 100, {ch(40, 0, 0), ch(30, 0, 0)});
    Column& row = bench->row(0);
    for (Cell* c : bench->cells()) row.AddCell(c);

    row.ReSet();
    EXPECT_TRUE(row.cells().empty());
    EXPECT_EQ(row.freeLength(), 100);
    for (const Cell* c : bench->cells()) EXPECT_FALSE(c->onStencil());
}

TEST(Column, SwapInsideEmptyOrSingleRowOnlyLaysItOut) {
    RowBench bench(2, 100, {ch(40, 3, 3)});
    bench->row(0).WithInColumnSwap();
    EXPECT_TRUE(bench->row(0).cells().empty());

    Column& row = bench->row(1);
    row.AddCell(bench->cells()[0]);
    bench->cells()[0]->setX(7);
    row.WithInColumnSwap();
    EXPECT_EQ(bench->cells()[0]->x(), 0);
    EXPECT_EQ(row.freeLength(), 60);
}

TEST(Column, SwapOfNeighboursRaisesTheSharedBlank) {
    // A: left 0, right 2; B: left 6, right 0. B A shares 0, A B shares 2.
    RowBench bench(1, 100, {ch(30, 0, 2), ch(30, 6, 0)});
    Column& row = bench->row(0);
    row.AddCell(bench->cells()[1]);
    row.AddCell(bench->cells()[0]);
    ASSERT_EQ(row.freeLength(), 40);

    row.WithInColumnSwap();
    EXPECT_EQ(rowIds(row), (std::vector<int>{0, 1}));
    EXPECT_EQ(row.freeLength(), 42);
    for (Cell* c : bench->cells()) c->SetRowID(0);
    expectLegalPlacement(*bench);
}

TEST(Column, SwapOfNeighboursCountsTheirOuterNeighbours) {
    // P A B shares 1; P B A shares 6 (P gives B its 5), A P B only 5.
    RowBench bench(1, 200, {ch(30, 0, 5), ch(30, 1, 0), ch(30, 5, 1)});
    Column& row = bench->row(0);
    for (Cell* c : bench->cells()) {
        row.AddCell(c);
        c->SetRowID(0);
    }
    row.WithInColumnSwap();
    EXPECT_EQ(rowIds(row), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(row.freeLength(), 200 - 90 + 6);
    expectLegalPlacement(*bench);
}

TEST(Column, SwapTakesTheLargestGainAlsoBetweenDistantCharacters) {
    // X M Y shares nothing; exchanging the ends (gain 10) beats either
    // exchange of neighbours (gain 5 each), and Y M X is then best.
    RowBench bench(1, 200, {ch(30, 5, 0), ch(30, 5, 5), ch(30, 0, 5)});
    Column& row = bench->row(0);
    for (Cell* c : bench->cells()) {
        row.AddCell(c);
        c->SetRowID(0);
    }
    row.WithInColumnSwap();
    EXPECT_EQ(rowIds(row), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(row.freeLength(), 200 - 90 + 10);
    expectLegalPlacement(*bench);
}

TEST(Column, ReorderKeepsWhatFitsInTheNewOrder) {
    // In the order 0 1 2 the row is full only thanks to the shared blanks;
    // in the order 2 1 0 the last character no longer fits, later ones are
    // still tried.
    RowBench bench(1, 120, {ch(40, 0, 10), ch(40, 10, 10), ch(40, 10, 0), ch(5, 0, 0)});
    Column& row = bench->row(0);
    for (Cell* c : bench->cells()) {
        row.AddCell(c);
        c->SetRowID(0);
    }
    ASSERT_EQ(rowIds(row), (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(row.freeLength(), 15);

    row.Reorder({2, 3, 1, 0});
    EXPECT_EQ(rowIds(row), (std::vector<int>{2, 3, 1}));
    EXPECT_FALSE(bench->cells()[0]->onStencil());
    expectLegalPlacement(*bench);
}

}  // namespace
