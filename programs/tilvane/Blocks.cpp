#include "tilvane/Blocks.h"

#include <algorithm>
#include <cmath>

namespace tilvane {

namespace {

// An extent rounded up to whole units; 0 when it is not a positive size of at most `side`.
int extent(float size, int side) {
    if (!(size > 0) || size > static_cast<float>(side)) return 0;
    return static_cast<int>(std::ceil(static_cast<double>(size)));
}

// An allowance rounded down to whole units, at most half the extent it belongs to.
int allowance(float value, int extent) {
    if (!(value > 0)) return 0;
    const double units = std::floor(std::min(static_cast<double>(value), static_cast<double>(extent)));
    return pieceAllowance(static_cast<int>(units), extent);
}

}  // namespace

Problem problemOf(const tarselfp::DB& db) {
    Problem problem;
    problem.width = static_cast<int>(db.stencilWidth);
    problem.height = static_cast<int>(db.stencilHeight);
    const std::vector<tarselfp::Node>& blocks = db.nodes.blocks;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const tarselfp::Node& b = blocks[k];
        const double profit = static_cast<double>(b.vsbShots) - static_cast<double>(b.cpShots);
        const int w = extent(b.width, problem.width);
        const int h = extent(b.height, problem.height);
        // A block that gains nothing on the stencil stays off it.
        if (!(profit > 0) || !std::isfinite(profit) || w == 0 || h == 0) continue;
        problem.pieces.push_back(
            Piece{static_cast<int>(k), w, h, allowance(b.hAllow, w), allowance(b.vAllow, h), profit});
    }
    return problem;
}

void applyPacking(tarselfp::DB& db, const Problem& problem, const Packing& packing) {
    for (tarselfp::Node& b : db.nodes.blocks) {
        b.x = db.stencilWidth;
        b.y = db.stencilHeight;
        b.onStencil = false;
    }
    for (std::size_t k = 0; k < problem.pieces.size(); ++k) {
        const Spot& s = packing.spots[k];
        if (!s.placed) continue;
        tarselfp::Node& b = db.nodes.blocks[static_cast<std::size_t>(problem.pieces[k].block)];
        b.x = static_cast<float>(s.x);
        b.y = static_cast<float>(s.y);
        b.onStencil = true;
    }
}

}  // namespace tilvane
