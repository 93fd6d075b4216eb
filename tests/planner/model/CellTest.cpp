/*
 * Unit tests for Cell that cover construction in the cluster and reader forms, per-region shot
 * counts with their warnings on stdout, profit and shot arithmetic at the 32- and 64-bit limits,
 * keeping the position when a cell leaves the stencil, and the ordering given by SortByUnitProfit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/Cell.h"

namespace {

// Builds a reader-form cell of width 40, so y() is the row times 40.
Cell candidate(int length, int lblank, int rblank, int cp, int vsb, int id = 0) {
    return Cell(Cell::readerForm, 40, length, lblank, rblank, cp, vsb, id);
}

TEST(Cell, ConstructorsSetBlanksByForm) {
    // In the cluster form one horizontal blank, 5, sets both lblank and rblank.
    const Cell cluster(Cell::clusterForm, 7, 40, 30, 5, 6, 2, 9);
    EXPECT_EQ(cluster.id(), 7);
    EXPECT_EQ(cluster.lblank(), 5);
    EXPECT_EQ(cluster.rblank(), 5);
    EXPECT_EQ(cluster.vblank(), 6);

    // In the reader form hblank is lblank (3) and vblank is 0. times starts as {1}, and the cell
    // starts off the stencil in row -1.
    const Cell reader = candidate(38, 3, 7, 1, 9, 4);
    EXPECT_EQ(reader.hblank(), 3);
    EXPECT_EQ(reader.vblank(), 0);
    EXPECT_EQ(reader.rblank(), 7);
    EXPECT_EQ(reader.times(), std::vector<int>{1});
    EXPECT_FALSE(reader.onStencil());
    EXPECT_EQ(reader.row(), -1);
}

TEST(Cell, RegionShotsFollowStencilStateAndWarnOutsideTimes) {
    Cell c = candidate(40, 4, 6, 1, 12);
    // Off the stencil a region counts times × vsb: 1 × 12 = 12.
    EXPECT_EQ(c.GetRegionShotNum(0), 12);

    testing::internal::CaptureStdout();
    // An index outside times, whether past the end or negative, gives 0 and prints a warning with
    // the index and the size.
    EXPECT_EQ(c.GetRegionShotNum(1), 0);
    EXPECT_EQ(c.GetRegionShotNum(-1), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING| Cell::GetRegionShotNum(), id = 1, m_times.size() = 1\n"
              "WARNING| Cell::GetRegionShotNum(), id = -1, m_times.size() = 1\n");

    c.SetTimes({5, 0});
    c.SetRowID(3);
    // With a row set, region 0 counts 5 × cp 1 = 5 rather than 5 × vsb 12, and row 3 puts y at 3 ×
    // 40 = 120.
    EXPECT_EQ(c.GetRegionShotNum(0), 5);
    EXPECT_EQ(c.GetRegionShotNum(1), 0);
    EXPECT_EQ(c.y(), 120);

    c.SetTimes({});
    testing::internal::CaptureStdout();
    EXPECT_EQ(c.GetRegionShotNum(0), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING| Cell::GetRegionShotNum(), id = 0, m_times.size() = 0\n");
}

// The profit per occurrence stays a 32-bit value held at its limit; the
// shots of a region (repetitions times shots) are exact in 64 bits.
TEST(Cell, ShotArithmeticSaturatesInsteadOfOverflowing) {
    Cell c = candidate(40, 0, 0, -2000000000, 2000000000);
    // The profit is vsb − cp, here 2e9 − (−2e9) = 4e9, which is held at INT_MAX; with cp 9 and vsb
    // 4 it is −5.
    EXPECT_EQ(c.GetProfit(), 2147483647);
    c.SetTimes({2000000000, -3});
    // Off the stencil: 2e9 × 2e9 = 4e18 still fits in 64 bits, and −3 × 2e9 = −6e9.
    EXPECT_EQ(c.GetRegionShotNum(0), 4000000000000000000LL);
    EXPECT_EQ(c.GetRegionShotNum(1), -6000000000LL);
    c.setOnStencil(true);
    // On the stencil, cp is used: 2e9 × −2e9.
    EXPECT_EQ(c.GetRegionShotNum(0), -4000000000000000000LL);
    EXPECT_EQ(candidate(40, 0, 0, 9, 4).GetProfit(), -5);
}

TEST(Cell, TakingOffTheStencilKeepsPosition) {
    Cell c = candidate(40, 0, 0, 1, 5);
    c.SetRowID(2);
    c.setX(17);
    c.setOnStencil(false);
    EXPECT_FALSE(c.onStencil());
    EXPECT_EQ(c.row(), 2);
    EXPECT_EQ(c.x(), 17);
    // Row 2 is kept, so y stays 2 × 40 = 80.
    EXPECT_EQ(c.y(), 80);
}

// Unit profit is (vsb − cp) / length: cell 0 gives 20/40 = 0.5, cell 2 gives 10/10 = 1.0 and cell
// 5 gives 10/20 = 0.5. A zero-length cell with positive profit comes first, one with zero profit
// comes after the positive ratios, and one with negative profit comes last. stable_sort keeps the
// tied cells 0 and 5 in input order.
TEST(SortByUnitProfit, OrdersByProfitPerLengthAndCopesWithZeroLength) {
    std::vector<Cell> cells{candidate(40, 0, 0, 1, 21, 0),   // 0.5
                            candidate(0, 0, 0, 1, 3, 1),     // positive profit, no length
                            candidate(10, 0, 0, 1, 11, 2),   // 1.0
                            candidate(0, 0, 0, 4, 1, 3),     // negative profit, no length
                            candidate(0, 0, 0, 2, 2, 4),     // nothing to gain
                            candidate(20, 0, 0, 1, 11, 5)};  // 0.5
    std::vector<Cell*> order;
    order.reserve(cells.size());
    for (Cell& c : cells) order.push_back(&c);
    std::stable_sort(order.begin(), order.end(), SortByUnitProfit());
    std::vector<int> ids;
    ids.reserve(order.size());
    for (const Cell* c : order) ids.push_back(c->id());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 0, 5, 4, 3}));
}

}  // namespace
