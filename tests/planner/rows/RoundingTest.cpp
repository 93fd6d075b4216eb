/*
 * Tests the step that turns tentative solver values into fixed character-row pairs, plus the
 * parsing of solver variable names into those values. Each call of fixRoundedPairs takes the pairs
 * whose value is at least ninety percent of the best positive one. Each fixed pair costs one unit
 * of budget. A pair is skipped when its row has no room or its character is already decided. The
 * call returns whether another run should follow. The last test chains rounding, refinement,
 * placement by value and off-stencil insertion, and checks that the resulting rows are legal.
 */
#include <gtest/gtest.h>

#include "RowFixture.h"

namespace {

std::vector<int> tentativeIds(const TentativeRows& tentative, int row) {
    std::vector<int> ids;
    for (const Cell* c : tentative.members[row]) ids.push_back(c->id());
    return ids;
}

// The best value is 0.5, so the cut is 0.45. Characters 1 (0.5), 4 (0.47) and 2 (0.45) are fixed,
// in falling order of value, and spend 3 of the 5 units. Values 0.449 and 0.3 fall below the cut,
// so rowOf keeps -1 for characters 0 and 3.
TEST(Rounding, FixesEveryFittingPairWithinNinetyPercentOfTheBest) {
    // Ten-long characters without blanks in rows of 1000 leave room for every pair, so only the
    // values decide.
    RowBench bench(2, 1000, std::vector<Char>(5, ch(10, 0, 0)));
    TentativeRows tentative = emptyTentativeRows(*bench);
    tentative.values[0][1] = 0.3;
    tentative.values[1][0] = 0.5;
    tentative.values[2][0] = 0.45;  // exactly 90 percent: fixed
    tentative.values[3][1] = 0.449;
    tentative.values[4][0] = 0.47;
    int budget = 5;
    EXPECT_TRUE(fixRoundedPairs(*bench, tentative, budget));
    EXPECT_EQ(budget, 2);
    EXPECT_EQ(tentativeIds(tentative, 0), (std::vector<int>{1, 4, 2}));
    EXPECT_EQ(tentative.rowOf, (std::vector<int>{-1, 0, 0, -1, 0}));
}

// All three pairs tie at 0.8. Character 1 is taken first, into row 0 rather than row 1. That
// decides it, so character 2 takes its only pair, row 1.
TEST(Rounding, EqualValuesGoToTheLowerCharacterThenTheLowerRow) {
    RowBench bench(2, 1000, std::vector<Char>(3, ch(10, 0, 0)));
    TentativeRows tentative = emptyTentativeRows(*bench);
    tentative.values[2][1] = 0.8;
    tentative.values[1][1] = 0.8;
    tentative.values[1][0] = 0.8;
    int budget = 3;
    fixRoundedPairs(*bench, tentative, budget);
    EXPECT_EQ(tentative.rowOf, (std::vector<int>{-1, 0, 1}));
}

TEST(Rounding, PairWithoutRoomIsSkippedForTheNextBest) {
    RowBench bench(2, 100, {ch(60, 0, 0), ch(60, 0, 0), ch(60, 0, 0)});
    TentativeRows tentative = emptyTentativeRows(*bench);
    assignTentatively(tentative, bench->cells()[2], 0);  // row 0 keeps 40
    tentative.values[0][0] = 0.9;
    tentative.values[0][1] = 0.5;
    tentative.values[1][0] = 0.8;
    tentative.values[1][1] = 0.7;
    int budget = 3;
    // 0.9 and 0.8 are in the full row 0: 1 goes to row 1 (0.7), and then
    // character 0 fits nowhere any more.
    EXPECT_FALSE(fixRoundedPairs(*bench, tentative, budget));
    // Character 2 keeps row 0 from its tentative assignment, and character 1 fills row 1 to 60 of
    // 100.
    EXPECT_EQ(tentative.rowOf, (std::vector<int>{-1, 1, 0}));
}

// With no value above zero there is no best to measure against: nothing is fixed and no budget is
// spent.
TEST(Rounding, NoPositiveValueEndsTheRounding) {
    RowBench bench(2, 100, std::vector<Char>(2, ch(10, 0, 0)));
    TentativeRows tentative = emptyTentativeRows(*bench);
    tentative.values[0][0] = -0.5;
    int budget = 2;
    EXPECT_FALSE(fixRoundedPairs(*bench, tentative, budget));
    EXPECT_EQ(budget, 2);
    EXPECT_EQ(tentative.rowOf, (std::vector<int>{-1, -1}));
}

// Fixing the 0.5 pair spends the only unit. Rounding stops at zero budget, and 0.2 would be below
// the 0.45 cut in any case.
TEST(Rounding, SpentBudgetAsksForNoFurtherRun) {
    RowBench bench(1, 100, std::vector<Char>(2, ch(10, 0, 0)));
    TentativeRows tentative = emptyTentativeRows(*bench);
    tentative.values[0][0] = 0.5;
    tentative.values[1][0] = 0.2;
    int budget = 1;
    EXPECT_FALSE(fixRoundedPairs(*bench, tentative, budget));
    EXPECT_EQ(tentative.rowOf, (std::vector<int>{0, -1}));
}

TEST(Rounding, DecidedCharactersAreNeverPickedAgain) {
    RowBench bench(2, 1000, std::vector<Char>(10, ch(30, 2, 2)));
    TentativeRows tentative = emptyTentativeRows(*bench);
    // A row index equal to the row count marks character 0 as taken out before rounding.
    tentative.rowOf[0] = 2;        // removed
    preSelect(*bench, tentative);  // 0.2 of ten: characters 9 and 8
    const std::vector<int> before = tentative.rowOf;
    for (auto& values : tentative.values) values = {0.9, 0.9};
    int budget = 10;
    // Runs until the call asks for no further run; every value is 0.9, so each run could fix any
    // undecided pair.
    while (fixRoundedPairs(*bench, tentative, budget)) {
    }
    for (int i : {0, 8, 9}) EXPECT_EQ(tentative.rowOf[i], before[i]) << i;
    // Seven rounded characters (1 to 7) plus the two preselected ones make nine members. Character
    // 0 stays out of both rows.
    EXPECT_EQ(tentativeIds(tentative, 0).size() + tentativeIds(tentative, 1).size(), 9u);
}

struct ValueCase {
    const char* name;
    bool stored;
};

// Lets gtest show the variable name instead of raw bytes when a case fails.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class SolutionValue : public testing::TestWithParam<ValueCase> {};

// Only a name of the form a<character>_<row> with both indices inside the 2-by-2 design stores the
// value. Summing every entry shows whether 0.75 landed anywhere.
TEST_P(SolutionValue, OnlyAssignmentVariablesInsideTheDesignAreStored) {
    RowBench bench(2, 100, std::vector<Char>(2, ch(10, 0, 0)));
    TentativeRows tentative = emptyTentativeRows(*bench);
    storeValue(tentative, GetParam().name, 0.75);
    double sum = 0.0;
    for (const auto& values : tentative.values)
        for (double v : values) sum += v;
    EXPECT_EQ(sum, GetParam().stored ? 0.75 : 0.0) << GetParam().name;
}

// The rejected names cover an index past the range, a negative or overflowing index, trailing
// text, a missing part, another prefix and an upper-case letter.
INSTANTIATE_TEST_SUITE_P(Cases, SolutionValue,
                         testing::Values(ValueCase{"a1_1", true}, ValueCase{"a0_0", true}, ValueCase{"a2_0", false},
                                         ValueCase{"a0_2", false}, ValueCase{"a-1_0", false},
                                         ValueCase{"a99999999999_0", false}, ValueCase{"a0_0x", false},
                                         ValueCase{"a0", false}, ValueCase{"a_0", false}, ValueCase{"B0", false},
                                         ValueCase{"T", false}, ValueCase{"A0_0", false}));

// The store overwrites the entry rather than adding to it.
TEST(SolutionValues, ALaterValueOfTheSameVariableWins) {
    RowBench bench(2, 100, std::vector<Char>(2, ch(10, 0, 0)));
    TentativeRows tentative = emptyTentativeRows(*bench);
    storeValue(tentative, "a0_1", 0.2);
    storeValue(tentative, "a0_1", 0.6);
    EXPECT_EQ(tentative.values[0][1], 0.6);
}

TEST(Rounding, RoundedRowsBecomeALegalPlacement) {
    // Real blanks differ on the two sides; the rounding only knows the left
    // one, so refinement and insertion must still keep the rows legal.
    std::vector<Char> chars;
    chars.reserve(14);
    // The lengths cycle through 25, 34, 43 and 52, the left blanks through 0 to 12 and the right
    // blanks through 0 to 9. This gives uneven blanks on the two sides.
    for (int k = 0; k < 14; ++k) chars.push_back(ch(25 + 9 * (k % 4), (k * 7) % 13, (k * 4) % 10, 12 + k % 5));
    RowBench bench(3, 110, chars);
    TentativeRows tentative = emptyTentativeRows(*bench);
    preSelect(*bench, tentative);
    for (size_t i = 0; i < tentative.values.size(); ++i)
        for (size_t j = 0; j < 3; ++j) tentative.values[i][j] = static_cast<double>((i * 5 + j * 3) % 11) / 10.0;
    // A budget of every candidate never cuts the rounding short.
    int budget = bench->candidateCount();
    while (fixRoundedPairs(*bench, tentative, budget)) {
    }
    refineRows(tentative);
    placeRowsByValue(*bench, tentative);
    insertOffStencil(*bench, tentative);
    expectLegalPlacement(*bench);
    EXPECT_GT(bench->charactersOnStencil(), 0);
}

}  // namespace
