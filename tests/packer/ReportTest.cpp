// The result report and the placement file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PackerTestSupport.h"
#include "WorkDir.h"
#include "db/DB.h"

namespace {

using tarselfp::DB;
using tarselfp::Node;

std::string report(const DB& db) {
    // Captures the four lines printResult writes.
    CoutCapture out;
    db.printResult();
    return out.str();
}

std::string reportLines(std::size_t total, int onStencil, const std::string& shots, const std::string& profit) {
    // The shot and profit totals are passed as text, so they are compared exactly as printed.
    return "DB::printResult()| the total number of characters is " + std::to_string(total) +
           "\nDB::printResult()| the number of characters on stencil is " + std::to_string(onStencil) +
           "\nDB::printResult()| the total number of ProfitOverlap is " + shots +
           "\nDB::printResult()| the total number of Profit is " + profit + "\n";
}

Node placed(int index, float x, float y, float vsbShots, float cpShots) {
    // A 10 by 10 block without allowance at the given corner.
    Node block = makeBlock(index, 10, 10, 0, vsbShots, cpShots);
    block.x = x;
    block.y = y;
    return block;
}

TEST(Report, CountsPlacedBlocksAndShots) {
    DB db;
    // With no stencil size every block is outside and counts its vsb shots: 20 + 10 + 5 = 35, with
    // profit 0.
    db.nodes = makeNodes({placed(0, 0, 0, 20, 1), placed(1, 0, 10, 10, 2), placed(2, 100, 100, 5, 5)});
    // Before the stencil size is known nothing is inside.
    EXPECT_EQ(report(db), reportLines(3, 0, "35", "0"));
    db.stencilWidth = db.stencilHeight = 100;
    // Blocks 0 and 1 fit in 100 by 100 and count their cp shots, block 2 at (100, 100) its vsb: 1
    // + 2 + 5 = 8; profit (20 − 1) + (10 − 2) = 27.
    EXPECT_EQ(report(db), reportLines(3, 2, "8", "27"));
}

TEST(Report, TouchingTheTopEdgeIsInside) {
    DB db;
    db.nodes = makeNodes({placed(0, 90, 90, 7, 2)});
    db.stencilWidth = db.stencilHeight = 100;
    // A top edge at 90 + 10 = 100 is inside: 2 cp shots and profit 7 − 2 = 5.
    EXPECT_EQ(report(db), reportLines(1, 1, "2", "5"));
    db.nodes.blocks[0].y = 90.5f;
    // Moved up half a unit, the block reaches 100.5 and counts as outside.
    EXPECT_EQ(report(db), reportLines(1, 0, "7", "0"));
}

TEST(Report, NoBlocks) {
    const DB db;
    EXPECT_EQ(report(db), reportLines(0, 0, "0", "0"));
}

TEST(Report, MergedBlocksCountTheirMultiplicity) {
    DB db;
    db.nodes = makeNodes({makeBlock(0, 10, 10, 0, 11, 1), makeBlock(1, 10, 10, 0, 11, 1)});
    // Two equal blocks merge into one of multiplicity 2, counted twice on the stencil; with 22 vsb
    // and 2 cp shots it gives 2 shots and profit 20.
    db.nodes.mergeSimilarBlocks();
    db.stencilWidth = db.stencilHeight = 100;
    EXPECT_EQ(report(db), reportLines(1, 2, "2", "20"));
}

// With 1000 blocks or more, blocks that stick out count partly.
TEST(Report, ManyBlocksCountPartlyCoveredBlocksPartly) {
    struct Case {
        float x;
        float y;
        float shots;  // of the probe block: vsb 20, cp 4
    };
    const Case cases[] = {
        {0, 0, 4},    // inside
        {0, 95, 12},  // lower half inside
        {95, 0, 12},  // left half inside
        {95, 95, 8},  // lower left quarter inside
        {96, 0, 20},  // less than half inside
        {0, 96, 20},
    };
    for (const Case& c : cases) {
        std::vector<Node> blocks;
        blocks.reserve(1000);
        // The 999 blocks at (200, 200) lie outside and add one vsb shot each, so every expected
        // total is 999 plus the probe's count.
        for (int k = 0; k < 999; ++k) blocks.push_back(placed(k, 200, 200, 1, 1));
        blocks.push_back(placed(999, c.x, c.y, 20, 4));
        DB db;
        db.nodes = makeNodes(blocks);
        db.stencilWidth = db.stencilHeight = 100;
        // Only a wholly inside probe counts as on the stencil and brings profit 20 − 4 = 16.
        const bool inside = c.shots == 4;
        std::ostringstream shots;
        shots << 999 + c.shots;
        EXPECT_EQ(report(db), reportLines(1000, inside ? 1 : 0, shots.str(), inside ? "16" : "0")) << c.x << ' ' << c.y;
    }
    // Below 1000 blocks the same half-covered block counts whole.
    DB few;
    few.nodes = makeNodes({placed(0, 0, 95, 20, 4)});
    few.stencilWidth = few.stencilHeight = 100;
    // With one block the half-inside probe counts its full 20 vsb shots and is not on the stencil.
    EXPECT_EQ(report(few), reportLines(1, 0, "20", "0"));
}

TEST(PlacementFile, ListsEveryBlockWithItsCorner) {
    WorkDir dir;
    DB db;
    db.nodes = makeNodes({placed(0, 37, 12.5f, 2, 1), placed(1, 1000000, 0, 2, 1), placed(2, 0.25f, 1e-5f, 2, 1)});
    db.nodes.blocks[2].name = "M_long-name.7";
    db.nodes.terminals.emplace_back("T", 0.0f, 1.0f, 1.0f, 0, true);
    CoutCapture out;
    db.saveTxt(dir.file("out.fp"));
    EXPECT_EQ(out.str(), "Saving in txt Format " + dir.file("out.fp") + "\n");
    // The first line is the block count, the terminal is not listed, and coordinates use the
    // stream's default six-digit format, so 1000000 prints as 1e+06.
    EXPECT_EQ(dir.read("out.fp"), "3\nM0 37 12.5\nM1 1e+06 0\nM_long-name.7 0.25 1e-05\n");
    // No out.fp.part file is left beside the result.
    EXPECT_FALSE(dir.exists("out.fp.part"));
}

TEST(PlacementFile, EmptyPlacementHoldsTheCountOnly) {
    WorkDir dir;
    dir.write("out.fp", "old content\nthat is longer\n");
    const DB db;
    CoutCapture out;
    db.saveTxt(dir.file("out.fp"));
    // Saving replaces the old, longer content entirely.
    EXPECT_EQ(dir.read("out.fp"), "0\n");
}

TEST(PlacementFile, UnwritablePlaceIsLeftAlone) {
    WorkDir dir;
    const DB db;
    CoutCapture out;
    db.saveTxt(dir.file("no/such/dir/out.fp"));
    // A place that cannot be written still prints the notice, and the call returns without
    // throwing.
    EXPECT_EQ(out.str(), "Saving in txt Format " + dir.file("no/such/dir/out.fp") + "\n");
}

}  // namespace
