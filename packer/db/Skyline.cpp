#include <algorithm>
#include <cmath>
#include <deque>
#include <iostream>
#include <limits>
#include <optional>
#include <vector>

#include "DB.h"

namespace tarselfp {

namespace {

// A size or coordinate truncated to whole units, held within the int range.
int truncated(double value) {
    if (std::isnan(value)) return 0;
    if (value >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Blocks in packing order: most profitable first, equal profits in block order.
std::vector<Node*> packingOrder(std::vector<Node>& blocks) {
    std::vector<Node*> order;
    order.reserve(blocks.size());
    for (Node& block : blocks) order.push_back(&block);
    // A profit that is not a number goes last instead of breaking the order.
    auto key = [](const Node* block) {
        const float p = block->profit();
        return std::isnan(p) ? -std::numeric_limits<float>::infinity() : p;
    };
    std::stable_sort(order.begin(), order.end(), [&](const Node* a, const Node* b) { return key(a) > key(b); });
    return order;
}

// How far the extents [p, p + lp) and [q, q + lq) reach into each other,
// measured from the one that starts first; when both start together the
// longer counts.
float reachInto(float p, float lp, float q, float lq) {
    if (p < q) return p + lp - q;
    if (q < p) return q + lq - p;
    return std::max(lp, lq);
}

// A place a block may take: its left column, its bottom edge and the free
// height from there to the top edge.
struct Spot {
    int x;
    float y;
    float free;
};

// The tighter spot comes first: less free height, then further left.
bool looser(const Spot& a, const Spot& b) { return a.free > b.free || (a.free == b.free && a.x > b.x); }

// The skyline of unit columns: for each column the free height below the top
// edge and the number of the block lying topmost over it.
class Skyline {
public:
    explicit Skyline(DB& db)
        : db_(db),
          columns_(std::max(0, truncated(std::min<float>(db.stencilWidth, DB::kMaxStencilSide)))),
          top_(truncated(db.stencilHeight)),
          freeHeight_(static_cast<std::size_t>(columns_), top_),
          owner_(static_cast<std::size_t>(columns_), -1),
          seen_(static_cast<std::size_t>(columns_)) {
        for (const Node& block : db.nodes.blocks) {
            if (block.index < 0) continue;
            const auto number = static_cast<std::size_t>(block.index);
            if (number >= byNumber_.size()) byNumber_.resize(number + 1, nullptr);
            byNumber_[number] = &block;
        }
    }

    void place(Node& block) {
        const std::optional<Spot> spot = tightestLegalSpot(block);
        if (!spot) {
            block.x = db_.stencilWidth;
            block.y = db_.stencilHeight;
            block.onStencil = false;
            return;
        }
        block.x = static_cast<float>(spot->x);
        block.y = spot->y;
        block.onStencil = true;
        placed_.push_back(&block);
        const int rest = truncated(spot->free - block.height);
        const int last = windowEnd(spot->x, static_cast<float>(spot->x) + block.width);
        for (int c = spot->x; c < last; ++c) {
            freeHeight_[c] = rest;
            owner_[c] = block.index;
        }
    }

private:
    // The skyline's spots, tightest first; the first at which the block
    // keeps the shared-blank rule with every placed block wins.
    std::optional<Spot> tightestLegalSpot(const Node& block) {
        // A block without a positive size has no place on the stencil.
        if (!(block.width > 0 && block.height > 0)) return std::nullopt;
        collectSpots(block);
        std::make_heap(spots_.begin(), spots_.end(), looser);
        while (!spots_.empty()) {
            std::pop_heap(spots_.begin(), spots_.end(), looser);
            const Spot spot = spots_.back();
            spots_.pop_back();
            // Lifting only makes a spot tighter, so a lifted spot that still
            // fits beats every spot left.
            if (const std::optional<Spot> legal = liftedToLegal(block, spot)) return legal;
        }
        return std::nullopt;
    }

    // Every column the block may start at, with the free height the skyline
    // offers there when that exceeds the block's height.
    void collectSpots(const Node& block) {
        const float w = block.width;
        const float h = block.height;
        spots_.clear();
        computeSeen(block.index);
        // The free height at x is the least seen height over the columns
        // under the block; the windows only move right, so a queue of
        // ascending candidates gives each window's minimum.
        std::deque<int> window;
        int next = 0;
        for (int x = 0; x <= columns_ && static_cast<float>(x) < db_.stencilWidth; ++x) {
            const float end = static_cast<float>(x) + w;
            const int last = windowEnd(x, end);
            for (next = std::max(next, x); next < last; ++next) {
                while (!window.empty() && seen_[window.back()] >= seen_[next]) window.pop_back();
                window.push_back(next);
            }
            while (!window.empty() && window.front() < x) window.pop_front();
            if (!(end < db_.stencilWidth)) continue;
            float m = db_.stencilHeight;
            if (!window.empty()) m = std::min(m, seen_[window.front()]);
            if (m > h) spots_.push_back(Spot{x, static_cast<float>(top_) - m, m});
        }
    }

    // The skyline forgets the upper part of a block that another sank beside
    // and measures partly covered columns from whole units, so a spot may
    // reach into a placed block. Such a spot is lifted onto that block, as
    // far as their vertical allowance lets it sink, until it keeps the rule
    // with all of them; none when the block then sticks out at the top.
    std::optional<Spot> liftedToLegal(const Node& block, Spot spot) const {
        for (bool lifted = true; lifted;) {
            lifted = false;
            for (const Node* other : placed_) {
                if (!collides(block, spot, *other)) continue;
                spot.y = liftedOnto(block, spot.y, *other);
                spot.free = static_cast<float>(top_) - spot.y;
                if (!(spot.free > block.height)) return std::nullopt;
                lifted = true;
            }
        }
        return spot;
    }

    // The block at the spot reaches into the other by more than their
    // shared allowance along both axes.
    bool collides(const Node& block, const Spot& spot, const Node& other) const {
        const float alongX = reachInto(static_cast<float>(spot.x), block.width, other.x, other.width);
        const float alongY = reachInto(spot.y, block.height, other.y, other.height);
        return alongX > db_.nodes.hOverlapTable.at(block.index, other.index) &&
               alongY > db_.nodes.vOverlapTable.at(block.index, other.index);
    }

    // A bottom edge above y at which the block rests on the other, sunk into
    // it by their vertical allowance but never below its bottom edge.
    float liftedOnto(const Node& block, float y, const Node& other) const {
        const float shared = db_.nodes.vOverlapTable.at(block.index, other.index);
        const float top = other.y + other.height;
        const float onto = shared < other.height ? top - shared : top;
        return onto > y ? onto : std::nextafter(y, std::numeric_limits<float>::infinity());
    }

    // One past the last column c with c < end, for a block whose left edge is x.
    int windowEnd(int x, float end) const {
        if (!(end > static_cast<float>(x))) return x;
        return static_cast<int>(std::min<double>(std::ceil(end), columns_));
    }

    // The free height of each column as block i sees it: it may sink into the
    // vertical allowance of the block below, or, within that block's
    // horizontal allowance of its right edge, beside it down to half its height.
    void computeSeen(int i) {
        const OverlapTable& hOverlap = db_.nodes.hOverlapTable;
        const OverlapTable& vOverlap = db_.nodes.vOverlapTable;
        for (int c = 0; c < columns_; ++c) {
            float f = static_cast<float>(freeHeight_[c]);
            const int o = owner_[c];
            if (o != -1) {
                const Node& below = *byNumber_[static_cast<std::size_t>(o)];
                const long long gap = static_cast<long long>(truncated(below.x + below.width)) - c;
                if (static_cast<float>(gap) > hOverlap.at(o, i))
                    f += vOverlap.at(o, i);
                else
                    f += below.height / 2;
            }
            // std::min ignores a NaN on its right, which infinity mirrors in the queue.
            seen_[c] = std::isnan(f) ? std::numeric_limits<float>::infinity() : f;
        }
    }

    DB& db_;
    int columns_;
    int top_;
    std::vector<int> freeHeight_;
    std::vector<int> owner_;
    std::vector<float> seen_;
    std::vector<const Node*> byNumber_;
    std::vector<Spot> spots_;
    std::vector<const Node*> placed_;
};

}  // namespace

void DB::packSkyline() {
    Skyline skyline(*this);
    std::cout << "maxWidth = " << stencilWidth << " maxHeight = " << stencilHeight << '\n';
    for (Node* block : packingOrder(nodes.blocks)) skyline.place(*block);
}

}  // namespace tarselfp
