#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "WorkDir.h"

namespace {

// One row of capacity 60, one region. Character 0 (length 40, blank 5)
// saves 3 shots on each of its 10 occurrences, character 1 (length 30,
// blank 8) 2 on each of its 5; with an empty stencil the region has 55
// shots. Only one of them fits a real row (35 + 22 + 8 > 60), so the best
// stencil has 25 shots. The relaxation keeps all of character 0 and the
// share 25/30 of character 1 (22 a + max(5, 8 a) <= 25): T = 55 - 30 - 25/3.
const char* const kBlocks = "NUM_CELLS : 2\nNUM_ROW : 1\nNUM_CAPACITY : 60\n40 40 5 5 1 4\n30 40 8 8 1 3\n";
const char* const kTimes = "NUM_CELLS : 2\nNUM_CP : 1\n10\n5\n";

double valueAfter(const std::string& out, const std::string& label) {
    const size_t at = out.find(label);
    return at == std::string::npos ? -1.0 : std::atof(out.c_str() + at + label.size());
}

TEST(LpBound, SolvesTheRelaxedRowProgramOnce) {
    WorkDir dir;
    dir.write("b.blocks", kBlocks);
    dir.write("b.times", kTimes);
    const WorkDir::Result r = dir.run("./bin/lpbound b");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NEAR(valueAfter(r.out, "LP relaxation T (symmetric-blank row model) : "), 55.0 - 30.0 - 25.0 / 3.0, 1e-4);
    EXPECT_NE(r.out.find("lower bound on system shots (row model) : 17\n"), std::string::npos) << r.out;
    for (const char* file : {"ILP_iter.lp", "problem.sol", "problem.lp", "gurobi.log"}) EXPECT_FALSE(dir.exists(file));
}

TEST(LpBound, ReportsBadInput) {
    WorkDir dir;
    const WorkDir::Result missing = dir.run("./bin/lpbound nothere");
    EXPECT_EQ(missing.status, 255);
    EXPECT_EQ(missing.out, "ERROR| can NOT open file: nothere.blocks\n");
    const WorkDir::Result usage = dir.run("./bin/lpbound");
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("usage: lpbound"), std::string::npos);
}

}  // namespace
