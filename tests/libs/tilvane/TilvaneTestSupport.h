#pragma once

#include <string>
#include <vector>

#include "WorkDir.h"
#include "db/DB.h"

// A block of a test input: length is the x-extent, width the y-extent.
struct TestBlock {
    std::string name;
    int length = 0;
    int width = 0;
    int hAllow = 0;
    int vAllow = 0;
    int vsbShots = 0;
    int cpShots = 0;
};

// Random blocks, the same for the same seed. Planner-like blocks have
// allowances of at most half their size and mostly positive profit; wild
// ones have any allowance, tiny and oversized blocks and many profits <= 0.
std::vector<TestBlock> randomBlocks(unsigned seed, int count, int side, bool wild);

// output.blocks and output.blanks as the planner writes them, and
// floorsize.input with the given text unless it is empty.
void writeInput(const WorkDir& dir, const std::vector<TestBlock>& blocks, const std::string& floorsize);

// A database holding the blocks on a stencil of the given side.
tarselfp::DB makeDB(const std::vector<TestBlock>& blocks, int side);

// A block on the stencil as a placement shows it.
struct PlacedRect {
    std::string name;
    double x, y, w, h, hAllow, vAllow;
};

// What breaks the placement rule: a block outside the stencil, or a pair
// that is neither apart along x nor along y by their shared allowance.
std::vector<std::string> violations(const std::vector<PlacedRect>& placed, double width, double height);

// The blocks of the database inside its stencil.
std::vector<PlacedRect> placedBlocks(const tarselfp::DB& db);

// One line of out.fp.
struct PlacementLine {
    std::string name;
    double x = 0;
    double y = 0;
};

// The lines of out.fp after its count; an empty list when the count does
// not match the lines.
std::vector<PlacementLine> readPlacement(const std::string& text);

// The blocks that a placement puts on the stencil (the planner's fit test:
// both far edges within the stencil).
std::vector<PlacedRect> placedBlocks(const std::vector<TestBlock>& blocks, const std::vector<PlacementLine>& placement,
                                     int side);

// The profit of the blocks that a placement puts on the stencil.
long long placedProfit(const std::vector<TestBlock>& blocks, const std::vector<PlacementLine>& placement, int side);
