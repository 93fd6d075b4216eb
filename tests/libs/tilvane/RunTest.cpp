// bin/tilvane.exe run as the planner runs it, in a private working directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TilvaneTestSupport.h"
#include "WorkDir.h"

namespace {

// The planner's command line, which every test but the failure cases and the help run uses
// unchanged.
const std::string kCall = "./bin/tilvane.exe -f output -FPrep SeqPair";

void writeSoundInput(const WorkDir& dir) {
    // Two 30 by 40 blocks with allowances of 2 can share a side; the third, 120 tall, cannot fit
    // on the 100 by 100 stencil.
    writeInput(dir, {{"M12", 30, 40, 2, 2, 57, 3}, {"M4", 30, 40, 2, 2, 50, 3}, {"M9", 30, 120, 0, 0, 40, 3}},
               "100  100\n");
}

TEST(TilvaneRun, PlannerCallPlacesAndListsEveryBlock) {
    WorkDir dir;
    writeSoundInput(dir);
    const WorkDir::Result result = dir.run(kCall);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("DB::printResult()| the number of characters on stencil is 2\n"), std::string::npos);
    // The second block shares 2 units of the first one's side; the 120 units tall one fits nowhere.
    EXPECT_EQ(dir.read("out.fp"), "3\nM12 0 0\nM4 28 0\nM9 100 100\n");
    // No out.fp.part may be left behind once the run ends.
    EXPECT_FALSE(dir.exists("out.fp.part"));
}

TEST(TilvaneRun, EdgeCases) {
    struct Case {
        const char* what;
        std::vector<TestBlock> blocks;
        std::string floorsize;
        std::string placement;
    };
    // Unplaceable blocks are still listed, in input order, at the stencil's far corner. M3 is one
    // unit too wide at 101, while M5 is exactly 100 tall and fits at the origin.
    const Case cases[] = {
        {"no blocks", {}, "100  100\n", "0\n"},
        {"larger than the stencil",
         {{"M3", 101, 10, 0, 0, 9, 1}, {"M5", 10, 100, 0, 0, 9, 1}},
         "100  100\n",
         "2\nM3 100 100\nM5 0 0\n"},
        // No floorsize.input: 1000 by 1000, like boxlay.
        {"default stencil",
         {{"M1", 1000, 5, 0, 0, 9, 1}, {"M2", 1001, 5, 0, 0, 9, 1}},
         "",
         "2\nM1 0 0\nM2 1000 1000\n"},
        {"no profit",
         {{"M1", 10, 10, 0, 0, 3, 3}, {"M2", 10, 10, 0, 0, 1, 3}},
         "100  100\n",
         "2\nM1 100 100\nM2 100 100\n"},
    };
    for (const Case& c : cases) {
        WorkDir dir;
        writeInput(dir, c.blocks, c.floorsize);
        const WorkDir::Result result = dir.run(kCall);
        EXPECT_EQ(result.status, 0) << c.what;
        EXPECT_EQ(dir.read("out.fp"), c.placement) << c.what;
    }
}

// A failed run leaves no placement, not even one of an earlier run; a
// command-line error stops before any file is touched.
TEST(TilvaneRun, FailuresLeaveNoPlacement) {
    struct Case {
        const char* what;
        std::string prepare;
        std::string call;
        int status;
        std::string lastOut;
        std::string firstErr;
        bool touchesFiles;
    };
    // Each case gives the expected status, the end of stdout, the start of stderr, and whether the
    // earlier out.fp must be gone.
    const Case cases[] = {
        {"no blocks file", "rm output.blocks", kCall, 1, "ERROR: cannot open file output.blocks\n", "", true},
        {"no blanks file", "rm output.blanks", kCall, 255, "ERROR: .blanks file could not be opened successfully\n", "",
         true},
        {"earlier placement cannot be removed", "rm out.fp && mkdir -p out.fp/x", kCall, 1, "",
         "tilvane: cannot remove the earlier out.fp\n", true},
        {"no base name", "", "./bin/tilvane.exe -FPrep SeqPair", 2, "", "tilvane: missing -f <base name>\n", false},
        {"unknown option", "", kCall + " -cluster", 2, "", "tilvane: unknown argument -cluster\n", false},
    };
    for (const Case& c : cases) {
        WorkDir dir;
        writeSoundInput(dir);
        // An earlier placement is written first, so each case can show whether the run removed it.
        dir.write("out.fp", "1\nM12 0 0\n");  // left by an earlier run
        if (!c.prepare.empty()) dir.run(c.prepare);
        const WorkDir::Result result = dir.run(c.call);
        EXPECT_EQ(result.status, c.status) << c.what;
        const std::string& out = result.out;
        // The assert guards the substr call below, which throws when its start position lies past
        // the end of stdout.
        ASSERT_GE(out.size(), c.lastOut.size()) << c.what;
        EXPECT_EQ(out.substr(out.size() - c.lastOut.size()), c.lastOut) << c.what;
        EXPECT_EQ(result.err.substr(0, c.firstErr.size()), c.firstErr) << c.what;
        // Cases that reach the files must remove the earlier out.fp even when they fail, and
        // command-line errors must leave it untouched.
        EXPECT_EQ(dir.read("out.fp") == "1\nM12 0 0\n", !c.touchesFiles) << c.what;
        EXPECT_FALSE(dir.exists("out.fp.part")) << c.what;
    }
}

TEST(TilvaneRun, HelpPrintsTheUsage) {
    WorkDir dir;
    const WorkDir::Result result = dir.run("./bin/tilvane.exe -h");
    EXPECT_EQ(result.status, 0);
    // Rfind with position 0 succeeds only at the very start, so this checks that stdout begins
    // with the usage line.
    EXPECT_EQ(result.out.rfind("usage: ./bin/tilvane.exe -f BASE", 0), 0u);
}

// Both packers on the same random blocks: tilvane's placement is legal,
// places more profit, and is the same on a second run.
TEST(TilvaneRun, RandomInputsAgainstBoxlay) {
    for (unsigned seed = 1; seed <= 2; ++seed) {
        const int side = 200 + 50 * static_cast<int>(seed);
        const std::vector<TestBlock> blocks = randomBlocks(seed, 150, side, false);
        WorkDir dir;
        writeInput(dir, blocks, std::to_string(side) + "  " + std::to_string(side) + "\n");

        // Both packers write out.fp in the same directory, so boxlay's placement is read before
        // tilvane's call overwrites it.
        ASSERT_EQ(dir.run("./bin/boxlay.exe -f output -FPrep SeqPair").status, 0);
        const std::vector<PlacementLine> skyline = readPlacement(dir.read("out.fp"));
        ASSERT_EQ(dir.run(kCall).status, 0);
        const std::string placementText = dir.read("out.fp");
        const std::vector<PlacementLine> own = readPlacement(placementText);

        ASSERT_EQ(own.size(), blocks.size()) << "seed " << seed;
        // Every block, placed or not, is listed in input order.
        for (std::size_t k = 0; k < blocks.size(); ++k) EXPECT_EQ(own[k].name, blocks[k].name);
        const std::vector<std::string> found = violations(placedBlocks(blocks, own, side), side, side);
        EXPECT_TRUE(found.empty()) << "seed " << seed << ": " << found.front();
        EXPECT_GT(placedProfit(blocks, own, side), placedProfit(blocks, skyline, side)) << "seed " << seed;

        // A further run must reproduce the placement text byte for byte.
        ASSERT_EQ(dir.run(kCall).status, 0);
        EXPECT_EQ(dir.read("out.fp"), placementText) << "seed " << seed;
    }
}

}  // namespace
