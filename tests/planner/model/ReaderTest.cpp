/*
 * Tests the benchmark readers and the Design1D built from their values. ReadLabelNum scans forward
 * line by line for a label and returns its number, or -1 when the label is not found, so several
 * calls on one stream must ask for labels in file order. readRowBlocks, read2DBlocks and readTimes
 * turn text into plain structs and refuse bad input with a common::Failure of status 255 and a
 * fixed message. Design1D then takes a RowBenchmark assembled in memory and derives its cells,
 * rows, per-region shot sums and directional overlap matrix.
 */
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "OverlapMatrix.h"
#include "common/Failure.h"
#include "model/BenchmarkReader.h"
#include "rows/Design1D.h"

namespace {

// One input text for ReadLabelNum, the label to look for, and the number it must return.
struct LabelCase {
    const char* text;
    const char* label;
    int expected;
};

// gtest uses this overload to name a failing parameter, here by its quoted input text.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.text)); }

class ReadLabelNumTest : public testing::TestWithParam<LabelCase> {};

TEST_P(ReadLabelNumTest, FindsTheSecondToken) {
    std::istringstream in(GetParam().text);
    EXPECT_EQ(ReadLabelNum(in, GetParam().label), GetParam().expected);
}

// Space, colon and comma all separate the label from the number. Trailing letters are dropped, a
// leading plus is taken, hex gives 0, and an overflowing value is held at INT_MAX (2147483647). A
// bare label, another label, or a last line with no line break gives -1. A comment line that
// mentions the label stops the search with 0, before the 9 on the next line is reached.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ReadLabelNumTest,
    testing::Values(LabelCase{"NUM_CELLS 50\n", "NUM_CELLS", 50}, LabelCase{"NUM_CELLS : 50\n", "NUM_CELLS", 50},
                    LabelCase{"NUM_CELLS,50\n", "NUM_CELLS", 50},
                    LabelCase{"# comment\nfoo\nNUM_CELLS : 7abc\n", "NUM_CELLS", 7},
                    LabelCase{"NUM_CELLS : -3\n", "NUM_CELLS", -3},
                    LabelCase{"# NUM_CELLS is the count\nNUM_CELLS : 9\n", "NUM_CELLS", 0},
                    LabelCase{"NUM_CELLS\n", "NUM_CELLS", -1}, LabelCase{"NUM_ROW : 3\n", "NUM_CELLS", -1},
                    LabelCase{"NUM_CELLS : 5", "NUM_CELLS", -1},  // last line without a line break
                    LabelCase{"NUM_CP\t4 : 6\n", "NUM_CP", 6},
                    LabelCase{"NUM_CELLS :\t2\n", "NUM_CELLS", 0},  // a tab is no separator
                    LabelCase{"NUM_CELLS : 0x1F\n", "NUM_CELLS", 0}, LabelCase{"NUM_CELLS : +12\n", "NUM_CELLS", 12},
                    LabelCase{"NUM_CELLS : 99999999999\n", "NUM_CELLS", 2147483647}));

// Finding NUM_CELLS on the second line consumes the NUM_ROW line before it, so the later search
// for NUM_ROW reaches the end and gets -1.
TEST(ReadLabelNum, ConsumesLinesSoLabelsMustComeInOrder) {
    std::istringstream in("NUM_ROW : 3\nNUM_CELLS : 2\n");
    EXPECT_EQ(ReadLabelNum(in, "NUM_CELLS"), 2);
    EXPECT_EQ(ReadLabelNum(in, "NUM_ROW"), -1);
}

// The readers from text: what a benchmark says, as plain values.
TEST(Readers, RowBlocksAndTimesAreReadAsValues) {
    // Row records list length, width, left blank, right blank, then the two shot counts; the
    // second record shows length 38 in the first column.
    std::istringstream blocks("NUM_CELLS : 2\nNUM_ROW : 3\nNUM_CAPACITY : 200\n40 40 4 6 1 12\n38 40 2 2 1 9\n");
    const RowBenchmark b = readRowBlocks(blocks, "b.blocks");
    EXPECT_EQ(b.rows, 3);
    EXPECT_EQ(b.capacity, 200);
    ASSERT_EQ(b.blocks.size(), 2u);
    EXPECT_EQ(b.blocks[1].length, 38);
    EXPECT_EQ(b.blocks[0].rblank, 6);
    EXPECT_EQ(b.blocks[0].vsbShots, 12);

    std::istringstream times("NUM_CELLS : 2\nNUM_CP : 2\n5 0\n1 7\n");
    // The last argument is the character count the caller expects; the times file must agree with
    // it, and each record holds one count per region.
    const RegionTimes t = readTimes(times, "b.times", 2);
    EXPECT_EQ(t.regions, 2);
    EXPECT_EQ(t.counts, (std::vector<std::vector<int>>{{5, 0}, {1, 7}}));
}

// 2D records give width first and the shots without the stencil before those on it.
TEST(Readers, TwoDimensionalRecordsKeepTheirOwnColumnOrder) {
    std::istringstream blocks("NUM_CELLS : 1\nNUM_CAPACITY : 100\n30 40 4 6 57 3\n");
    const Benchmark2D b = read2DBlocks(blocks, "b.blocks");
    EXPECT_EQ(b.side, 100);
    ASSERT_EQ(b.blocks.size(), 1u);
    EXPECT_EQ(b.blocks[0].width, 30);
    EXPECT_EQ(b.blocks[0].length, 40);
    EXPECT_EQ(b.blocks[0].hblank, 4);
    EXPECT_EQ(b.blocks[0].vblank, 6);
    EXPECT_EQ(b.blocks[0].vsbShots, 57);
    EXPECT_EQ(b.blocks[0].cpShots, 3);
}

// What the readers refuse, and the exact line torvel prints for it. (The
// whole program's answer to bad files is checked by the driver's tests.)
struct Refusal {
    const char* name;
    int type;  // 1 rows, 2 2D, 0 the times file of two characters
    const char* text;
    const char* message;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class ReaderRefusal : public testing::TestWithParam<Refusal> {};

// Each case names one reader through type; any common::Failure it throws must carry the exact
// message and status 255.
TEST_P(ReaderRefusal, ThrowsTheMessageWithStatus255) {
    const Refusal& c = GetParam();
    std::istringstream in(c.text);
    try {
        if (c.type == 1) readRowBlocks(in, "b.blocks");
        if (c.type == 2) read2DBlocks(in, "b.blocks");
        if (c.type == 0) readTimes(in, "b.times", 2);
        // Reached only when the chosen reader returned normally; exceptions of other types escape
        // and gtest reports them as errors.
        ADD_FAILURE() << "not refused";
    } catch (const common::Failure& f) {
        EXPECT_EQ(f.what(), std::string(c.message));
        EXPECT_EQ(f.status(), 255);
    }
}

// Record numbers in the messages count from 0. A right blank above the length (11 over 10) and a
// vertical blank above the width (21 over 20) refuse the record, as does a 2D size of 0. Counts
// larger than the text can hold are refused before any record is read. TimesCountDiffers shows the
// times file's own count (1) set against the caller's (2).
INSTANTIATE_TEST_SUITE_P(
    Texts, ReaderRefusal,
    testing::Values(
        Refusal{"NoCount", 1, "NUM_ROW 1\nNUM_CAPACITY 100\n", "ERROR| can NOT read NUM_CELLS"},
        Refusal{"NegativeRows", 1, "NUM_CELLS 0\nNUM_ROW -1\nNUM_CAPACITY 9\n", "ERROR| can NOT read NUM_ROW"},
        Refusal{"NoCapacity2D", 2, "NUM_CELLS 0\nNUM_ROW 1\n", "ERROR| can NOT read NUM_CAPACITY"},
        Refusal{"HugeCount", 1, "NUM_CELLS 9\nNUM_ROW 1\nNUM_CAPACITY 100\n1 1 0 0 1 1\n",
                "ERROR| NUM_CELLS (9) is more than file b.blocks can hold"},
        Refusal{"HugeRowCount", 1, "NUM_CELLS 0\nNUM_ROW 99\nNUM_CAPACITY 100\n",
                "ERROR| NUM_ROW (99) is more than file b.blocks can hold"},
        Refusal{"ShortRecord", 1, "NUM_CELLS 2\nNUM_ROW 1\nNUM_CAPACITY 100\n40 40 1 1 1 9\n40 40 1\n",
                "ERROR| can NOT read record 1 of file: b.blocks"},
        Refusal{"NonNumericRecord", 1, "NUM_CELLS 1\nNUM_ROW 1\nNUM_CAPACITY 100\n40 40 1 x 1 9\n",
                "ERROR| can NOT read record 0 of file: b.blocks"},
        Refusal{"RightBlankBeyondLength", 1,
                "NUM_CELLS 2\nNUM_ROW 1\nNUM_CAPACITY 100\n40 40 1 1 1 9\n10 40 0 11 1 9\n",
                "ERROR| can NOT read record 1 of file: b.blocks"},
        Refusal{"ZeroSize2D", 2, "NUM_CELLS 1\nNUM_CAPACITY 100\n0 0 0 0 9 1\n",
                "ERROR| can NOT read record 0 of file: b.blocks"},
        Refusal{"VerticalBlankBeyondWidth2D", 2, "NUM_CELLS 1\nNUM_CAPACITY 100\n20 40 1 21 9 1\n",
                "ERROR| can NOT read record 0 of file: b.blocks"},
        Refusal{"TimesCountDiffers", 0, "NUM_CELLS 1\nNUM_CP 1\n1\n",
                "ERROR| in times file, num_cells (1) != NUM_CELLS(2)"},
        Refusal{"NoRegionCount", 0, "NUM_CELLS 2\n1\n1\n", "ERROR| can NOT read NUM_CP"},
        Refusal{"HugeRegionCount", 0, "NUM_CELLS 2\nNUM_CP 9\n1 1\n",
                "ERROR| NUM_CP (9) is more than file b.times can hold"},
        Refusal{"ShortTimes", 0, "NUM_CELLS 2\nNUM_CP 2\n1 1\n1\n", "ERROR| can NOT read record 1 of file: b.times"}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// The file names of a benchmark; a missing 2D blocks file ends the run with
// 255 too, under its own message.
TEST(Readers, MissingFilesAreNamed) {
    // The directory is never expected to exist, so both benchmark readers fail on their .blocks
    // file.
    const std::string bench = "/nonexistent/b";
    for (int type : {1, 2}) {
        try {
            if (type == 1) readRowBenchmark(bench);
            if (type == 2) read2DBenchmark(bench);
            ADD_FAILURE() << "type " << type << " not refused";
        } catch (const common::Failure& f) {
            // The row and 2D readers word the unopenable-file message differently, but both end
            // with status 255.
            EXPECT_EQ(f.what(), type == 1 ? "ERROR| can NOT open file: " + bench + ".blocks"
                                          : "ERROR: " + bench + ".blocks could not be opened successfully");
            EXPECT_EQ(f.status(), 255);
        }
    }
}

// A row design built in memory, as the readers' values give it.
RowBenchmark rowBenchmark() {
    // The same values as the text in RowBlocksAndTimesAreReadAsValues: two characters, three rows
    // of 200, two regions.
    RowBenchmark b;
    b.rows = 3;
    b.capacity = 200;
    b.blocks = {{40, 40, 4, 6, 1, 12}, {38, 40, 2, 2, 1, 9}};
    b.times = {2, {{5, 0}, {1, 7}}};
    return b;
}

TEST(Design1D, IsBuiltFromTheBenchmarkWithRowOverlaps) {
    Design1D d(rowBenchmark());
    ASSERT_EQ(d.cells().size(), 2u);
    EXPECT_EQ(d.cells()[1]->length(), 38);
    EXPECT_EQ(d.cells()[1]->id(), 1);
    EXPECT_EQ(d.cells()[0]->lblank(), 4);
    EXPECT_EQ(d.cells()[0]->rblank(), 6);
    EXPECT_EQ(d.cells()[0]->cpShots(), 1);
    EXPECT_EQ(d.cells()[0]->vsbShots(), 12);
    EXPECT_EQ(d.cells()[1]->times(), (std::vector<int>{1, 7}));
    // Each region sums vsbShots times the character's count there: region 0 is 5·12 + 1·9 = 69,
    // region 1 is 0·12 + 7·9 = 63.
    EXPECT_EQ(d.shotsWithoutStencil(), (std::vector<long long>{69, 63}));
    EXPECT_EQ(d.regionCount(), 2);
    EXPECT_EQ(d.candidateCount(), 2);
    EXPECT_EQ(d.rowCount(), 3);
    EXPECT_EQ(d.capacity(), 200);
    EXPECT_EQ(d.rows().size(), 3u);
    // Three rows, each as high as the first character's width of 40, give 120.
    EXPECT_EQ(d.getStencilHeight(), 120);
    // min(right blank of the first, left blank of the second); zero diagonal.
    EXPECT_EQ(matrixOf(d.hOverlaps()), (std::vector<std::vector<int>>{{0, 2}, {2, 0}}));
    EXPECT_DOUBLE_EQ(d.settings().preSelectRatio, 0.2);
}

// The rows are as high as the first character, whose size the input
// statistics show.
TEST(Design1D, TakesTheCharacterSizeOfTheFirstCharacter) {
    RowBenchmark b = rowBenchmark();
    b.blocks[0].width = 36;
    b.blocks[0].length = 30;
    Design1D d(b);
    EXPECT_EQ(d.characterWidth(), 36);
    EXPECT_EQ(d.characterLength(), 30);
    EXPECT_EQ(d.rows().front().height(), 36);
    EXPECT_EQ(d.rows().front().capacity(), 200);
}

TEST(Design1D, OverlapsAreDirectional) {
    RowBenchmark b;
    b.rows = 1;
    b.capacity = 100;
    b.blocks = {{40, 40, 4, 6, 1, 12}, {40, 40, 3, 2, 1, 9}};
    b.times = {0, {{}, {}}};
    Design1D d(b);
    // Entry [a][b] is the smaller of a's right blank and b's left blank, so the order matters:
    // min(6, 3) = 3 one way and min(2, 4) = 2 the other.
    EXPECT_EQ(matrixOf(d.hOverlaps()), (std::vector<std::vector<int>>{{0, 3}, {2, 0}}));
    EXPECT_TRUE(d.cells()[0]->times().empty());
    EXPECT_TRUE(d.shotsWithoutStencil().empty());
}

// Whole designs reach billions of shots: region sums are exact beyond 2^31
// and held only at the 64-bit limits.
TEST(Design1D, RegionShotsAreSummedIn64Bits) {
    struct Case {
        int vsbShots;
        int times;
        int characters;
        long long expected;
    };
    // Region 0 multiplies vsbShots by times by characters in 64 bits: INT_MAX² fits once, three
    // times it is held at LLONG_MAX, and with INT_MIN it is held at LLONG_MIN. Region 1 uses count
    // 1, so it is simply characters times vsbShots.
    const Case cases[] = {
        {1000, 1100000, 2, 2200000000LL}, {INT_MAX, INT_MAX, 1, 4611686014132420609LL},
        {INT_MAX, INT_MAX, 3, LLONG_MAX}, {INT_MAX, INT_MIN, 3, LLONG_MIN},
        {INT_MAX, -1, 2, -4294967294LL},
    };
    for (const Case& c : cases) {
        RowBenchmark b;
        b.rows = 1;
        b.capacity = 100;
        b.blocks.assign(c.characters, {40, 40, 0, 0, 1, c.vsbShots});
        b.times = {2, std::vector<std::vector<int>>(c.characters, {c.times, 1})};
        Design1D d(b);
        EXPECT_EQ(d.shotsWithoutStencil(),
                  (std::vector<long long>{c.expected, static_cast<long long>(c.characters) * c.vsbShots}))
            << c.vsbShots << " shots x " << c.times << " x " << c.characters;
    }
}

TEST(Design1D, EmptyBenchmarkKeepsTheInitialCharacterSize) {
    RowBenchmark b;
    b.rows = 2;
    b.capacity = 100;
    // One region but no characters: the single region sums to 0, and the character size stays at
    // its initial 40 because there is no first character to take it from.
    b.times = {1, {}};
    Design1D d(b);
    EXPECT_TRUE(d.cells().empty());
    EXPECT_EQ(d.characterWidth(), 40);
    EXPECT_EQ(d.characterLength(), 40);
    EXPECT_EQ(d.shotsWithoutStencil(), std::vector<long long>{0});
}

// Times that do not match the characters are a mistake of the caller.
TEST(Design1D, RefusesTimesThatDoNotMatchTheCharacters) {
    RowBenchmark b = rowBenchmark();
    // Dropping the last character's counts leaves fewer count lists than characters.
    b.times.counts.pop_back();
    EXPECT_THROW(Design1D{b}, std::invalid_argument);
    b = rowBenchmark();
    // Dropping one region count leaves the second character with fewer counts than the region
    // count.
    b.times.counts[1].pop_back();
    EXPECT_THROW(Design1D{b}, std::invalid_argument);
}

}  // namespace
