/*
 * Builds test inputs for the packer and checks its results. randomBlocks draws blocks from a
 * seeded Draw. writeInput writes those blocks as the input files the program reads, and makeDB
 * loads the same blocks straight into a tarselfp::DB. After a run, readPlacement parses the out.fp
 * text and placedBlocks turns either a DB or a parsed placement into PlacedRect values. violations
 * then checks those values against the stencil bounds and against pairwise allowance spacing, and
 * placedProfit sums vsbShots minus cpShots over the blocks that fit. Blocks and placement lines
 * are paired by index, never by name.
 */
#include "TilvaneTestSupport.h"

#include <algorithm>
#include <sstream>

#include "PackerTestSupport.h"
#include "common/Draw.h"

namespace {

// The block's name carries its index, so the names within one call never repeat. In planner-like
// mode each side is drawn between largest/3+1 and largest; side 100 gives largest 20 and sizes
// drawn from 7 to 20. In wild mode a side may reach side + side/10 (110 for side 100).
TestBlock randomBlock(common::Draw& draw, int number, int side, bool wild) {
    TestBlock b;
    b.name = "M" + std::to_string(number);
    // max keeps the range usable on small stencils: side 4 gives side/5 = 0, so largest becomes 2
    // and the draw range is 1 to 2.
    const int largest = std::max(2, side / 5);
    b.length = wild ? draw.uniform(1, side + side / 10) : draw.uniform(largest / 3 + 1, largest);
    b.width = wild ? draw.uniform(1, side + side / 10) : draw.uniform(largest / 3 + 1, largest);
    // On a 0-or-1 draw, a wild block is replaced by a tiny one of 1 to 12 per side, whatever the
    // stencil side.
    if (wild && draw.uniform(0, 1) == 0) {
        b.length = draw.uniform(1, 12);
        b.width = draw.uniform(1, 12);
    }
    // Planner-like allowances stay within half the block's own extent. Wild ones are drawn from 0
    // to 15 regardless of size, so they can exceed a tiny block.
    b.hAllow = wild ? draw.uniform(0, 15) : draw.uniform(0, b.length / 2);
    b.vAllow = wild ? draw.uniform(0, 15) : draw.uniform(0, b.width / 2);
    b.cpShots = draw.uniform(1, 3);
    // Profit is vsbShots minus cpShots. Planner-like blocks draw 2 to 60 against 1 to 3, while the
    // wild range starting at 0 lets profit reach zero or below.
    b.vsbShots = wild ? draw.uniform(0, 40) : draw.uniform(2, 60);
    return b;
}

// The planner's fit test: both far edges within the stencil.
bool fitsStencil(const TestBlock& b, const PlacementLine& p, int side) {
    // Only the far edges are compared; with side 100, x 80 and length 20 fits (100 <= 100), but
    // length 21 does not.
    return p.x + b.length <= side && p.y + b.width <= side;
}

}  // namespace

std::vector<TestBlock> randomBlocks(unsigned seed, int count, int side, bool wild) {
    common::Draw draw(seed);
    std::vector<TestBlock> blocks;
    // The clamp stops a negative count from turning into a huge size_t; such a count yields an
    // empty list because the loop does not run.
    blocks.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int k = 0; k < count; ++k) blocks.push_back(randomBlock(draw, k, side, wild));
    return blocks;
}

void writeInput(const WorkDir& dir, const std::vector<TestBlock>& blocks, const std::string& floorsize) {
    std::vector<std::string> lines;
    std::ostringstream blanks;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const TestBlock& b = blocks[k];
        lines.push_back(blockLine(b.name, b.length, b.width, b.vsbShots, b.cpShots));
        // Each blanks line is the block's index, then hAllow and vAllow. The allowances are
        // therefore tied to the block's position in output.blocks.
        blanks << k << "  " << b.hAllow << "  " << b.vAllow << "\n";
    }
    dir.write("output.blocks", blocksFile(lines));
    dir.write("output.blanks", blanks.str());
    // An empty floorsize means no floorsize.input is written at all, so a run sees the
    // missing-file case.
    if (!floorsize.empty()) dir.write("floorsize.input", floorsize);
}

tarselfp::DB makeDB(const std::vector<TestBlock>& blocks, int side) {
    tarselfp::DB db;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const TestBlock& b = blocks[k];
        // The node number k is the same index the blanks file would use for this block.
        tarselfp::Node node = tarselfp::Node::rectangle(b.name, static_cast<float>(b.length),
                                                        static_cast<float>(b.width), static_cast<int>(k));
        node.hAllow = static_cast<float>(b.hAllow);
        node.vAllow = static_cast<float>(b.vAllow);
        node.vsbShots = static_cast<float>(b.vsbShots);
        node.cpShots = static_cast<float>(b.cpShots);
        db.nodes.blocks.push_back(node);
    }
    // Called only after the loop, once every block is in nodes.blocks.
    db.nodes.buildOverlapTables();
    db.stencilWidth = db.stencilHeight = static_cast<float>(side);
    return db;
}

std::vector<std::string> violations(const std::vector<PlacedRect>& placed, double width, double height) {
    std::vector<std::string> found;
    for (const PlacedRect& r : placed)
        if (r.x < 0 || r.y < 0 || r.x + r.w > width || r.y + r.h > height) found.push_back(r.name + " outside");
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const PlacedRect& a = placed[i];
            const PlacedRect& b = placed[j];
            const double h = std::min(a.hAllow, b.hAllow);
            const double v = std::min(a.vAllow, b.vAllow);
            // The shared allowance is the smaller of the two, and it lets a pair overlap by that
            // much. With M12 at y 0, height 40, and M4 at y 38, both with vAllow 2: 0 + 40 - 2 =
            // 38 <= 38, so they are apart along y.
            const bool apartX = a.x + a.w - h <= b.x || b.x + b.w - h <= a.x;
            const bool apartY = a.y + a.h - v <= b.y || b.y + b.h - v <= a.y;
            // A pair is reported only when it is close along both axes, and each pair only once
            // because j starts after i.
            if (!apartX && !apartY) found.push_back(a.name + " and " + b.name + " too close");
        }
    return found;
}

std::vector<PlacedRect> placedBlocks(const tarselfp::DB& db) {
    std::vector<PlacedRect> placed;
    for (const tarselfp::Node& b : db.nodes.blocks)
        if (db.isInside(b)) placed.push_back({b.name, b.x, b.y, b.width, b.height, b.hAllow, b.vAllow});
    return placed;
}

std::vector<PlacementLine> readPlacement(const std::string& text) {
    std::istringstream in(text);
    std::size_t count = 0;
    // Without a leading count there is nothing to match, so the result is empty.
    if (!(in >> count)) return {};
    std::vector<PlacementLine> lines;
    PlacementLine line;
    while (in >> line.name >> line.x >> line.y) lines.push_back(line);
    if (lines.size() != count) return {};
    return lines;
}

std::vector<PlacedRect> placedBlocks(const std::vector<TestBlock>& blocks, const std::vector<PlacementLine>& placement,
                                     int side) {
    std::vector<PlacedRect> placed;
    // Stops at the shorter of the two lists.
    for (std::size_t k = 0; k < blocks.size() && k < placement.size(); ++k) {
        const TestBlock& b = blocks[k];
        const PlacementLine& p = placement[k];
        // A block parked outside the stencil is dropped here; on side 100, M9 at (100, 100) fails
        // because 100 + 30 > 100.
        if (fitsStencil(b, p, side))
            placed.push_back({b.name, p.x, p.y, static_cast<double>(b.length), static_cast<double>(b.width),
                              static_cast<double>(b.hAllow), static_cast<double>(b.vAllow)});
    }
    return placed;
}

long long placedProfit(const std::vector<TestBlock>& blocks, const std::vector<PlacementLine>& placement, int side) {
    long long profit = 0;
    for (std::size_t k = 0; k < blocks.size() && k < placement.size(); ++k)
        if (fitsStencil(blocks[k], placement[k], side)) profit += blocks[k].vsbShots - blocks[k].cpShots;
    return profit;
}
