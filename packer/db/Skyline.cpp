#include <algorithm>
#include <cmath>
#include <deque>
#include <iostream>
#include <limits>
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
        const float w = block.width;
        const float h = block.height;
        int best = -1;
        float bestFree = db_.stencilHeight + 1;
        // A block without a positive size has no place on the stencil.
        if (w > 0 && h > 0) {
            computeSeen(block.index);
            // The free height at x is the least seen height over the columns
            // under the block; the windows only move right, so a queue of
            // ascending candidates gives each window's minimum.
            std::deque<int> window;
            int next = 0;
            for (int x = 0; x <= columns_ && x < db_.stencilWidth; ++x) {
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
                if (m > h && m < bestFree) {
                    bestFree = m;
                    best = x;
                }
            }
        }
        if (best == -1) {
            block.x = db_.stencilWidth;
            block.y = db_.stencilHeight;
            block.onStencil = false;
            return;
        }
        block.x = static_cast<float>(best);
        block.y = static_cast<float>(top_) - bestFree;
        block.onStencil = true;
        const int rest = truncated(bestFree - h);
        const int last = windowEnd(best, static_cast<float>(best) + w);
        for (int c = best; c < last; ++c) {
            freeHeight_[c] = rest;
            owner_[c] = block.index;
        }
    }

private:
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
};

}  // namespace

void DB::packSkyline() {
    Skyline skyline(*this);
    std::cout << "maxWidth = " << stencilWidth << " maxHeight = " << stencilHeight << '\n';
    for (Node* block : packingOrder(nodes.blocks)) skyline.place(*block);
}

}  // namespace tarselfp
