#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "OverlapMatrix.h"
#include "WorkDir.h"
#include "model/Design.h"
#include "model/Globals.h"
#include "rows/Design1D.h"

namespace {

struct LabelCase {
    const char* text;
    const char* label;
    int expected;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.text)); }

class ReadLabelNumTest : public testing::TestWithParam<LabelCase> {};

TEST_P(ReadLabelNumTest, FindsTheSecondToken) {
    std::istringstream in(GetParam().text);
    EXPECT_EQ(Design::ReadLabelNum(in, GetParam().label), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ReadLabelNumTest,
    testing::Values(LabelCase{"NUM_CELLS 50\n", "NUM_CELLS", 50},
                    LabelCase{"NUM_CELLS : 50\n", "NUM_CELLS", 50},
                    LabelCase{"NUM_CELLS,50\n", "NUM_CELLS", 50},
                    LabelCase{"# comment\nfoo\nNUM_CELLS : 7abc\n", "NUM_CELLS", 7},
                    LabelCase{"NUM_CELLS : -3\n", "NUM_CELLS", -3},
                    LabelCase{"# NUM_CELLS is the count\nNUM_CELLS : 9\n", "NUM_CELLS", 0},
                    LabelCase{"NUM_CELLS\n", "NUM_CELLS", -1},
                    LabelCase{"NUM_ROW : 3\n", "NUM_CELLS", -1},
                    LabelCase{"NUM_CELLS : 5", "NUM_CELLS", -1},  // last line without a line break
                    LabelCase{"NUM_CP\t4 : 6\n", "NUM_CP", 6},
                    LabelCase{"NUM_CELLS :\t2\n", "NUM_CELLS", 0},  // a tab is no separator
                    LabelCase{"NUM_CELLS : 0x1F\n", "NUM_CELLS", 0},
                    LabelCase{"NUM_CELLS : +12\n", "NUM_CELLS", 12},
                    LabelCase{"NUM_CELLS : 99999999999\n", "NUM_CELLS", 2147483647}));

TEST(ReadLabelNum, ConsumesLinesSoLabelsMustComeInOrder) {
    std::istringstream in("NUM_ROW : 3\nNUM_CELLS : 2\n");
    EXPECT_EQ(Design::ReadLabelNum(in, "NUM_CELLS"), 2);
    EXPECT_EQ(Design::ReadLabelNum(in, "NUM_ROW"), -1);
}

TEST(Readers, RowDesignReadsBlocksTimesAndFillsRowOverlaps) {
    WorkDir dir;
    dir.write("b.blocks", "NUM_CELLS : 2\nNUM_ROW : 3\nNUM_CAPACITY : 200\n40 40 4 6 1 12\n38 40 2 2 1 9\n");
    dir.write("b.times", "NUM_CELLS : 2\nNUM_CP : 2\n5 0\n1 7\n");
    Design1D d(dir.file("b"));
    EXPECT_EQ(NUM_CELLS, 2);
    EXPECT_EQ(NUM_ROW, 3);
    EXPECT_EQ(NUM_CAPACITY, 200);
    EXPECT_EQ(WIDTHUNIT, 40);
    EXPECT_EQ(LENGTHUNIT, 40);
    ASSERT_EQ(d.cells_.size(), 2u);
    EXPECT_EQ(d.cells_[1]->m_length, 38);
    EXPECT_EQ(d.cells_[0]->m_rblank, 6);
    EXPECT_EQ(d.cells_[0]->m_vsbShots, 12);
    EXPECT_EQ(d.cells_[1]->m_times, (std::vector<int>{1, 7}));
    EXPECT_EQ(d.regionShots_, (std::vector<int>{69, 63}));
    EXPECT_EQ(d.numCP_, 2);
    EXPECT_EQ(d.numCells_, 2);
    EXPECT_EQ(d.numRows_, 3);
    EXPECT_EQ(d.columns_.size(), 3u);
    EXPECT_EQ(d.getStencilHeight(), 120);
    // min(right blank of the first, left blank of the second); zero diagonal.
    EXPECT_EQ(matrixOf(d.hOverlaps_), (std::vector<std::vector<int>>{{0, 2}, {2, 0}}));
    EXPECT_DOUBLE_EQ(d.preSelectRatio_, 0.2);
}

TEST(Readers, RowOverlapsAreDirectional) {
    WorkDir dir;
    dir.write("b.blocks", "NUM_CELLS 2\nNUM_ROW 1\nNUM_CAPACITY 100\n40 40 4 6 1 12\n40 40 3 2 1 9\n");
    dir.write("b.times", "NUM_CELLS 2\nNUM_CP 0\n");
    Design1D d(dir.file("b"));
    EXPECT_EQ(matrixOf(d.hOverlaps_), (std::vector<std::vector<int>>{{0, 3}, {2, 0}}));
    EXPECT_TRUE(d.cells_[0]->m_times.empty());
    EXPECT_TRUE(d.regionShots_.empty());
}

TEST(Readers, RegionShotsHoldAtTheLimit) {
    WorkDir dir;
    dir.write("b.blocks", "NUM_CELLS 3\nNUM_ROW 1\nNUM_CAPACITY 100\n"
                          "40 40 0 0 1 2147483647\n40 40 0 0 1 2147483647\n40 40 0 0 1 2147483647\n");
    dir.write("b.times", "NUM_CELLS 3\nNUM_CP 2\n2147483647 -2147483648\n2147483647 -2147483648\n"
                         "2147483647 -2147483648\n");
    Design1D d(dir.file("b"));
    EXPECT_EQ(d.regionShots_, (std::vector<int>{INT_MAX, INT_MIN}));
}

TEST(Readers, EmptyBenchmarkKeepsTheCharacterSize) {
    WIDTHUNIT = LENGTHUNIT = 40;
    WorkDir dir;
    dir.write("b.blocks", "NUM_CELLS 0\nNUM_ROW 2\nNUM_CAPACITY 100\n");
    dir.write("b.times", "NUM_CELLS 0\nNUM_CP 1\n");
    Design1D d(dir.file("b"));
    EXPECT_TRUE(d.cells_.empty());
    EXPECT_EQ(WIDTHUNIT, 40);
    EXPECT_EQ(LENGTHUNIT, 40);
    EXPECT_EQ(d.regionShots_, std::vector<int>{0});
}

}  // namespace
