#include <gtest/gtest.h>

#include "RowFixture.h"

namespace {

// A character of one region: length, no blanks, shots 1 on and `vsb` off
// the stencil, `times` occurrences.
Char plain(int length, int vsb, int times) { return {length, 0, 0, 1, vsb, {times}}; }

// One row of 100 given 0, 1 and 2 (40 each) by the rounding: the row holds
// two. Character 2 occurs a hundred times: the row keeps it and drops the
// least valuable of the others (0 and 1 are equal: the first one).
TEST(RowValue, TheRowKeepsTheCharacterOfMostValue) {
    RowBench bench(1, 100, {plain(40, 10, 1), plain(40, 10, 1), plain(40, 10, 100)});
    TentativeRows tentative = emptyTentativeRows(*bench);
    for (int id : {0, 1, 2}) assignTentatively(tentative, bench->cells()[id], 0);
    placeRowsByValue(*bench, tentative);
    EXPECT_EQ(rowIds(bench->row(0)), (std::vector<int>{1, 2}));
    EXPECT_FALSE(bench->cells()[0]->onStencil());
    expectLegalPlacement(*bench);
}

// The exact program's rows are placed as they stand.
TEST(RowValue, StrategyTwoPlacesItsRowsAsTheyStand) {
    RowBench bench(1, 100, {plain(40, 10, 1), plain(40, 10, 1), plain(40, 10, 100)});
    TentativeRows tentative = emptyTentativeRows(*bench);
    for (int id : {0, 1, 2}) assignTentatively(tentative, bench->cells()[id], 0);
    placeRowsAsTheyStand(*bench, tentative);
    EXPECT_EQ(rowIds(bench->row(0)), (std::vector<int>{0, 1}));
}

// Row 0 was given 0 (value 40: profit 4, ten times) and 1 (hot); only one
// fits, and 0 is dropped. Row 1 has room for one character: 0 goes there,
// before 2, which was never rounded and has the larger profit per length
// (29 over 60) but the smaller value (29).
TEST(RowValue, RejectedCharactersAreOfferedFirstByValue) {
    RowBench bench(2, 100, {plain(60, 5, 10), plain(60, 10, 500), plain(60, 30, 1)});
    TentativeRows tentative = emptyTentativeRows(*bench);
    assignTentatively(tentative, bench->cells()[0], 0);
    assignTentatively(tentative, bench->cells()[1], 0);
    placeRowsByValue(*bench, tentative);
    EXPECT_EQ(rowIds(bench->row(0)), (std::vector<int>{1}));
    insertOffStencil(*bench, tentative);
    EXPECT_EQ(rowIds(bench->row(1)), (std::vector<int>{0}));
    EXPECT_FALSE(bench->cells()[2]->onStencil());
    expectLegalPlacement(*bench);
}

// Values weigh each region by its share of the busiest region's shots.
TEST(RowValue, WeighsRegionsTowardTheBusiest) {
    RowBench bench(1, 100, {{40, 0, 0, 1, 10, {10, 0}}, {40, 0, 0, 1, 10, {0, 10}}, {40, 0, 0, 1, 10, {30, 0}}});
    // Region 0 has 400 shots, region 1 100: character 1 counts a quarter.
    EXPECT_DOUBLE_EQ(repetitionValue(*bench, bench->cells()[0]), 90.0);
    EXPECT_DOUBLE_EQ(repetitionValue(*bench, bench->cells()[1]), 9.0 * 10 * 100 / 400);
}

}  // namespace
