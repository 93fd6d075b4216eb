// Whole designs reach billions of shots. On a benchmark whose region totals
// lie beyond 2^31, every strategy must print and write exact totals that the
// checker accepts, the strategies that weigh repetitions must tell the
// regions apart, and the bound must hold.
#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <string>
#include <vector>

#include "WorkDir.h"
#include "benchgen/Generator.h"
#include "benchgen/Writer.h"

namespace {

// Three regions, stencil room for one of A, B, C (60 long or square, blanks
// 2), and D, too large for any stencil, adding 2e9 shots to every region.
// A (profit 999) is hot in region 0, B (1000) in region 1, C (1001) is
// spread evenly. Empty stencil: 5 100 200 000, 4 502 600 000, 4 101 200 000.
// A on it leaves 2 103 200 000, 4 502 600 000, 3 102 200 000, the best
// stencil; C, first by profit, leaves 5 000 100 000, 4 402 500 000,
// 4 001 100 000. Every stencil looks the same once totals stop at 2^31 - 1.
constexpr long long kBestSystem = 4502600000LL;    // A on the stencil
constexpr long long kGreedySystem = 5000100000LL;  // C on the stencil

benchgen::Benchmark hotRegions(benchgen::Model model) {
    const bool rows = model == benchgen::Model::Rows;  // rows 10 high
    benchgen::Benchmark b;
    b.candidates = {{rows ? 10 : 60, 60, 2, 2, 1, 1000},
                    {rows ? 10 : 60, 60, 2, 2, 1, 1001},
                    {rows ? 10 : 60, 60, 2, 2, 1, 1002},
                    {rows ? 10 : 200, 200, 2, 2, 1, 1000}};
    b.times = {{3000000, 0, 1000000}, {0, 2400000, 1000000}, {100000, 100000, 100000}, {2000000, 2000000, 2000000}};
    return b;
}

void writeHotRegions(const WorkDir& dir, benchgen::Model model) {
    benchgen::Options o;
    o.model = model;
    o.cells = 4;
    o.regions = 3;
    o.rows = 1;
    o.capacity = 100;
    o.out = dir.file("b");
    ASSERT_EQ(benchgen::writeBenchmark(o, hotRegions(model)), "");
}

long long statistic(const std::string& out, const std::string& label) {
    std::smatch m;
    if (!std::regex_search(out, m, std::regex(label + " *: *(-?[0-9]+)"))) return -1;
    return std::stoll(m[1]);
}

struct Case {
    const char* name;
    int type;
    int algo;
    long long system;  // 0: any stencil the checker accepts
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HotRegions : public testing::TestWithParam<Case> {};

TEST_P(HotRegions, PlanExactTotalsTheCheckerAccepts) {
    const Case& c = GetParam();
    WorkDir dir;
    writeHotRegions(dir, c.type == 1 ? benchgen::Model::Rows : benchgen::Model::Plane);
    const auto run =
        dir.run("./torvel -type " + std::to_string(c.type) + " -algo " + std::to_string(c.algo) + " -bench b -plan p");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const long long system = statistic(run.out, "# of Shot for the whole CP/MCC System");
    if (c.system != 0) {
        EXPECT_EQ(system, c.system) << run.out;
    }
    EXPECT_GT(system, INT_MAX) << run.out;
    const auto check = dir.run("./bin/stencilcheck --bench b --plan p");
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_NE(check.out.find("system shots " + std::to_string(system) + "\n"), std::string::npos) << check.out;
    const std::string plan = dir.read("p");
    EXPECT_NE(plan.find("system_shots " + std::to_string(system) + "\n"), std::string::npos) << plan;
    std::smatch regions;
    ASSERT_TRUE(std::regex_search(plan, regions, std::regex("region_shots ([0-9]+) ([0-9]+) ([0-9]+)\n"))) << plan;
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(statistic(run.out, "# of Shot on region " + std::to_string(r)), std::stoll(regions[r + 1]))
            << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Totals, HotRegions,
                         testing::Values(Case{"Rows1", 1, 1, kBestSystem}, Case{"Rows2", 1, 2, kGreedySystem},
                                         Case{"Rows3", 1, 3, kGreedySystem}, Case{"Rows4", 1, 4, kGreedySystem},
                                         Case{"Rows5", 1, 5, kBestSystem}, Case{"Plane1", 2, 1, 0},
                                         Case{"Plane2", 2, 2, kGreedySystem}, Case{"Plane3", 2, 3, kGreedySystem},
                                         Case{"Plane4", 2, 4, kGreedySystem}, Case{"Plane5", 2, 5, kBestSystem}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The bound of both forms lies beyond 2^31 and below the best stencil.
TEST(HotRegions, BoundLiesBetweenTheLimitAndTheBestStencil) {
    for (const benchgen::Model model : {benchgen::Model::Rows, benchgen::Model::Plane}) {
        WorkDir dir;
        writeHotRegions(dir, model);
        const auto run = dir.run("./bin/lpbound --bench b");
        ASSERT_EQ(run.status, 0) << run.out;
        const long long bound = statistic(run.out, "lower bound on system shots");
        EXPECT_GT(bound, INT_MAX) << run.out;
        EXPECT_LE(bound, kBestSystem) << run.out;
    }
}

}  // namespace
