#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "WorkDir.h"

namespace {

// The character lines of a plan file: id row x y length width blank1 blank2.
std::vector<std::vector<long long>> characterLines(const std::string& plan) {
    std::vector<std::vector<long long>> out;
    std::istringstream in(plan);
    bool body = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("characters ", 0) == 0) {
            body = true;
            continue;
        }
        if (!body || line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::vector<long long> v(8);
        for (long long& f : v) fields >> f;
        out.push_back(v);
    }
    return out;
}

struct RowCase {
    const char* name;
    const char* blocks;
    const char* times;
    std::vector<int> off;  // ids that must stay off the stencil
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class RowPlans : public testing::TestWithParam<RowCase> {};

// Every row strategy gives a plan that the checker finds legal, with y the
// row times the row height (the first character's width) and the ids that
// cannot stand in a row left off.
TEST_P(RowPlans, AreLegalForEveryStrategy) {
    const RowCase& c = GetParam();
    WorkDir dir;
    dir.write("b.blocks", c.blocks);
    dir.write("b.times", c.times);
    std::istringstream blocks(c.blocks);
    for (int algo = 1; algo <= 5; ++algo) {
        SCOPED_TRACE("strategy " + std::to_string(algo));
        const auto run = dir.run("./torvel -type 1 -algo " + std::to_string(algo) + " -bench b -plan p.txt");
        ASSERT_EQ(run.status, 0) << run.out;
        const auto check = dir.run("./bin/stencilcheck --bench b --plan p.txt");
        EXPECT_EQ(check.status, 0) << check.out;
        const std::string plan = dir.read("p.txt");
        for (const auto& e : characterLines(plan)) {
            EXPECT_EQ(e[3], e[1] * 40) << plan;
            for (int id : c.off) EXPECT_NE(e[0], id) << plan;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RowPlans,
    testing::Values(
        // Character 1 fills its length with blanks and is worth more, so it
        // comes first and character 0 stands at the same x after it.
        RowCase{"BlanksAsLongAsTheCharacter",
                "NUM_CELLS 2\nNUM_ROW 1\nNUM_CAPACITY 100\n40 40 40 30 1 9\n40 40 40 40 1 20\n",
                "NUM_CELLS 2\nNUM_CP 1\n1\n1\n",
                {}},
        // Rows of height 40; the narrower characters stand in rows 1 and 2.
        RowCase{"NarrowCharactersInUpperRows",
                "NUM_CELLS 3\nNUM_ROW 3\nNUM_CAPACITY 100\n60 40 2 2 1 9\n60 20 2 2 1 9\n60 20 2 2 1 9\n",
                "NUM_CELLS 3\nNUM_CP 1\n1\n1\n1\n",
                {}},
        // The second character is taller than the row.
        RowCase{"TallerThanTheRow",
                "NUM_CELLS 3\nNUM_ROW 1\nNUM_CAPACITY 100\n40 40 2 2 1 10\n40 44 2 2 1 60\n40 40 2 2 1 10\n",
                "NUM_CELLS 3\nNUM_CP 1\n1\n1\n1\n",
                {1}}),
    [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// A plan lists each row in its order along x: where two characters stand at
// one x, that order tells which blank faces which.
TEST(RowPlanFile, ListsTiesInRowOrder) {
    WorkDir dir;
    dir.write("b.blocks", "NUM_CELLS 2\nNUM_ROW 1\nNUM_CAPACITY 100\n40 40 40 30 1 9\n40 40 40 40 1 20\n");
    dir.write("b.times", "NUM_CELLS 2\nNUM_CP 1\n1\n1\n");
    ASSERT_EQ(dir.run("./torvel -type 1 -algo 4 -bench b -plan p.txt").status, 0);
    const auto lines = characterLines(dir.read("p.txt"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::vector<long long>{1, 0, 0, 0, 40, 40, 40, 40}));
    EXPECT_EQ(lines[1], (std::vector<long long>{0, 0, 0, 0, 40, 40, 40, 30}));
}

struct Target {
    const char* name;
    const char* setUp;  // shell lines making the target
    const char* options;
    const char* message;
};

void PrintTo(const Target& c, std::ostream* os) { *os << c.name; }

class OutputTargets : public testing::TestWithParam<Target> {};

// An output that would replace a file not ours is refused before anything is
// planned, and what stood there stays.
TEST_P(OutputTargets, AreRefusedBeforePlanning) {
    const Target& c = GetParam();
    WorkDir dir;
    ASSERT_EQ(dir.run("cp benchmark/2D_tiny.blocks b.blocks && cp benchmark/2D_tiny.times b.times && echo kept > "
                      "kept.txt && " +
                      std::string(c.setUp))
                  .status,
              0);
    const std::string before = dir.run("ls -l --time-style=+ . | sort; cat b.blocks b.times kept.txt").out;
    const auto r = dir.run(std::string("./torvel -type 2 -algo 4 -bench b ") + c.options + " < /dev/null");
    EXPECT_EQ(r.status, 255);
    const std::string line = std::string(c.message) + "\n";
    ASSERT_GE(r.out.size(), line.size());
    EXPECT_EQ(r.out.substr(r.out.size() - line.size()), line) << r.out;
    EXPECT_EQ(r.out.find("Input Statistics"), std::string::npos);
    EXPECT_EQ(dir.run("ls -l --time-style=+ . | sort; cat b.blocks b.times kept.txt").out, before);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OutputTargets,
    testing::Values(Target{"Fifo", "mkfifo f", "-plan f", "ERROR| f is not a regular file: refusing to replace it"},
                    Target{"SymbolicLink", "ln -s kept.txt l", "-svg l",
                           "ERROR| l is not a regular file: refusing to replace it"},
                    Target{"Directory", "mkdir d", "-gds d", "ERROR| d is not a regular file: refusing to replace it"},
                    Target{"BlocksFile", "true", "-plan b.blocks",
                           "ERROR| b.blocks is the input file b.blocks: refusing to replace it"},
                    Target{"TimesFileUnderAnotherName", "ln b.times other", "-svg other",
                           "ERROR| other is the input file b.times: refusing to replace it"}),
    [](const testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace
