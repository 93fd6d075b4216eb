#include <gtest/gtest.h>

#include <climits>

#include "RowFixture.h"

namespace {

// Two characters, one row of 100, one region: profits 3 and 2, occurring 10
// and 5 times, so the empty stencil costs 4 * 10 + 3 * 5 = 55 shots.
RowBench workedExample() { return RowBench(1, 100, {{40, 5, 5, 1, 4, {10}}, {30, 8, 8, 1, 3, {5}}}); }

std::string relaxed(RowBench& bench, const TentativeRows& tentative) {
    writeRelaxedProgram(bench.dir.file("ILP_iter.lp"), *bench, tentative);
    return bench.dir.read("ILP_iter.lp");
}

std::string exact(RowBench& bench) {
    writeExactProgram(bench.dir.file("ILP.lp"), *bench);
    return bench.dir.read("ILP.lp");
}

TEST(LpWriters, RelaxedProgramOfTheWorkedExample) {
    RowBench bench = workedExample();
    TentativeRows tentative = emptyTentativeRows(*bench);
    EXPECT_EQ(relaxed(bench, tentative),
              "Minimize\n"
              "obj:  T\n"
              "Subject To\n"
              " T  + 30 a0_0  + 10 a1_0  >= 55\n"
              "+ a0_0  <= 1\n"
              "+ a1_0  <= 1\n"
              "+ 35 a0_0 + 22 a1_0 + B0 <= 100\n"
              "5  a0_0 - B0 <= 0\n"
              "8  a1_0 - B0 <= 0\n"
              "Bounds\n"
              " 0 <= a0_0 <= 1\n"
              " 0 <= a1_0 <= 1\n"
              "End\n");
}

TEST(LpWriters, RelaxedProgramLeavesOutTheAssignedCharacter) {
    RowBench bench = workedExample();
    TentativeRows tentative = emptyTentativeRows(*bench);
    assignTentatively(tentative, bench->cells()[0], 0);
    EXPECT_EQ(relaxed(bench, tentative),
              "Minimize\n"
              "obj:  T\n"
              "Subject To\n"
              " T  + 10 a1_0  >= 25\n"
              "+ a1_0  <= 1\n"
              "+ 22 a1_0 + B0 <= 65\n"
              "8  a1_0 - B0 <= 0\n"
              " B0 >= 5\n"
              "Bounds\n"
              " 0 <= a1_0 <= 1\n"
              "End\n");
}

TEST(LpWriters, ExactProgramOfTheWorkedExample) {
    RowBench bench = workedExample();
    EXPECT_EQ(exact(bench),
              "Minimize\n"
              "obj: \n"
              " - 3 a0_0 \n"
              " - 2 a1_0 \n"
              "Subject To\n"
              "+ a0_0  <= 1\n"
              "+ a1_0  <= 1\n"
              "+ 35 a0_0 + 22 a1_0 + B0 <= 100\n"
              "5  a0_0 - B0 <= 0\n"
              "8  a1_0 - B0 <= 0\n"
              "Bounds\n"
              " 0 <= a0_0 <= 1\n"
              " 0 <= a1_0 <= 1\n"
              "General Integer\n"
              " a0_0\n"
              " a1_0\n"
              "End\n");
}

TEST(LpWriters, RowsAndRegionsRunInsideTheirCharacters) {
    // Character 1 is removed before the rounding, character 2 is in row 1
    // with blank 0 (no lower bound for B1), character 0 is undecided; it does
    // not occur in region 1 and still has its terms there.
    RowBench bench(2, 100, {{40, 5, 5, 1, 4, {10, 0}}, {30, 8, 8, 1, 3, {5, 5}}, {20, 0, 0, 1, 2, {1, 1}}});
    TentativeRows tentative = emptyTentativeRows(*bench);
    tentative.rowOf[1] = 2;
    assignTentatively(tentative, bench->cells()[2], 1);
    EXPECT_EQ(relaxed(bench, tentative),
              "Minimize\n"
              "obj:  T\n"
              "Subject To\n"
              " T  + 30 a0_0  + 30 a0_1  >= 56\n"
              " T  + 0 a0_0  + 0 a0_1  >= 16\n"
              "+ a0_0 + a0_1  <= 1\n"
              "+ 35 a0_0 + B0 <= 100\n"
              "+ 35 a0_1 + B1 <= 80\n"
              "5  a0_0 - B0 <= 0\n"
              "5  a0_1 - B1 <= 0\n"
              "Bounds\n"
              " 0 <= a0_0 <= 1\n"
              " 0 <= a0_1 <= 1\n"
              "End\n");
}

TEST(LpWriters, NothingUndecidedLeavesOnlyTheRowsAndRegions) {
    RowBench bench(1, 100, {{40, 5, 5, 1, 4, {10}}});
    TentativeRows tentative = emptyTentativeRows(*bench);
    assignTentatively(tentative, bench->cells()[0], 0);
    EXPECT_EQ(relaxed(bench, tentative),
              "Minimize\n"
              "obj:  T\n"
              "Subject To\n"
              " T  >= 10\n"
              "+ B0 <= 65\n"
              " B0 >= 5\n"
              "Bounds\n"
              "End\n");
}

// The shots of tentatively placed characters are summed at 64 bits and held
// at the limit when repetitions and profits near 2^31 multiply.
TEST(LpWriters, RemainingRegionShotsHoldAtTheLimit) {
    const Char big{40, 0, 0, 1, INT_MAX, {INT_MAX}};
    RowBench bench(1, 100, {big, big, big, big, big});
    TentativeRows tentative = emptyTentativeRows(*bench);
    for (int i = 0; i < 5; ++i) assignTentatively(tentative, bench->cells()[i], 0);
    const std::string text = relaxed(bench, tentative);
    EXPECT_NE(text.find(" T  >= -9223372036854775808\n"), std::string::npos) << text;
}

// Beyond 2^31 the region's shots stay exact: 2 x 3e9 with an empty stencil,
// less the 999 x 3e6 that the decided character saves.
TEST(LpWriters, RemainingRegionShotsAreExactBeyond32Bits) {
    const Char hot{40, 0, 0, 1, 1000, {3000000}};
    RowBench bench(1, 100, {hot, hot});
    TentativeRows tentative = emptyTentativeRows(*bench);
    assignTentatively(tentative, bench->cells()[0], 0);
    const std::string text = relaxed(bench, tentative);
    EXPECT_NE(text.find(" T  + 2997000000 a1_0  >= 3003000000\n"), std::string::npos) << text;
}

// A character taller than the rows gets no variable in either program.
TEST(LpWriters, TallCharactersAreLeftOut) {
    Char tall = ch(30, 0, 0, 90);
    tall.width = 80;
    RowBench bench(1, 100, {ch(30, 0, 0), tall});
    EXPECT_EQ(exact(bench).find("a1_0"), std::string::npos);
    TentativeRows tentative = emptyTentativeRows(*bench);
    const std::string text = relaxed(bench, tentative);
    EXPECT_NE(text.find("a0_0"), std::string::npos);
    EXPECT_EQ(text.find("a1_0"), std::string::npos);
}

// Every coefficient keeps all its digits, in both programs.
TEST(LpWriters, LargeValuesAreWrittenInFull) {
    RowBench bench(1, 4000000, {{3234567, 1234567, 0, 1, 2, {1}}});
    const std::string exactText = exact(bench);
    EXPECT_NE(exactText.find("+ 2000000 a0_0 + B0 <= 4000000\n"), std::string::npos) << exactText;
    EXPECT_NE(exactText.find("\n1234567  a0_0 - B0 <= 0\n"), std::string::npos) << exactText;
    TentativeRows tentative = emptyTentativeRows(*bench);
    const std::string relaxedText = relaxed(bench, tentative);
    EXPECT_NE(relaxedText.find("\n1234567  a0_0 - B0 <= 0\n"), std::string::npos) << relaxedText;
}

}  // namespace
