// Strategy 1: similar characters are merged into boxes that the packer
// places as one block each.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "model/Progress.h"
#include "twod/Design2D.h"
#include "twod/Quadruple.h"

quadruple quadruple::fromCell(const Cell& c) {
    return quadruple{c.id(), c.length(), c.width(), c.hblank(), c.vblank()};
}

namespace {
// Sizes are grown in 64 bits and held at the 32-bit limits, so that absurd
// benchmark sizes cannot overflow.
int grownSize(int a, int b, int shared) { return clampToInt(static_cast<long long>(a) + b - shared); }
}  // namespace

void quadruple::HExtend(const quadruple& p) {
    const int shared = std::min(hblank, p.hblank);
    length = grownSize(length, p.length, shared);
    width = std::max(width, p.width);
    hblank = shared;
    // The box may only lend out the blank every member has on that side.
    vblank = std::min(vblank, p.vblank);
}

void quadruple::VExtend(const quadruple& p) {
    const int shared = std::min(vblank, p.vblank);
    width = grownSize(width, p.width, shared);
    length = std::max(length, p.length);
    vblank = shared;
    hblank = std::min(hblank, p.hblank);
}

double tac::operator()(const quadruple& q, size_t k) const {
    switch (k) {
        case 0: return q.length;
        case 1: return q.width;
        case 2: return q.hblank;
        default: return q.vblank;
    }
}

DirectInfo getDirectInfo(double length, double width) {
    if (length <= 0.001 || width <= 0.001) return DIR_EITHER;
    const double ratio = width / length;
    if (ratio >= 1.2) return DIR_HORIZONTAL;      // a tall box widens
    if (ratio <= 5.0 / 6.0) return DIR_VERTICAL;  // a wide box grows taller
    return DIR_EITHER;
}

double getDistance(const quadruple& q, const quadruple& p, DirectInfo& d) {
    const double blanks =
        std::fabs(static_cast<double>(q.hblank) - p.hblank) + std::fabs(static_cast<double>(q.vblank) - p.vblank);
    const double h = std::fabs(static_cast<double>(q.length) - p.length) + blanks;
    const double v = std::fabs(static_cast<double>(q.width) - p.width) + blanks;
    if (d == DIR_HORIZONTAL) return h;
    if (d == DIR_VERTICAL) return v;
    d = h < v ? DIR_HORIZONTAL : DIR_VERTICAL;
    return d == DIR_HORIZONTAL ? h : v;
}

void Design2D::initKDTree(BoxTree& tree) const {
    for (const Cell* c : cells()) tree.insert(quadruple::fromCell(*c));
}

bool Design2D::findAndMerge(quadruple& q, const std::vector<quadruple>& candidates) {
    const DirectInfo dir = getDirectInfo(q.length, q.width);
    double best = 99999999999.0;
    const quadruple* partner = nullptr;
    DirectInfo partnerDir = dir;
    for (const quadruple& p : candidates) {
        if (p.id == q.id || mergedFlag_[p.id]) continue;
        DirectInfo d = dir;
        const double dist = getDistance(q, p, d);
        if (dist < best) {
            partner = &p;
            best = dist;
            partnerDir = d;
        }
    }
    if (!partner || best > settings().cluster.distance) return false;

    mergedFlag_[q.id] = true;
    mergedFlag_[partner->id] = true;
    belongID_[partner->id] = q.id;
    if (partnerDir == DIR_HORIZONTAL) {
        subX_[partner->id] = grownSize(subX_[partner->id], q.length, std::min(q.hblank, partner->hblank));
        q.HExtend(*partner);
    } else {
        subY_[partner->id] = grownSize(subY_[partner->id], q.width, std::min(q.vblank, partner->vblank));
        q.VExtend(*partner);
    }
    return true;
}

bool Design2D::clusteringPass(BoxTree& tree) {
    const std::vector<quadruple> boxes(tree.begin(), tree.end());
    std::vector<quadruple> grown;
    for (quadruple q : boxes) {
        if (mergedFlag_[q.id]) continue;
        std::vector<quadruple> near;
        tree.find_within_range(q, settings().cluster.range, std::back_inserter(near));
        if (findAndMerge(q, near)) grown.push_back(q);
    }

    std::vector<quadruple> kept;
    std::copy_if(boxes.begin(), boxes.end(), std::back_inserter(kept),
                 [this](const quadruple& q) { return !mergedFlag_[q.id]; });
    for (const quadruple& q : grown) {
        mergedFlag_[q.id] = false;
        kept.push_back(q);
    }
    tree.efficient_replace_and_optimise(kept);
    return !grown.empty();
}

void Design2D::clustering() {
    BoxTree tree;
    initKDTree(tree);
    Progress progress("clustering");
    bool changed = true;
    for (int pass = 1; changed && static_cast<long long>(tree.size()) > settings().cluster.count; ++pass) {
        progress.update("pass " + std::to_string(pass) + ", " + std::to_string(tree.size()) + " boxes");
        changed = clusteringPass(tree);
    }
    updateCells(tree);
}

Design2D::BoxPath Design2D::pathToRoot(int id) const {
    BoxPath path{id, 0, 0};
    while (belongID_[path.root] >= 0) {
        path.dx += subX_[path.root];
        path.dy += subY_[path.root];
        path.root = belongID_[path.root];
    }
    return path;
}

void Design2D::updateCells(const BoxTree& tree) {
    for (const Cell* c : cells()) {
        if (Cell* root = cellById(pathToRoot(c->id()).root)) root->addMember(c->id());
    }
    clusterCells_.clear();
    for (const quadruple& q : tree) {
        long long cp = 0;
        long long vsb = 0;
        if (const Cell* root = cellById(q.id)) {
            for (int member : root->members()) {
                const Cell* m = cellById(member);
                cp += m->cpShots();
                vsb += m->vsbShots();
            }
        }
        Cell* record =
            new Cell(Cell::clusterForm, q.id, q.width, q.length, q.hblank, q.vblank, clampToInt(cp), clampToInt(vsb));
        clusterRecords_.push_back(record);
        clusterCells_.push_back(record);
    }
}
