/*
 * Unit tests for Design, run through TestDesign, which makes protected setup methods public and
 * adds 40 × 40 cluster-form cells with chosen blanks, costs and region times. The tests check how
 * the overlap tables are built and grown, the stencil statistics and the busiest region, the shots
 * recorded for removed characters, and saturation of the 64-bit sums together with exact totals
 * above 2^31 in ResultStat's output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>

#include "OverlapMatrix.h"
#include "model/Design.h"

namespace {

// The using-declarations expose protected Design members to the tests, and getStencilHeight is
// overridden to return 0.
struct TestDesign : Design {
    using Design::initOverlaps;
    using Design::recordRemovedShots;
    using Design::setCandidateCount;
    using Design::setHOverlaps;
    using Design::updateOverlaps;

    int getStencilHeight() override { return 0; }
    Cell* add(int hblank, int vblank, int cp, int vsb, const std::vector<int>& times) {
        // The id is the current cell count, so added cells are numbered 0, 1, 2, and so on; the
        // cell is handed to Design through addCell.
        Cell* c = new Cell(Cell::clusterForm, static_cast<int>(cells().size()), 40, 40, hblank, vblank, cp, vsb);
        c->SetTimes(times);
        addCell(c);
        return c;
    }
    // The characters' own times over `regions` regions.
    void setRegions(int regions) {
        // Copies each cell's times at the moment of the call, so it must follow every add.
        RegionTimes times{regions, {}};
        for (const Cell* c : cells()) times.counts.push_back(c->times());
        setRegionTimes(times);
    }
};

TEST(Design, TwoDimensionalOverlapsAreSymmetricMinima) {
    TestDesign d;
    d.add(4, 6, 1, 5, {1});
    d.add(3, 8, 1, 5, {1});
    d.initOverlaps();
    // Horizontal entries are min(4, 3) = 3 off the diagonal and the cell's own blank on it.
    // Vertical entries are min(6, 8) = 6 off the diagonal, with 8 on cell 1's diagonal.
    d.updateOverlaps();
    EXPECT_EQ(matrixOf(d.hOverlaps()), (std::vector<std::vector<int>>{{4, 3}, {3, 3}}));
    EXPECT_EQ(matrixOf(d.vOverlaps()), (std::vector<std::vector<int>>{{6, 6}, {6, 8}}));
}

TEST(Design, InitOverlapsKeepsExistingEntries) {
    TestDesign d;
    d.add(0, 0, 1, 5, {1});
    // A one-entry table with 9 on its diagonal; initOverlaps then grows it to two cells, keeping
    // that 9 and filling the new entries from blanks of 0.
    OverlapTable preset;
    preset.resize(1);
    preset.setBlanks(0, 9, 9);
    d.setHOverlaps(preset);
    d.add(0, 0, 1, 5, {1});
    d.initOverlaps();
    EXPECT_EQ(matrixOf(d.hOverlaps()), (std::vector<std::vector<int>>{{9, 0}, {0, 0}}));
    EXPECT_EQ(d.vOverlaps().size(), 2u);
}

// The tables compute each entry from two blanks; every entry must be the
// pairwise minimum that a full table would hold.
TEST(Design, ComputedOverlapsAreThePairwiseMinimaOfBothForms) {
    // A fixed seed makes the random blanks the same in every run.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> blank(0, 30);
    const size_t n = 40;
    std::vector<int> right(n), left(n);
    for (size_t k = 0; k < n; ++k) {
        right[k] = blank(random);
        left[k] = blank(random);
    }
    // The zero-diagonal table for rows is directional, with [i][j] = min(right i, left j); the
    // default table is symmetric over one blank per cell.
    OverlapTable rows(OverlapTable::Diagonal::zero);
    OverlapTable plane;
    rows.resize(n);
    plane.resize(n);
    for (size_t k = 0; k < n; ++k) {
        rows.setBlanks(k, right[k], left[k]);
        plane.setBlanks(k, right[k], right[k]);
    }
    ASSERT_EQ(rows.size(), n);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            EXPECT_EQ(rows[i][j], i == j ? 0 : std::min(right[i], left[j])) << i << " " << j;
            EXPECT_EQ(plane[i][j], std::min(right[i], right[j])) << i << " " << j;
        }
    }
}

TEST(Design, StatisticsCountOnlyCharactersOnTheStencil) {
    TestDesign d;
    d.add(0, 0, 1, 12, {5, 1});
    d.add(0, 0, 2, 9, {0, 7});
    d.add(0, 0, 1, 7, {1, 1});
    d.setCandidateCount(3);
    d.setRegions(2);
    EXPECT_EQ(d.charactersOnStencil(), 0);
    EXPECT_EQ(d.TotalProfit(), 0);
    // With nothing on the stencil, TotalTime sums vsb: 12 + 9 + 7 = 28. Region 0 is 5·12 + 0·9 +
    // 1·7 = 67, and region 1 is 12 + 63 + 7 = 82.
    EXPECT_EQ(d.TotalTime(), 28);
    EXPECT_EQ(d.GetRegionShotNum(0), 67);
    EXPECT_EQ(d.GetRegionShotNum(1), 82);

    d.cells()[1]->setOnStencil(true);
    EXPECT_EQ(d.charactersOnStencil(), 1);
    // Cell 1 on the stencil has profit 9 − 2 = 7, cuts its time to cp 2 (12 + 2 + 7 = 21), and its
    // 7 uses in region 1 cost 7 × 2 = 14.
    EXPECT_EQ(d.TotalProfit(), 7);
    EXPECT_EQ(d.TotalTime(), 21);
    EXPECT_EQ(d.GetRegionShotNum(1), 14 + 12 + 7);
    // The system count is the busiest region: max(67, 33) = 67.
    EXPECT_EQ(d.SystemShotNum(), 67);

    // Only the first candidateCount() entries count for the stencil totals.
    d.setCandidateCount(1);
    // Cell 1 lies outside the first entry, so it no longer counts.
    EXPECT_EQ(d.charactersOnStencil(), 0);
}

TEST(Design, ResultStatPrintsRegionsAndTheBusiestOne) {
    TestDesign d;
    d.add(0, 0, 1, 10, {12, 5});
    d.add(0, 0, 1, 5, {0, 9});
    d.setRegions(2);
    testing::internal::CaptureStdout();
    d.ResultStat();
    // Region 0 is 12·10 + 0·5 = 120 and region 1 is 5·10 + 9·5 = 95; the system takes the larger
    // value, 120.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\n"
              "============================  Result Statistics  ========================= \n"
              " # of Characters on Stencil                          : 0\n"
              " # of Shot on region 0                               : 120\n"
              " # of Shot on region 1                               : 95\n"
              " # of Shot for the whole CP/MCC System               : 120\n"
              "========================================================================== \n");
}

TEST(Design, RemovedCharactersKeepTheirShots) {
    TestDesign d;
    d.add(0, 0, 1, 10, {2, 1});
    d.setRegions(2);
    const Cell removed(Cell::clusterForm, 9, 40, 40, 0, 0, 1, 7);
    d.recordRemovedShots(removed);  // times {1}: region 0 only
    // The removed cell's vsb of 7 adds to region 0 only: 2 × 10 + 7 = 27, while region 1 stays 1 ×
    // 10.
    EXPECT_EQ(d.GetRegionShotNum(0), 27);
    EXPECT_EQ(d.GetRegionShotNum(1), 10);
}

// Repetitions and shot counts near 2^31 multiply beyond what 64 bits can sum:
// the sums hold at the 64-bit limits.
TEST(Design, ShotSumsHoldAtTheirLimits) {
    TestDesign d;
    d.add(0, 0, 1, INT_MAX, {INT_MAX});
    d.setRegions(1);
    Cell removed(Cell::clusterForm, 9, 40, 40, 0, 0, 1, INT_MAX);
    removed.SetTimes({INT_MAX});
    for (int k = 0; k < 3; ++k) d.recordRemovedShots(removed);
    // Each product INT_MAX × INT_MAX is about 4.6e18, so the cell plus three removed copies
    // exceeds LLONG_MAX and the sum holds there.
    EXPECT_EQ(d.GetRegionShotNum(0), LLONG_MAX);
    EXPECT_EQ(d.SystemShotNum(), LLONG_MAX);
    removed.SetTimes({INT_MIN});
    d.cells()[0]->SetTimes({INT_MIN});
    for (int k = 0; k < 6; ++k) d.recordRemovedShots(removed);
    // Products with INT_MIN are about −4.6e18 each, and six of them pull the total below the
    // 64-bit minimum, where it holds at LLONG_MIN.
    EXPECT_EQ(d.GetRegionShotNum(0), LLONG_MIN);
}

// Totals beyond 2^31 are exact: every region keeps its own count, the
// busiest one is the system's, and the statistics print them whole.
TEST(Design, TotalsBeyond32BitsStayDistinct) {
    TestDesign d;
    d.add(0, 0, 1, 1000, {3000000, 0, 2200000});
    d.add(0, 0, 1, 1000, {0, 2500000, 2200000});
    d.add(0, 0, 1, 2000000000, {1, 1, 0});
    d.add(0, 0, 1, 2000000000, {0, 0, 0});
    d.setCandidateCount(4);
    d.setRegions(3);
    Cell removed(Cell::clusterForm, 9, 40, 40, 0, 0, 1, 1000);
    removed.SetTimes({0, 0, 100000});
    d.recordRemovedShots(removed);
    // Region 0 is 3e6 × 1000 + 1 × 2e9 = 5e9, and region 1 is 2.5e6 × 1000 + 2e9 = 4.5e9. Region 2
    // is 2 × 2.2e6 × 1000 plus the removed 1e5 × 1000, which gives 4.5e9.
    EXPECT_EQ(d.GetRegionShotNum(0), 5000000000LL);
    EXPECT_EQ(d.GetRegionShotNum(1), 4500000000LL);
    EXPECT_EQ(d.GetRegionShotNum(2), 4500000000LL);
    EXPECT_EQ(d.SystemShotNum(), 5000000000LL);

    for (int k : {0, 2, 3}) d.cells()[k]->setOnStencil(true);
    // Profit per placed cell is vsb − cp: 999 for cell 0 and 1999999999 each for cells 2 and 3.
    EXPECT_EQ(d.TotalProfit(), 999 + 2 * 1999999999LL);
    EXPECT_EQ(d.TotalTime(), 1 + 1000 + 1 + 1);
    // With cells 0, 2 and 3 at cp 1, region 1 becomes 2.5e6 × 1000 + 1 = 2500000001, now the
    // busiest.
    EXPECT_EQ(d.SystemShotNum(), 2500000001LL);
    testing::internal::CaptureStdout();
    d.ResultStat();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\n"
              "============================  Result Statistics  ========================= \n"
              " # of Characters on Stencil                          : 3\n"
              " # of Shot on region 0                               : 3000001\n"
              " # of Shot on region 1                               : 2500000001\n"
              " # of Shot on region 2                               : 2302200000\n"
              " # of Shot for the whole CP/MCC System               : 2500000001\n"
              "========================================================================== \n");
}

TEST(Design, SystemShotsWithoutRegionsAreZero) {
    TestDesign d;
    d.add(0, 0, 1, 10, {});
    // With no times and no regions set, the system count is 0.
    EXPECT_EQ(d.SystemShotNum(), 0);
}

}  // namespace
