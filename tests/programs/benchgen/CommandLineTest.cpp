/*
 * Runs the benchgen executable in a scratch WorkDir and checks its exit status, standard output,
 * standard error and the files it leaves, reading .blocks and .times back with the benchfiles
 * readers. The tests cover byte-identical output for a fixed seed, the column layouts of both
 * models, the help text, one-line refusals of bad arguments with status 2, and failed writes with
 * status 1 that leave no files behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "WorkDir.h"

namespace {

// Minimal valid argument sets that cases extend with one more option; only the 1d model takes
// --rows. Both end in "--out x", which the failed-write test relies on.
const std::string kBase1d = "--model 1d --cells 10 --rows 2 --capacity 200 --out x";
const std::string kBase2d = "--model 2d --cells 10 --capacity 200 --out x";

WorkDir::Result runGenerator(const WorkDir& dir, const std::string& args) {
    // The executable path is wrapped in single quotes so that a path with spaces stays one word of
    // the command.
    return dir.run(std::string("'") + BENCHGEN_EXE + "' " + args);
}

// A final line without a break is not counted, so an expected count of 1 also requires the
// trailing break.
std::size_t lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

struct Span {
    long long min;
    long long max;
    // Equality and printing let gtest compare whole vectors of spans and show them when a check
    // fails.
    bool operator==(const Span& other) const { return min == other.min && max == other.max; }
};

std::ostream& operator<<(std::ostream& out, const Span& span) { return out << span.min << ".." << span.max; }

// Smallest and largest value of each column.
std::vector<Span> columnSpans(const std::vector<std::vector<long long>>& records) {
    std::vector<Span> spans;
    // at(0) throws on an empty record list, so a file without records fails the test instead of
    // reading out of range.
    for (std::size_t c = 0; c < records.at(0).size(); ++c) {
        Span span{records[0][c], records[0][c]};
        for (const auto& r : records) span = Span{std::min(span.min, r.at(c)), std::max(span.max, r.at(c))};
        spans.push_back(span);
    }
    return spans;
}

}  // namespace

TEST(BenchgenCommandLine, SameSeedGivesTheSameBytes) {
    WorkDir dir;
    const std::string args = "--model 1d --cells 300 --rows 5 --capacity 900 --regions 3 --seed 42 --out ";
    ASSERT_EQ(runGenerator(dir, args + "a").status, 0);
    const std::string blocks = dir.read("a.blocks");
    const std::string times = dir.read("a.times");
    // Running again onto "a" checks that overwriting an existing pair yields the same bytes as the
    // first run.
    ASSERT_EQ(runGenerator(dir, args + "a").status, 0);  // rewriting an existing pair
    ASSERT_EQ(runGenerator(dir, args + "b").status, 0);
    EXPECT_EQ(dir.read("a.blocks"), blocks);
    EXPECT_EQ(dir.read("b.blocks"), blocks);
    EXPECT_EQ(dir.read("b.times"), times);
    // Only the seed differs from the runs above, so both files must change with it.
    ASSERT_EQ(runGenerator(dir, "--model 1d --cells 300 --rows 5 --capacity 900 --regions 3 --seed 43 --out c").status,
              0);
    EXPECT_NE(dir.read("c.blocks"), blocks);
    EXPECT_NE(dir.read("c.times"), times);
}

TEST(BenchgenCommandLine, WritesTheRowLayout) {
    WorkDir dir;
    const auto run =
        runGenerator(dir,
                     "--model 1d --cells 200 --rows 3 --capacity 500 --regions 4 --seed 7 --width 36 --length 25:45 "
                     "--blank 2:6 --vsb 10:20 --cp 1:2 --max-times 50 --absent 30 --out r");
    ASSERT_EQ(run.status, 0) << run.err;
    // A successful run prints exactly one line and nothing on standard error.
    EXPECT_EQ(lineCount(run.out), 1u);
    EXPECT_EQ(run.err, "");

    benchfiles::Blocks blocks;
    ASSERT_EQ(benchfiles::readBlocks(dir.read("r.blocks"), true, blocks), "");
    EXPECT_EQ(blocks.cells, 200);
    EXPECT_EQ(blocks.rows, 3);
    EXPECT_EQ(blocks.capacity, 500);
    // length, width, left blank, right blank, shots on the stencil, shots without
    EXPECT_EQ(columnSpans(blocks.records), (std::vector<Span>{{25, 45}, {36, 36}, {2, 6}, {2, 6}, {1, 2}, {10, 20}}));

    benchfiles::Times times;
    ASSERT_EQ(benchfiles::readTimes(dir.read("r.times"), times), "");
    EXPECT_EQ(times.cells, 200);
    EXPECT_EQ(times.regions, 4);
    // Each column of the counts is one region: with --absent some cell must have zero there, and
    // the largest count stays within --max-times 50.
    for (const Span& region : columnSpans(times.counts)) {
        EXPECT_EQ(region.min, 0);  // absent from the region
        EXPECT_GT(region.max, 10);
        EXPECT_LE(region.max, 50);
    }
}

TEST(BenchgenCommandLine, WritesThe2DLayoutWithShotsWithoutTheStencilFirst) {
    WorkDir dir;
    const auto run = runGenerator(
        dir, "--model 2d --cells 150 --capacity 300 --regions 2 --size 20:30 --blank 3:4 --vsb 40:50 --cp 2:3 --out p");
    ASSERT_EQ(run.status, 0) << run.err;

    benchfiles::Blocks blocks;
    ASSERT_EQ(benchfiles::readBlocks(dir.read("p.blocks"), false, blocks), "");
    EXPECT_EQ(blocks.cells, 150);
    EXPECT_EQ(blocks.capacity, 300);
    // width, length, horizontal blank, vertical blank, shots without the stencil, shots on
    EXPECT_EQ(columnSpans(blocks.records), (std::vector<Span>{{20, 30}, {20, 30}, {3, 4}, {3, 4}, {40, 50}, {2, 3}}));

    benchfiles::Times times;
    ASSERT_EQ(benchfiles::readTimes(dir.read("p.times"), times), "");
    EXPECT_EQ(times.cells, 150);
    EXPECT_EQ(times.regions, 2);
}

TEST(BenchgenCommandLine, HelpShowsTheOptions) {
    WorkDir dir;
    const auto run = runGenerator(dir, "--help");
    EXPECT_EQ(run.status, 0);
    // A plain substring search, so "--hot" would also be found inside "--hot-factor"; only the
    // presence of each name is checked.
    for (const char* option : {"--model", "--cells", "--capacity", "--rows", "--out", "--regions", "--seed", "--width",
                               "--length", "--size", "--blank", "--vsb", "--cp", "--max-times", "--absent", "--hot",
                               "--hot-factor", "--hot-region", "--region-skew"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

TEST(BenchgenCommandLine, RefusesBadArgumentsWithOneLineAndStatusTwo) {
    struct Case {
        std::string args;
        std::string message;
    };
    // Each message is matched as a substring of the error line, so only its distinctive part is
    // listed.
    const std::vector<Case> cases = {
        {"", "missing option --model"},
        {"--model 1d --cells 10 --rows 2 --out x", "missing option --capacity"},
        {"--model 1d --cells 10 --capacity 200 --out x", "missing option --rows"},
        {"--model 3d --cells 10 --capacity 200 --out x", "bad value '3d' for --model"},
        {"--model 1d --cells 0 --rows 2 --capacity 200 --out x", "bad value '0' for --cells"},
        {"--model 1d --cells 12x --rows 2 --capacity 200 --out x", "bad value '12x' for --cells"},
        {kBase1d + " --seed -1", "bad value '-1' for --seed"},
        {kBase1d + " --seed 4294967296", "bad value '4294967296' for --seed"},
        {kBase1d + " --absent 101", "bad value '101' for --absent"},
        {kBase1d + " --blank 5:3", "bad value '5:3' for --blank"},
        {kBase1d + " --vsb 5:", "bad value '5:' for --vsb"},
        {"--model 1d --cells 10 --rows 2 --capacity 200 --out dir/", "bad value 'dir/' for --out"},
        {kBase1d + " --regions", "--regions: 1 required R missing"},
        {kBase1d + " --frobnicate 1", "The following arguments were not expected: 1 --frobnicate"},
        {kBase1d + " --cells 11", "option --cells given twice"},
        {kBase2d + " --rows 3", "option --rows applies to the 1d model only"},
        {kBase2d + " --length 30:40", "option --length applies to the 1d model only"},
        {kBase1d + " --size 30:40", "option --size applies to the 2d model only"},
        {kBase1d + " --blank 1:15", "two blanks of up to 15 need characters larger than 30"},
        {"--model 1d --cells 10 --rows 2 --capacity 45 --out x", "characters up to 50 do not fit"},
        {kBase2d + " --size 20:300", "characters up to 300 do not fit"},
        {kBase1d + " --cp 5 --vsb 5:60", "shots on the stencil (--cp up to 5) must stay below"},
        {"--model 1d --cells 1000000 --rows 2 --capacity 200 --max-times 100000 --out x", "32-bit range"},
        {"--model 2d --cells 10 --capacity 50000 --out x", "32-bit range"},
        {kBase1d + " --hot 11", "--hot 11 exceeds --cells 10"},
        {kBase1d + " --hot-region 2", "--hot-region 2 exceeds --regions 1"},
        {kBase1d + " --hot-factor 0", "bad value '0' for --hot-factor"},
        {kBase1d + " --hot 10 --hot-factor 1000 --max-times 1000000", "32-bit range"},
        // The guard's own product would pass 64 bits.
        {"--model 1d --cells 1000000 --rows 2 --capacity 200 --max-times 1000000 --region-skew 1000 --vsb 1000000 "
         "--out x",
         "region shot counts could exceed the 32-bit range"},
        {"--model 1d --cells 10 --rows 3000 --capacity 200 --width 1000000 --out x",
         "--rows times --width exceeds the 32-bit range"},
    };
    WorkDir dir;
    // The directory listing is taken once and compared after every case, so no refused run may
    // create any file.
    const std::vector<std::string> before = dir.entries();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto run = runGenerator(dir, c.args);
        // Argument errors exit with 2, which distinguishes them from the write failures below,
        // which exit with 1.
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(lineCount(run.err), 1u) << run.err;
        // rfind from position 0 is a prefix test: the line must begin with the program's error
        // tag.
        EXPECT_EQ(run.err.rfind("benchgen: error: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(dir.entries(), before);
    }
}

TEST(BenchgenCommandLine, AFailedWriteLeavesNoFiles) {
    WorkDir dir;
    const std::vector<std::string> before = dir.entries();
    // Dropping the final "x" of kBase1d and appending "missing/x" points the output into a
    // directory that does not exist.
    auto run = runGenerator(dir, kBase1d.substr(0, kBase1d.size() - 1) + "missing/x");
    EXPECT_EQ(run.status, 1);
    // The message names both files of the pair, with a single line break at the end.
    EXPECT_EQ(run.err, "benchgen: error: cannot write missing/x.blocks and missing/x.times\n");
    EXPECT_EQ(dir.entries(), before);

    // The times file cannot replace a directory: the new blocks file must not
    // stay behind without it.
    ASSERT_EQ(dir.run("mkdir x.times").status, 0);
    // A directory named x.times blocks only the second file of the pair; the checks then require
    // that the blocks file and any .tmp files are gone as well.
    run = runGenerator(dir, kBase1d);
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(dir.exists("x.blocks"));
    EXPECT_FALSE(dir.exists("x.blocks.tmp"));
    EXPECT_FALSE(dir.exists("x.times.tmp"));
}
