// Strategy 1: similar characters are merged into boxes that the packer
// places as one block each.
#include "twod/Clustering.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "model/Progress.h"

ClusterBox ClusterBox::fromCell(const Cell& c) {
    return ClusterBox{c.id(), c.length(), c.width(), c.hblank(), c.vblank()};
}

namespace {
// Sizes are grown in 64 bits and held at the 32-bit limits, so that absurd
// benchmark sizes cannot overflow.
int grownSize(int a, int b, int shared) { return clampToInt(static_cast<long long>(a) + b - shared); }
}  // namespace

void ClusterBox::HExtend(const ClusterBox& p) {
    const int shared = std::min(hblank, p.hblank);
    // Example: a box of length 10 with hblank 2 joins a partner of length 8 with hblank 3; they
    // share 2, so the length becomes 10 + 8 - 2 = 16.
    length = grownSize(length, p.length, shared);
    width = std::max(width, p.width);
    hblank = shared;
    // The box may only lend out the blank every member has on that side.
    vblank = std::min(vblank, p.vblank);
}

void ClusterBox::VExtend(const ClusterBox& p) {
    const int shared = std::min(vblank, p.vblank);
    width = grownSize(width, p.width, shared);
    length = std::max(length, p.length);
    vblank = shared;
    hblank = std::min(hblank, p.hblank);
}

double BoxCoordinates::operator()(const ClusterBox& q, size_t k) const {
    switch (k) {
        case 0: return q.length;
        case 1: return q.width;
        case 2: return q.hblank;
        default: return q.vblank;
    }
}

DirectInfo getDirectInfo(double length, double width) {
    // A box with no extent on either side may grow either way. Example: length 10 and width 15
    // give a ratio of 1.5, so the box widens; ratios between 5/6 and 1.2 leave the choice to
    // getDistance.
    if (length <= 0.001 || width <= 0.001) return DIR_EITHER;
    const double ratio = width / length;
    if (ratio >= 1.2) return DIR_HORIZONTAL;      // a tall box widens
    if (ratio <= 5.0 / 6.0) return DIR_VERTICAL;  // a wide box grows taller
    return DIR_EITHER;
}

double getDistance(const ClusterBox& q, const ClusterBox& p, DirectInfo& d) {
    // Both directions pay the same blank mismatch; they differ only by the mismatch of the side
    // being joined.
    const double blanks =
        std::fabs(static_cast<double>(q.hblank) - p.hblank) + std::fabs(static_cast<double>(q.vblank) - p.vblank);
    const double h = std::fabs(static_cast<double>(q.length) - p.length) + blanks;
    const double v = std::fabs(static_cast<double>(q.width) - p.width) + blanks;
    if (d == DIR_HORIZONTAL) return h;
    if (d == DIR_VERTICAL) return v;
    // Ties go to vertical.
    d = h < v ? DIR_HORIZONTAL : DIR_VERTICAL;
    return d == DIR_HORIZONTAL ? h : v;
}

namespace {
// One past the largest id: the characters are known by id.
size_t idRange(const std::vector<Cell*>& cells) {
    int range = 0;
    // merged_ and links_ are indexed by id, so every id must be non-negative.
    for (const Cell* c : cells) range = std::max(range, c->id() + 1);
    return static_cast<size_t>(range);
}
}  // namespace

BoxMerger::BoxMerger(const std::vector<Cell*>& cells, const ClusterSettings& settings)
    : cells_(cells), settings_(settings), merged_(idRange(cells), false), links_(merged_.size()) {
    for (const Cell* c : cells_) tree_.insert(ClusterBox::fromCell(*c));
}

bool BoxMerger::findAndMerge(ClusterBox& q, const std::vector<ClusterBox>& candidates) {
    const DirectInfo dir = getDirectInfo(q.length, q.width);
    double best = 99999999999.0;
    const ClusterBox* partner = nullptr;
    DirectInfo partnerDir = dir;
    for (const ClusterBox& p : candidates) {
        // Boxes merged earlier in this pass are skipped, so each box takes part in at most one
        // merge per pass.
        if (p.id == q.id || merged_[p.id]) continue;
        DirectInfo d = dir;
        const double dist = getDistance(q, p, d);
        // The strict comparison keeps the first of equally distant candidates.
        if (dist < best) {
            partner = &p;
            best = dist;
            partnerDir = d;
        }
    }
    // A best distance equal to settings_.distance still merges.
    if (!partner || best > settings_.distance) return false;

    merged_[q.id] = true;
    merged_[partner->id] = true;
    BoxLink& link = links_[partner->id];
    link.into = q.id;
    if (partnerDir == DIR_HORIZONTAL) {
        // The partner's offset is taken from q before q grows: with the numbers above, it sits at
        // dx 10 - 2 = 8.
        link.dx = grownSize(link.dx, q.length, std::min(q.hblank, partner->hblank));
        q.HExtend(*partner);
    } else {
        link.dy = grownSize(link.dy, q.width, std::min(q.vblank, partner->vblank));
        q.VExtend(*partner);
    }
    return true;
}

bool BoxMerger::mergePass() {
    // The tree keeps the old boxes until the pass ends, so range queries see sizes from the start
    // of the pass.
    const std::vector<ClusterBox> boxes(tree_.begin(), tree_.end());
    std::vector<ClusterBox> grown;
    for (ClusterBox q : boxes) {
        if (merged_[q.id]) continue;
        std::vector<ClusterBox> near;
        tree_.find_within_range(q, settings_.range, std::back_inserter(near));
        // q is a copy, so the grown box is collected in grown while the tree's copy stays as it
        // was.
        if (findAndMerge(q, near)) grown.push_back(q);
    }

    std::vector<ClusterBox> kept;
    std::copy_if(boxes.begin(), boxes.end(), std::back_inserter(kept),
                 [this](const ClusterBox& q) { return !merged_[q.id]; });
    for (const ClusterBox& q : grown) {
        // A grown box may merge again in the next pass; absorbed partners keep their flag and
        // leave the tree.
        merged_[q.id] = false;
        kept.push_back(q);
    }
    tree_.efficient_replace_and_optimise(kept);
    return !grown.empty();
}

void BoxMerger::mergeDownToCount() {
    Progress progress("clustering");
    bool changed = true;
    // Passes stop once the count falls to settings_.count or a pass merges nothing, so more boxes
    // than the target can remain.
    for (int pass = 1; changed && static_cast<long long>(tree_.size()) > settings_.count; ++pass) {
        progress.update("pass " + std::to_string(pass) + ", " + std::to_string(tree_.size()) + " boxes");
        changed = mergePass();
    }
}

std::vector<PackerBlock> BoxMerger::blocks() const {
    // Every character joins the box of the root its links lead to, at the
    // sum of their offsets.
    std::vector<std::vector<BlockMember>> members(links_.size());
    for (Cell* c : cells_) {
        BlockMember m{c, 0, 0};
        int root = c->id();
        // The walk ends at a link whose into is negative. Example: a character absorbed at dx 8
        // into a box that was itself absorbed at dx 20 ends at dx 28.
        for (; links_[root].into >= 0; root = links_[root].into) {
            m.dx += links_[root].dx;
            m.dy += links_[root].dy;
        }
        members[root].push_back(m);
    }
    std::vector<PackerBlock> blocks;
    for (const ClusterBox& q : tree_) {
        long long cp = 0;
        long long vsb = 0;
        for (const BlockMember& m : members[q.id]) {
            // Shot counts are summed in 64 bits and clamped to int when stored.
            cp += m.cell->cpShots();
            vsb += m.cell->vsbShots();
        }
        blocks.push_back(
            {q.id, q.length, q.width, q.hblank, q.vblank, clampToInt(cp), clampToInt(vsb), std::move(members[q.id])});
    }
    return blocks;
}

std::vector<PackerBlock> clusterCharacters(const std::vector<Cell*>& cells, const ClusterSettings& settings) {
    BoxMerger merger(cells, settings);
    merger.mergeDownToCount();
    return merger.blocks();
}
