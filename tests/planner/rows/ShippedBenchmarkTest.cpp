/*
 * Runs the row steps on the shipped benchmark/1D_60 and skips every test while its blocks file is
 * absent. One test runs best fit, then in-row and between-row swaps, then best fit again. Another
 * runs the full rounding chain on synthetic values. The last one runs the torvel program for
 * strategies 1 to 4, checking its exit status, its shot summary line and the files it leaves
 * behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "RowFixture.h"

namespace {

const std::string kBench = "benchmark/1D_60";

bool shipped() { return std::filesystem::exists(std::string(TORVEL_SOURCE_DIR) + "/" + kBench + ".blocks"); }

class ShippedBenchmark : public testing::Test {
protected:
    // Skipping before the construction keeps a missing benchmark from failing the test.
    void SetUp() override {
        if (!shipped()) GTEST_SKIP() << kBench << " is not there yet";
        design = std::make_unique<Design1D>(std::string(TORVEL_SOURCE_DIR) + "/" + kBench);
    }
    std::unique_ptr<Design1D> design;
};

TEST_F(ShippedBenchmark, BestFitAndSwapsStayLegal) {
    design->rankCells();
    bestFitInsert(*design, design->cells());
    expectLegalPlacement(*design);
    const int placed = design->charactersOnStencil();
    EXPECT_GT(placed, 0);

    // Each row's in-column swap runs before swapping between rows. The second best fit may then
    // add characters but must not lose any.
    for (int r = 0; r < design->rowCount(); ++r) design->row(r).WithInColumnSwap();
    swapBetweenRows(*design);
    bestFitInsert(*design, design->cells());
    expectLegalPlacement(*design);
    EXPECT_GE(design->charactersOnStencil(), placed);
}

TEST_F(ShippedBenchmark, RoundedRowsStayLegal) {
    TentativeRows tentative = emptyTentativeRows(*design);
    preRemove(*design, tentative);
    preSelect(*design, tentative);
    // Stand-in solver values: every pair a little different.
    for (size_t i = 0; i < tentative.values.size(); ++i)
        for (size_t j = 0; j < tentative.values[i].size(); ++j)
            tentative.values[i][j] = static_cast<double>((i * 7 + j * 13) % 17) / 16.0;
    // A budget of every candidate lets only the values and the room in the rows end the rounding.
    int budget = design->candidateCount();
    while (fixRoundedPairs(*design, tentative, budget)) {
    }
    refineRows(tentative);
    placeRowsByValue(*design, tentative);
    insertOffStencil(*design, tentative);
    expectLegalPlacement(*design);
}

// Every strategy of the real build runs to the end on the shipped benchmark
// and leaves only what it should (the exact program's file).
class ShippedRun : public testing::TestWithParam<const char*> {};

// The directory is listed before the run. Only strategy 2 may add ILP.lp, and the expected list is
// sorted because the comparison depends on order.
TEST_P(ShippedRun, RunsToTheEndAndCleansUp) {
    if (!shipped()) GTEST_SKIP() << kBench << " is not there yet";
    WorkDir dir;
    if (!dir.exists("bin/LKH")) GTEST_SKIP() << "tour solver not built yet";
    const auto before = dir.entries();
    const auto run = dir.run(std::string("./torvel -type 1 -algo ") + GetParam() + " -bench " + kBench);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find(" # of Shot for the whole CP/MCC System"), std::string::npos);
    std::vector<std::string> expected = before;
    if (std::string(GetParam()) == "2") expected.push_back("ILP.lp");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.entries(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShippedRun, testing::Values("1", "2", "3", "4"));

}  // namespace
