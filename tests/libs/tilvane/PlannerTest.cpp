// The planner's strategies 1 and 3, which hand their blocks to bin/tilvane.exe.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "TilvaneTestSupport.h"
#include "WorkDir.h"
#include "benchgen/Writer.h"

namespace {

// A 2D benchmark from benchgen on a square stencil, one region.
void writeBenchmark(const WorkDir& dir, const std::string& name, int count, int side) {
    benchgen::Options options;
    options.model = benchgen::Model::Plane;
    options.cells = count;
    options.capacity = side;
    options.seed = 11;
    options.out = dir.file(name);
    ASSERT_EQ(benchgen::writeBenchmark(options, benchgen::generate(options)), "");
}

int charactersOnStencil(const std::string& out) {
    std::smatch match;
    if (!std::regex_search(out, match, std::regex("# of Characters on Stencil +: (\\d+)"))) return -1;
    return std::stoi(match[1]);
}

// Runs the strategy and checks that characters reach the stencil and that no
// exchange file is left behind.
void expectPackedRun(const WorkDir& dir, int algo, const std::string& bench) {
    const std::vector<std::string> before = dir.entries();
    const WorkDir::Result result = dir.run("./torvel -type 2 -algo " + std::to_string(algo) + " -bench " + bench);
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_GT(charactersOnStencil(result.out), 0) << result.out;
    EXPECT_EQ(dir.entries(), before);
}

class PlannerStrategy : public ::testing::TestWithParam<int> {};

TEST_P(PlannerStrategy, GeneratedBenchmark) {
    WorkDir dir;
    writeBenchmark(dir, "fixture", 300, 400);
    expectPackedRun(dir, GetParam(), "fixture");
}

TEST_P(PlannerStrategy, ShippedBenchmark) {
    if (!std::filesystem::exists(std::string(TORVEL_SOURCE_DIR) + "/benchmark/2D_1000_1.blocks"))
        GTEST_SKIP() << "benchmark/2D_1000_1 is not there";
    WorkDir dir;
    expectPackedRun(dir, GetParam(), "benchmark/2D_1000_1");
}

INSTANTIATE_TEST_SUITE_P(Tilvane, PlannerStrategy, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "Algo" + std::to_string(info.param); });

}  // namespace
