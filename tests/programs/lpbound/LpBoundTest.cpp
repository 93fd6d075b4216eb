#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "HardPlaneBench.h"
#include "WorkDir.h"

namespace {

// One row of capacity 60, one region. Character 0 (length 40, blanks 5)
// saves 3 shots on each of its 10 occurrences, character 1 (length 30,
// blanks 8) 2 on each of its 5; with an empty stencil the region has 55
// shots. Only one of them fits a real row (35 + 22 + 8 > 60), so the best
// stencil has 25 shots. The relaxation counts 35 for character 0 and 22 for
// character 1 (their lengths less the blank levels both sides share) in a
// room of 60 - 5 (the smallest blank, which a used row always loses): all of
// character 0 and 20/22 of character 1, T = 55 - 30 - 10 * 20/22. The
// pattern bound keeps the row whole: 25. With two characters the exact
// optimum is known too.
const char* const kBlocks = "NUM_CELLS : 2\nNUM_ROW : 1\nNUM_CAPACITY : 60\n40 40 5 5 1 4\n30 40 8 8 1 3\n";
const char* const kTimes = "NUM_CELLS : 2\nNUM_CP : 1\n10\n5\n";

double valueAfter(const std::string& out, const std::string& label) {
    const size_t at = out.find(label);
    return at == std::string::npos ? -1.0 : std::atof(out.c_str() + at + label.size());
}

TEST(LpBound, RowBoundUsesTheSharedBlankLevels) {
    WorkDir dir;
    dir.write("b.blocks", kBlocks);
    dir.write("b.times", kTimes);
    const std::vector<std::string> before = dir.entries();
    const WorkDir::Result r = dir.run("./bin/lpbound --bench b");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NEAR(valueAfter(r.out, "relaxation optimum (rows, real blanks) : "), 25.0 - 200.0 / 22.0, 1e-4);
    EXPECT_NEAR(valueAfter(r.out, "pattern bound (whole rows) : "), 25.0, 1e-4);
    EXPECT_NE(r.out.find("exact optimum (few characters) : 25\n"), std::string::npos) << r.out;
    const std::string last = "lower bound on system shots : 25\n";
    EXPECT_EQ(r.out.substr(r.out.size() - last.size()), last) << r.out;
    EXPECT_EQ(dir.entries(), before);  // solved in-process, no working files
}

// The same stencil with ten times the shots and 2.2e7 times the repetitions:
// the relaxation's optimum grows as much, to 3.5e9, beyond 2^31, and so does
// the exact optimum that is the bound, to 5.5e9.
TEST(LpBound, RowBoundBeyond32Bits) {
    WorkDir dir;
    dir.write("b.blocks", "NUM_CELLS : 2\nNUM_ROW : 1\nNUM_CAPACITY : 60\n40 40 5 5 10 40\n30 40 8 8 10 30\n");
    dir.write("b.times", "NUM_CELLS : 2\nNUM_CP : 1\n220000000\n110000000\n");
    const WorkDir::Result r = dir.run("./bin/lpbound --bench b");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NEAR(valueAfter(r.out, "relaxation optimum (rows, real blanks) : "), 3.5e9, 10.0) << r.out;
    EXPECT_NE(r.out.find("lower bound on system shots : 5500000000\n"), std::string::npos) << r.out;
}

// The relaxation with whole characters on shipped row benchmarks, against
// its optima found by a separate model of it and checked point by point:
// Cbc's search proves each within its node count. Counted in shots divided
// by the busiest region's (1.5e6 on 1D_1000_1) Cbc's search had claimed
// 70105 and 228520, above those optima.
TEST(LpBound, RowBoundWithWholeCharacters) {
    struct Case {
        const char* bench;
        double optimum;
    };
    // The first ones, where Cbc had claimed too much; the others take a
    // few seconds each in the sanitized build.
    const Case cases[] = {{"1D_1000_1", 70094},
                          {"1D_hot_1000_1", 228515},
                          {"uart_i2c_usb_top_rows", 3101},
                          {"aes_cipher_top_rows", 6750},
                          {"1D_60", 4419}};
#ifdef LPBOUND_SANITIZED
    const std::size_t count = 2;
#else
    const std::size_t count = std::size(cases);
#endif
    WorkDir dir;
    for (const Case& c : std::vector<Case>(cases, cases + count)) {
        const WorkDir::Result r = dir.run(std::string("./bin/lpbound --bench benchmark/") + c.bench);
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_NEAR(valueAfter(r.out, "relaxation with whole characters : "), c.optimum, 1e-4) << c.bench;
        EXPECT_GE(valueAfter(r.out, "lower bound on system shots : "), c.optimum) << c.bench;
    }
}

// The form is read as the planner reads it, not from the second line: a
// comment first still gives the row bound; a negative repetition count is
// refused with the record error.
TEST(LpBound, ReadsTheFormAndCountsAsThePlanner) {
    WorkDir dir;
    dir.write("b.blocks", std::string("# two characters\n") + kBlocks);
    dir.write("b.times", kTimes);
    const WorkDir::Result r = dir.run("./bin/lpbound --bench b");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("(rows, real blanks)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("lower bound on system shots : 25\n"), std::string::npos) << r.out;
    dir.write("b.times", "NUM_CELLS : 2\nNUM_CP : 1\n10\n-5\n");
    const WorkDir::Result negative = dir.run("./bin/lpbound --bench b");
    EXPECT_EQ(negative.status, 255);
    EXPECT_EQ(negative.out, "ERROR| can NOT read record 1 of file: b.times\n");
}

// A 2D benchmark goes to the area bound; the last line keeps its form. The
// second fixture is that of the 2D strategy 5 test TakesCharactersByValuePerArea
// (a blocks record: width, length, blanks, shots without and with): the
// relaxation's 525 takes half a character, the 0/1 choice gives 530.
TEST(LpBound, TwoDimensionalBenchmarksGetTheAreaBound) {
    struct Case {
        const char* blocks;
        const char* times;
        const char* last;
    };
    const Case cases[] = {
        {"NUM_CELLS : 1\nNUM_CAPACITY : 100\n40 40 2 2 30 1\n", "NUM_CELLS : 1\nNUM_CP : 1\n10\n",
         "lower bound on system shots : 10\n"},
        {"NUM_CELLS : 3\nNUM_CAPACITY : 10\n5 10 0 0 3 1\n10 10 0 0 2 1\n5 11 0 0 50 1\n",
         "NUM_CELLS : 3\nNUM_CP : 1\n10\n10\n10\n", "lower bound on system shots : 530\n"},
    };
    WorkDir dir;
    for (const Case& c : cases) {
        dir.write("b.blocks", c.blocks);
        dir.write("b.times", c.times);
        const WorkDir::Result r = dir.run("./bin/lpbound --bench b");
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("(2D area)"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.last), std::string::npos) << r.out;
    }
}

// Where the exact 2D search does not finish, the bound it shows is printed
// and taken when higher than the relaxation's: 16 characters of 41 to 70
// with blanks up to 20 on a side of 150 (benchgen, seed 2), where the
// relaxation gives 455 and a stencil of 879 shots is known.
TEST(LpBound, TwoDimensionalSearchThatDoesNotFinishStillBounds) {
    WorkDir dir;
    ASSERT_EQ(writeHardPlaneBench(16, 150, {41, 70}, {0, 20}, 2, dir.file("b")), "");
    const WorkDir::Result r = dir.run("./bin/lpbound --bench b");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_LT(valueAfter(r.out, "relaxation optimum (2D area) : "), 456) << r.out;
    const double search = valueAfter(r.out, "bound of the unfinished exact search : ");
    EXPECT_GT(search, 455) << r.out;
    EXPECT_LE(search, 879) << r.out;
    EXPECT_EQ(valueAfter(r.out, "lower bound on system shots : "), search) << r.out;
    EXPECT_EQ(r.out.find("exact optimum"), std::string::npos) << r.out;
}

// A 2D benchmark is read as the planner reads it: its messages and status.
TEST(LpBound, TwoDimensionalBenchmarksAreReadByThePlanner) {
    WorkDir dir;
    dir.write("c.blocks", "NUM_CELLS : 3\nNUM_CAPACITY : 10\n5 10 0 0 3 1\n10 10 0 0 2 1\n5 11 0 0 50 1\n");
    const WorkDir::Result missing = dir.run("./bin/lpbound --bench c");
    EXPECT_EQ(missing.status, 255);
    EXPECT_EQ(missing.out, "ERROR| can NOT open file: c.times\n");
    dir.write("d.blocks", "NUM_CELLS : 1\nNUM_CAPACITY : 10\n0 10 0 0 3 1\n");
    dir.write("d.times", "NUM_CELLS : 1\nNUM_CP : 1\n10\n");
    const WorkDir::Result unsound = dir.run("./bin/lpbound --bench d");
    EXPECT_EQ(unsound.status, 255);
    EXPECT_NE(unsound.out.find("ERROR| "), std::string::npos) << unsound.out;
}

TEST(LpBound, ReportsBadInput) {
    WorkDir dir;
    const WorkDir::Result missing = dir.run("./bin/lpbound --bench nothere");
    EXPECT_EQ(missing.status, 255);
    EXPECT_EQ(missing.out, "ERROR| can NOT open file: nothere.blocks\n");
}

// --bench in any place, and the prefix alone as older revisions take it
// (bench/compare.sh runs the same command lines on both); a missing or
// unknown word is a usage line and status 2.
TEST(LpBound, ReadsItsCommandLine) {
    WorkDir dir;
    dir.write("b.blocks", kBlocks);
    dir.write("b.times", kTimes);
    const WorkDir::Result bound = dir.run("./bin/lpbound --bench b");
    EXPECT_EQ(bound.status, 0);
    EXPECT_NE(bound.out.find("lower bound on system shots : 25\n"), std::string::npos) << bound.out;
    EXPECT_EQ(dir.run("./bin/lpbound b").out, bound.out);
    for (const char* words : {"", "--bench", "--bench b --exact", "--bench b more"}) {
        SCOPED_TRACE(words);
        EXPECT_TRUE(isCommandLineError(dir.run(std::string("./bin/lpbound ") + words), "lpbound"));
    }
    const WorkDir::Result help = dir.run("./bin/lpbound --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--bench PREFIX"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("Positionals"), std::string::npos) << help.out;  // listed once, as options
}

}  // namespace
