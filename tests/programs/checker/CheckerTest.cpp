/*
 * End-to-end tests of the stencilcheck program. SetUp writes small benchmark pairs (.blocks and
 * .times) into a WorkDir under short prefixes. Each test then writes plan.txt, runs
 * ./bin/stencilcheck on a prefix and the plan, and checks the exit status and the output. The
 * cases show status 0 for a legal plan, 1 for a readable plan that breaks a rule, and 2 for
 * unreadable input or a bad command line. kCases holds the bulk of the plans, judged by one loop;
 * the other tests check the output format, the cap on shown violations, refused benchmark records,
 * read errors and command line parsing.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "WorkDir.h"

namespace {

// Rows: 4 characters (length width lblank rblank cp vsb), 2 rows of capacity 100.
const char* const kRowBlocks =
    "NUM_CELLS : 4\nNUM_ROW : 2\nNUM_CAPACITY : 100\n"
    "40 10 4 6 1 10\n30 10 5 3 1 8\n20 10 2 2 1 5\n50 10 0 0 1 20\n";
// Empty stencil: region 0 has 49 shots, region 1 has 50.
const char* const kRowTimes = "NUM_CELLS : 4\nNUM_CP : 2\n2 1\n3 0\n1 4\n0 1\n";

// 2D: 3 characters (width length hblank vblank vsb cp), side 100.
const char* const kAreaBlocks = "NUM_CELLS, 3\nNUM_CAPACITY, 100\n40 40 5 5 10 1\n40 40 3 3 8 1\n20 30 2 6 6 1\n";
// Empty stencil: 46 shots.
const char* const kAreaTimes = "NUM_CELLS : 3\nNUM_CP : 1\n2\n1\n3\n";

// count is the announced character count, kept apart from the lines so that a mismatch can be
// tested; capacity defaults to the benchmark's 100.
std::string rowPlan(const std::string& shots, const std::string& lines, int count, int capacity = 100) {
    return "# torvel stencil plan\ntype 1\nbenchmark r\nstrategy 4\nrows 2\ncapacity " + std::to_string(capacity) +
           "\nregions 2\n" + shots + "characters " + std::to_string(count) +
           "\n# id row x y length width blank1 blank2\n" + lines;
}

// 2D plans give a side instead of rows and capacity, and their character lines use -1 in the row
// column.
std::string areaPlan(const std::string& shots, const std::string& lines, int count) {
    return "# torvel stencil plan\ntype 2\nbenchmark a\nstrategy 4\nside 100\nregions 1\n" + shots + "characters " +
           std::to_string(count) + "\n" + lines;
}

// Character 0 at x 0 and 1 sharing exactly the smaller blank (min(6, 5)) in
// row 0; character 2 alone in row 1.
const std::string kRowShots = "region_shots 6 25\nsystem_shots 25\n";
// A placed character costs its cp (1) per repetition and an unplaced one its vsb. So region 0 is
// 2+3+1+0·20 = 6 and region 1 is 1+0+4+1·20 = 25; system shots are the larger value. With an empty
// stencil the same sums give 2·10+3·8+1·5 = 49 and 1·10+4·5+1·20 = 50.
const std::string kRow0 = "0 0 0 0 40 10 4 6\n";
// Character 1 starts at 35, inside character 0's [0,40) by 5 = min(6, 5); at x 34 the overlap of 6
// exceeds that and is reported.
const std::string kRow1 = "1 0 35 0 30 10 5 3\n";
// y 10 is row 1 times the row height, 10, the first character's width.
const std::string kRow2 = "2 1 0 10 20 10 2 2\n";

// Character 1 touches 0 through the smaller horizontal blank (3); 2 sits on
// 0 sharing the smaller vertical blank (5).
const std::string kAreaShots = "region_shots 6\nsystem_shots 6\n";
// With all three characters placed, the region costs 2+1+3 = 6 shots; the empty stencil costs
// 2·10+1·8+3·6 = 46.
const std::string kArea0 = "0 -1 0 0 40 40 5 5\n";
// Starting at x 37 against character 0's 40 gives an overlap of 3; at x 36 the overlap of 4
// exceeds the shared blank.
const std::string kArea1 = "1 -1 37 0 40 40 3 3\n";
// At y 35, character 2 overlaps character 0's height of 40 by 5 = min(5, 6); at y 34 the overlap
// is 6.
const std::string kArea2 = "2 -1 0 35 30 20 2 6\n";

// Row benchmark whose character 1 is wider than the rows (the first character's width).
const char* const kTallBlocks = "NUM_CELLS : 2\nNUM_ROW : 2\nNUM_CAPACITY : 100\n40 10 4 6 1 10\n30 12 5 3 1 8\n";
// With only character 1 placed, region shots are 1·10 for character 0 plus 1·1 for character 1,
// which is 11.
const char* const kTallTimes = "NUM_CELLS : 2\nNUM_CP : 1\n1\n1\n";
// Three characters whose region shots pass the 64-bit range.
const char* const kBigBlocks =
    "NUM_CELLS : 3\nNUM_ROW : 2\nNUM_CAPACITY : 100\n"
    "40 10 4 6 1 2147483647\n40 10 4 6 1 2147483647\n40 10 4 6 1 2147483647\n";
// Each product is (2^31−1)^2 ≈ 4.61e18. Two such products still fit in 64 bits, but three exceed
// the range, and the case expects 9223372036854775807, so the recomputed sum is held at the 64-bit
// maximum.
const char* const kBigTimes = "NUM_CELLS : 3\nNUM_CP : 1\n2147483647\n2147483647\n2147483647\n";
// Region totals beyond 2^31: 3 000 000 000 and 2 500 000 000 shots with an
// empty stencil; with character 0 on it, 3 000 000 and 2 500 000 000.
const char* const kWideBlocks = "NUM_CELLS : 2\nNUM_ROW : 1\nNUM_CAPACITY : 100\n40 10 0 0 1 1000\n40 10 0 0 1 1000\n";
const char* const kWideTimes = "NUM_CELLS : 2\nNUM_CP : 2\n3000000 0\n0 2500000\n";
// One row, so the wide plans place character 0 in row 0.
const std::string kWideHeader = "rows 1\ncapacity 100\nregions 2\n";
// No character, and a region count nothing backs.
const char* const kNoCellsBlocks = "NUM_CELLS : 0\nNUM_ROW : 2\nNUM_CAPACITY : 100\n";
// There are no cells, so the 2147483647 regions of NUM_CP are checked only against the plan's
// count of 2.
const char* const kNoCellsTimes = "NUM_CELLS : 0\nNUM_CP : 2147483647\n";

// A plan of the given type with the given stencil and shot lines and characters.
std::string planOf(int type, const std::string& header, const std::string& lines = "", int count = 0) {
    // planOf writes no "# torvel stencil plan" line, and legal cases built with it pass, so that
    // first line is not required.
    return "type " + std::to_string(type) + "\nbenchmark b\nstrategy 4\n" + header + "characters " +
           std::to_string(count) + "\n" + lines;
}

// One row of the table judged by JudgesEveryPlanOfTheTable.
struct Case {
    const char* name;
    const char* bench;  // benchmark prefix: "r" rows, "a" 2D, or one of kMoreBenchmarks
    std::string plan;
    int status;
    const char* expected;  // a substring of the output
};

// The plans are judged in order. 9223372036854775808 is 2^63 and 4294967298 is 2^32+2, so neither
// parses and both give status 2; a 32-bit wrap would have turned the latter into 2, matching the
// two region_shots values. The overlap case near the int limit expects an end of 2147483660, past
// INT_MAX, printed exactly.
const std::vector<Case> kCases = {
    {"row plan sharing the exact blank", "r", rowPlan(kRowShots, kRow0 + kRow1 + kRow2, 3), 0,
     "legal: 3 characters, system shots 25"},
    {"empty row plan", "r", rowPlan("region_shots 49 50\nsystem_shots 50\n", "", 0), 0,
     "legal: 0 characters, system shots 50"},
    {"row overlap beyond the shared blank", "r", rowPlan(kRowShots, kRow0 + "1 0 34 0 30 10 5 3\n" + kRow2, 3), 1,
     "overlap: row 0: id 0 [0,40) and id 1 [34,64) overlap by 6, shared blank is 5"},
    {"row past capacity", "r", rowPlan(kRowShots, kRow0 + kRow1 + "2 1 81 10 20 10 2 2\n", 3), 1,
     "capacity: id 2 in row 1 ends at 101, capacity 100"},
    {"row index out of range", "r", rowPlan(kRowShots, kRow0 + kRow1 + "2 2 0 20 20 10 2 2\n", 3), 1,
     "row: id 2 in row 2, stencil rows are 0..1"},
    {"duplicate id", "r", rowPlan(kRowShots, kRow0 + kRow1 + kRow2 + "2 1 50 10 20 10 2 2\n", 4), 1, "duplicate id 2"},
    {"unknown id", "r", rowPlan(kRowShots, kRow0 + kRow1 + kRow2 + "7 1 50 10 20 10 2 2\n", 4), 1,
     "unknown id 7: benchmark has 4 characters"},
    {"wrong region shots", "r", rowPlan("region_shots 6 24\nsystem_shots 25\n", kRow0 + kRow1 + kRow2, 3), 1,
     "shots: region 1 has 24 in the plan, 25 recomputed"},
    {"wrong system shots", "r", rowPlan("region_shots 6 25\nsystem_shots 6\n", kRow0 + kRow1 + kRow2, 3), 1,
     "shots: system_shots is 6 in the plan, 25 recomputed"},
    {"blanks differ from the benchmark", "r", rowPlan(kRowShots, "0 0 0 0 40 10 4 7\n" + kRow1 + kRow2, 3), 1,
     "size: id 0 has length/width/blanks 40 10 4 7 in the plan, 40 10 4 6 in the benchmark"},
    {"capacity differs from the benchmark", "r", rowPlan(kRowShots, kRow0 + kRow1 + kRow2, 3, 120), 1,
     "stencil: plan has capacity 120, benchmark 100"},
    {"2D pairs touching through their blanks", "a", areaPlan(kAreaShots, kArea0 + kArea1 + kArea2, 3), 0,
     "legal: 3 characters, system shots 6"},
    {"2D overlap", "a", areaPlan(kAreaShots, kArea0 + "1 -1 36 0 40 40 3 3\n" + kArea2, 3), 1,
     "overlap: id 0 at (0,0) and id 1 at (36,0) overlap by 4 along x (shared blank 3) and 40 along y"},
    {"2D vertical overlap beyond the blank", "a", areaPlan(kAreaShots, kArea0 + kArea1 + "2 -1 0 34 30 20 2 6\n", 3), 1,
     "overlap: id 0 at (0,0) and id 2 at (0,34) overlap by 40 along x (shared blank 2) and 6 along y"},
    {"2D outside the stencil", "a", areaPlan(kAreaShots, kArea0 + kArea1 + "2 -1 0 81 30 20 2 6\n", 3), 1,
     "outside: id 2 at (0,81) of size 30x20 leaves the stencil of side 100"},
    {"2D wrong shots", "a", areaPlan("region_shots 7\nsystem_shots 7\n", kArea0 + kArea1 + kArea2, 3), 1,
     "shots: region 0 has 7 in the plan, 6 recomputed"},
    {"character count differs from the lines", "r", rowPlan(kRowShots, kRow0 + kRow1, 3), 2,
     "2 character lines, 3 announced"},
    {"character line not numeric", "r", rowPlan(kRowShots, kRow0 + kRow1 + "2 1 x 10 20 10 2 2\n", 3), 2,
     "a character line needs 8 integers"},
    {"region count differs from region_shots", "r", rowPlan("region_shots 6\nsystem_shots 25\n", "", 0), 2,
     "region_shots has 1 values, regions is 2"},
    {"2D plan of a row benchmark", "r", planOf(2, "side 100\nregions 2\nregion_shots 49 50\nsystem_shots 50\n"), 1,
     "type: plan has type 2 (2D), benchmark is of type 1 (rows)"},
    {"row plan of a 2D benchmark", "a",
     planOf(1, "rows 2\ncapacity 100\nregions 1\nregion_shots 46\nsystem_shots 46\n"), 1,
     "type: plan has type 1 (rows), benchmark is of type 2 (2D)"},
    {"row count nothing backs", "r",
     planOf(1, "rows 2000000000\ncapacity 100\nregions 2\nregion_shots 49 50\nsystem_shots 50\n"), 1,
     "stencil: plan has 2000000000 rows, benchmark 2"},
    {"region count nothing backs", "nocells", rowPlan("region_shots 0 0\nsystem_shots 0\n", "", 0), 1,
     "shots: plan has 2 regions, benchmark 2147483647"},
    {"region shots beyond 64 bits", "big",
     planOf(1, "rows 2\ncapacity 100\nregions 1\nregion_shots 0\nsystem_shots 0\n"), 1,
     "shots: region 0 has 0 in the plan, 9223372036854775807 recomputed"},
    {"region shots beyond 32 bits", "wide",
     planOf(1, kWideHeader + "region_shots 3000000 2500000000\nsystem_shots 2500000000\n", "0 0 0 0 40 10 0 0\n", 1), 0,
     "legal: 1 characters, system shots 2500000000"},
    {"region shots held at the 32-bit limit", "wide",
     planOf(1, kWideHeader + "region_shots 3000000 2147483647\nsystem_shots 2147483647\n", "0 0 0 0 40 10 0 0\n", 1), 1,
     "shots: region 1 has 2147483647 in the plan, 2500000000 recomputed"},
    {"system shots beyond 64 bits", "wide",
     planOf(1, kWideHeader + "region_shots 3000000 2500000000\nsystem_shots 9223372036854775808\n"), 2,
     "header \"system_shots\" needs integer values"},
    {"region count beyond 32 bits", "wide",
     planOf(1, "rows 1\ncapacity 100\nregions 4294967298\nregion_shots 0 0\nsystem_shots 0\n"), 2,
     "header \"regions\" needs integer values"},
    {"row overlap near the int limit", "r",
     rowPlan(kRowShots, "0 0 2147483620 0 40 10 4 6\n1 0 2147483630 0 30 10 5 3\n", 2), 1,
     "overlap: row 0: id 0 [2147483620,2147483660) and id 1 [2147483630,2147483660) overlap by 30, shared blank is 5"},
    {"character taller than the rows", "tall",
     planOf(1, "rows 2\ncapacity 100\nregions 1\nregion_shots 11\nsystem_shots 11\n", "1 0 0 0 30 12 5 3\n", 1), 1,
     "height: id 1 of width 12 in row 0, row height 10"},
    // Rows are as high as the first character's width, whatever the width of
    // the character in them.
    {"y of a narrower character", "narrow",
     planOf(1, "rows 2\ncapacity 100\nregions 1\nregion_shots 1\nsystem_shots 1\n", "1 1 0 40 30 20 5 3\n", 1), 0,
     "legal: 1 characters"},
    {"y from the character's own width", "narrow",
     planOf(1, "rows 2\ncapacity 100\nregions 1\nregion_shots 1\nsystem_shots 1\n", "1 1 0 20 30 20 5 3\n", 1), 1,
     "position: id 1 in row 1 has y 20, expected 40"},
    // Characters 0 and 1 fill their length with blanks: at one x, the order
    // of the lines is the order in the row.
    {"tie in row order", "ties",
     planOf(1, "rows 1\ncapacity 100\nregions 1\nregion_shots 2\nsystem_shots 2\n",
            "1 0 0 0 40 10 40 40\n0 0 0 0 40 10 40 30\n", 2),
     0, "legal: 2 characters"},
    {"tie in the other order", "ties",
     planOf(1, "rows 1\ncapacity 100\nregions 1\nregion_shots 2\nsystem_shots 2\n",
            "0 0 0 0 40 10 40 30\n1 0 0 0 40 10 40 40\n", 2),
     1, "overlap: row 0: id 0 [0,40) and id 1 [0,40) overlap by 40, shared blank is 30"},
    // Lines out of x order are read along x, as plans of id order were.
    {"row listed against x", "ties",
     planOf(1, "rows 1\ncapacity 100\nregions 1\nregion_shots 2\nsystem_shots 2\n",
            "1 0 50 0 40 10 40 40\n0 0 0 0 40 10 40 30\n", 2),
     0, "legal: 2 characters"},
    {"row listed against x with an overlap", "ties",
     planOf(1, "rows 1\ncapacity 100\nregions 1\nregion_shots 2\nsystem_shots 2\n",
            "1 0 5 0 40 10 40 40\n0 0 0 0 40 10 40 30\n", 2),
     1, "overlap: row 0: id 0 [0,40) and id 1 [5,45) overlap by 35, shared blank is 30"},
    {"unknown problem type", "r",
     "type 3\nbenchmark r\nstrategy 1\nregions 0\nregion_shots\nsystem_shots 0\n"
     "characters 0\n",
     2, "type must be 1 or 2"},
};

// gtest builds a new fixture, and so a new dir_, for each test.
class StencilCheck : public testing::Test {
protected:
    void SetUp() override {
        dir_.write("r.blocks", kRowBlocks);
        dir_.write("r.times", kRowTimes);
        dir_.write("a.blocks", kAreaBlocks);
        dir_.write("a.times", kAreaTimes);
        dir_.write("tall.blocks", kTallBlocks);
        dir_.write("tall.times", kTallTimes);
        dir_.write("big.blocks", kBigBlocks);
        dir_.write("big.times", kBigTimes);
        dir_.write("wide.blocks", kWideBlocks);
        dir_.write("wide.times", kWideTimes);
        dir_.write("nocells.blocks", kNoCellsBlocks);
        dir_.write("nocells.times", kNoCellsTimes);
        // The first character's width of 40 sets the row height, so character 1 (width 20) belongs
        // at y 40 in row 1. Repetitions of 0 and 1 make the region shots 1 when only character 1
        // is placed.
        dir_.write("narrow.blocks", "NUM_CELLS : 2\nNUM_ROW : 2\nNUM_CAPACITY : 100\n40 40 4 6 1 10\n30 20 5 3 1 8\n");
        dir_.write("narrow.times", "NUM_CELLS : 2\nNUM_CP : 1\n0\n1\n");
        // Both characters have length 40, with blanks 40/30 and 40/40. At one x, character 1 left
        // of 0 shares min(40, 40) = 40, which covers the overlap of 40, while 0 left of 1 shares
        // only min(30, 40) = 30.
        dir_.write("ties.blocks", "NUM_CELLS : 2\nNUM_ROW : 1\nNUM_CAPACITY : 100\n40 10 40 30 1 9\n40 10 40 40 1 9\n");
        dir_.write("ties.times", "NUM_CELLS : 2\nNUM_CP : 1\n1\n1\n");
    }
    WorkDir dir_;
};

// Every case, those with status 2 included, is expected to write nothing to stderr; messages go to
// stdout.
TEST_F(StencilCheck, JudgesEveryPlanOfTheTable) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        dir_.write("plan.txt", c.plan);
        const WorkDir::Result r = dir_.run(std::string("./bin/stencilcheck --bench ") + c.bench + " --plan plan.txt");
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, c.status) << r.out;
        // expected only needs to appear somewhere in the output.
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
    }
}

TEST_F(StencilCheck, PrintsOneLinePerViolation) {
    // Region shots are right, but character 1 at x 30 overlaps character 0 by 10 > 5, character 2
    // at x 90 ends at 110, and system_shots 9 differs from the recomputed 25.
    dir_.write("plan.txt", rowPlan("region_shots 6 25\nsystem_shots 9\n",
                                   kRow0 + "1 0 30 0 30 10 5 3\n" + "2 1 90 10 20 10 2 2\n", 3));
    const WorkDir::Result r = dir_.run("./bin/stencilcheck --bench r --plan plan.txt");
    EXPECT_EQ(r.status, 1);
    // The whole output is fixed: capacity, then overlap, then shots, then the summary with the
    // violation count.
    EXPECT_EQ(r.out,
              "capacity: id 2 in row 1 ends at 110, capacity 100\n"
              "overlap: row 0: id 0 [0,40) and id 1 [30,60) overlap by 10, shared blank is 5\n"
              "shots: system_shots is 9 in the plan, 25 recomputed\n"
              "illegal: 3 violation(s)\n");
}

TEST_F(StencilCheck, ShowsTwentyOfEachKindAndCountsAll) {
    // 30 copies of character 2 on one spot: one duplicate, 435 overlapping pairs.
    std::string lines;
    for (int k = 0; k < 30; ++k) lines += kArea2;
    // Character 2 placed costs 3·1 and the unplaced characters cost 2·10+1·8, giving 31, so the
    // shots are right and only the duplicate and the overlaps are violations.
    dir_.write("plan.txt", areaPlan("region_shots 31\nsystem_shots 31\n", lines, 30));
    const WorkDir::Result r = dir_.run("./bin/stencilcheck --bench a --plan plan.txt");
    EXPECT_EQ(r.status, 1);
    std::istringstream out(r.out);
    std::vector<std::string> all;
    int overlaps = 0;
    for (std::string line; std::getline(out, line);) {
        // The summary line also starts with "overlap:", so 20 shown pairs plus that line make 21.
        overlaps += line.rfind("overlap:", 0) == 0;
        all.push_back(line);
    }
    EXPECT_EQ(overlaps, 21);
    // 23 lines = 1 duplicate + 21 overlap lines + the final illegal line.
    ASSERT_EQ(all.size(), 23u);
    EXPECT_EQ(all[0], "duplicate id 2: listed more than once");
    // 30 copies make 30·29/2 = 435 pairs.
    EXPECT_EQ(all[21], "overlap: 435 in all, the first 20 shown");
    // 436 = 435 overlaps + 1 duplicate: the 29 extra copies count as a single violation.
    EXPECT_EQ(all[22], "illegal: 436 violation(s)");
}

// Records of a size that is not positive or with a blank larger than its
// side get the record error, in both layouts.
TEST_F(StencilCheck, RefusesRecordsNoCharacterCanHave) {
    // The row header has NUM_ROW; the 2D header has none.
    const std::string rowHeader = "NUM_CELLS : 1\nNUM_ROW : 2\nNUM_CAPACITY : 100\n";
    const std::string areaHeader = "NUM_CELLS : 1\nNUM_CAPACITY : 100\n";
    // Each record breaks one size rule: a side that is zero or negative, or a blank beyond its
    // side, such as 41 over a length of 40.
    const std::vector<std::pair<std::string, std::string>> records = {
        {rowHeader, "0 10 0 0 1 10"},   {rowHeader, "-40 10 0 0 1 10"}, {rowHeader, "40 0 4 6 1 10"},
        {rowHeader, "40 10 41 6 1 10"}, {rowHeader, "40 10 4 41 1 10"}, {areaHeader, "0 30 2 6 6 1"},
        {areaHeader, "20 -30 2 6 6 1"}, {areaHeader, "20 30 31 6 6 1"}, {areaHeader, "20 30 2 21 6 1"},
    };
    // The plan stays the same throughout; the expected output is the error line alone, so a bad
    // record stops the run before any plan line is judged.
    dir_.write("plan.txt", rowPlan(kRowShots, kRow0, 1));
    // Valid times, so only the blocks file can trigger the error.
    dir_.write("bad.times", "NUM_CELLS : 1\nNUM_CP : 1\n1\n");
    for (const auto& [header, record] : records) {
        SCOPED_TRACE(record);
        dir_.write("bad.blocks", header + record + "\n");
        const WorkDir::Result r = dir_.run("./bin/stencilcheck --bench bad --plan plan.txt");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out,
                  "error: bad.blocks: record of character 0 has a size that is not positive or a blank larger than "
                  "its side\n");
    }
    // Negative blanks, shots and repetitions are refused too.
    for (const char* record : {"40 10 -4 6 1 10", "40 10 4 -6 1 10", "40 10 4 6 -1 10", "40 10 4 6 1 -10"}) {
        SCOPED_TRACE(record);
        dir_.write("bad.blocks", rowHeader + record + "\n");
        const WorkDir::Result r = dir_.run("./bin/stencilcheck --bench bad --plan plan.txt");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "error: bad.blocks: record of character 0 has a negative blank or shot count\n");
    }
    dir_.write("bad.blocks", rowHeader + "40 10 4 6 1 10\n");
    // Negative repetitions are reported against the .times file.
    dir_.write("bad.times", "NUM_CELLS : 1\nNUM_CP : 1\n-10\n");
    EXPECT_EQ(dir_.run("./bin/stencilcheck --bench bad --plan plan.txt").out,
              "error: bad.times: repetitions of character 0 are negative\n");
    // Valid times are restored so that the last check depends on the blocks file alone.
    dir_.write("bad.times", "NUM_CELLS : 1\nNUM_CP : 1\n1\n");
    // A blank as large as its side is allowed.
    dir_.write("bad.blocks", rowHeader + "40 10 40 40 1 10\n");
    // Only status 2 is ruled out here, since the plan itself may still be judged legal or not.
    EXPECT_NE(dir_.run("./bin/stencilcheck --bench bad --plan plan.txt").status, 2);
}

TEST_F(StencilCheck, RefusesUnreadableInputWithOneLine) {
    dir_.write("plan.txt", rowPlan(kRowShots, kRow0 + kRow1 + kRow2, 3));
    // Four records are announced but only one is given, so character 1 is the first one missing.
    dir_.write("short.blocks", "NUM_CELLS : 4\nNUM_ROW : 2\nNUM_CAPACITY : 100\n40 10 4 6 1 10\n");
    dir_.write("short.times", kRowTimes);
    // Two billion records are announced; the run fails with the same message as a short file, at
    // the first absent record.
    dir_.write("huge.blocks", "NUM_CELLS : 2000000000\nNUM_ROW : 2\nNUM_CAPACITY : 100\n40 10 4 6 1 10\n");
    dir_.write("huge.times", kRowTimes);
    dir_.write("nocp.blocks", kRowBlocks);
    dir_.write("nocp.times", "NUM_CELLS : 4\n");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"./bin/stencilcheck --bench r --plan missing.txt", "error: cannot open missing.txt\n"},
        {"./bin/stencilcheck --bench nothere --plan plan.txt", "error: cannot open nothere.blocks\n"},
        {"./bin/stencilcheck --bench short --plan plan.txt",
         "error: short.blocks: record of character 1 is missing or not numeric\n"},
        {"./bin/stencilcheck --bench huge --plan plan.txt",
         "error: huge.blocks: record of character 1 is missing or not numeric\n"},
        {"./bin/stencilcheck --bench nocp --plan plan.txt", "error: nocp.times: no valid NUM_CP line\n"},
    };
    // Each failure must give status 2 and exactly one line of output.
    for (const auto& [command, message] : cases) {
        SCOPED_TRACE(command);
        const WorkDir::Result r = dir_.run(command);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, message);
    }
}

// The options in any order, and the two names alone as older revisions take
// them (bench/compare.sh runs the same command lines on both); a missing or
// unknown word is a usage line and status 2.
TEST_F(StencilCheck, ReadsItsCommandLine) {
    dir_.write("plan.txt", rowPlan(kRowShots, kRow0 + kRow1 + kRow2, 3));
    // The option form gives the reference output that the other forms must match.
    const std::string legal = dir_.run("./bin/stencilcheck --bench r --plan plan.txt").out;
    EXPECT_EQ(legal.rfind("legal: 3 characters", 0), 0u) << legal;
    // Swapped options, two bare names, and a bare benchmark after --plan must all give the same
    // result.
    for (const char* words : {"--plan plan.txt --bench r", "r plan.txt", "--plan plan.txt r"}) {
        SCOPED_TRACE(words);
        const WorkDir::Result r = dir_.run(std::string("./bin/stencilcheck ") + words);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, legal);
    }
    // A missing name, no words at all, an unknown option, and an extra word are each a command
    // line error.
    for (const char* words : {"--bench r", "--plan plan.txt", "", "--bench r --plan plan.txt --strict",
                              "--bench r --plan plan.txt extra"}) {
        SCOPED_TRACE(words);
        EXPECT_TRUE(isCommandLineError(dir_.run(std::string("./bin/stencilcheck ") + words), "stencilcheck"));
    }
    const WorkDir::Result help = dir_.run("./bin/stencilcheck --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--bench PREFIX"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--plan FILE"), std::string::npos) << help.out;
    // The two names appear in the help only as options, with no separate positional section.
    EXPECT_EQ(help.out.find("Positionals"), std::string::npos) << help.out;  // listed once, as options
    // The version line begins with the program name and a space.
    EXPECT_EQ(dir_.run("./bin/stencilcheck --version").out.rfind("stencilcheck ", 0), 0u);
}

}  // namespace
