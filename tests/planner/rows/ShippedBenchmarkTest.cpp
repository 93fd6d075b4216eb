#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "RowFixture.h"

namespace {

const std::string kBench = "benchmark/1D_60";

bool shipped() { return std::filesystem::exists(std::string(TORVEL_SOURCE_DIR) + "/" + kBench + ".blocks"); }

class ShippedBenchmark : public testing::Test {
protected:
    void SetUp() override {
        if (!shipped()) GTEST_SKIP() << kBench << " is not there yet";
        design = std::make_unique<Design1D>(std::string(TORVEL_SOURCE_DIR) + "/" + kBench);
    }
    std::unique_ptr<Design1D> design;
};

TEST_F(ShippedBenchmark, BestFitAndSwapsStayLegal) {
    design->rankCells();
    design->BestFitInsert(design->cells());
    expectLegalPlacement(*design);
    const int placed = design->charactersOnStencil();
    EXPECT_GT(placed, 0);

    for (Column* row : design->columns_) row->WithInColumnSwap();
    design->BetweenColumnSwap();
    design->BestFitInsert(design->cells());
    expectLegalPlacement(*design);
    EXPECT_GE(design->charactersOnStencil(), placed);
}

TEST_F(ShippedBenchmark, RoundedRowsStayLegal) {
    design->initTentativeState();
    design->PreRemoval();
    design->PreSelection();
    // Stand-in solver values: every pair a little different.
    for (size_t i = 0; i < design->lpValues_.size(); ++i)
        for (size_t j = 0; j < design->lpValues_[i].size(); ++j)
            design->lpValues_[i][j] = static_cast<double>((i * 7 + j * 13) % 17) / 16.0;
    int budget = design->candidateCount();
    while (design->FixRoundedPairs(budget)) {
    }
    design->LocalRefinement();
    design->InsertCellsToRows();
    design->greedyPostInsertion();
    expectLegalPlacement(*design);
}

// Every strategy of the real build runs to the end on the shipped benchmark
// and leaves only what it should (the exact program's file).
class ShippedRun : public testing::TestWithParam<const char*> {};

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
