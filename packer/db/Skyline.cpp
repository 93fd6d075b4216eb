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

// The first x in [lo, hi) at which `holds` is true, or hi; `holds` must be
// false and then true along [lo, hi).
template <typename Holds>
int firstWhere(int lo, int hi, Holds holds) {
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (holds(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// A place a block may take: its left column, its bottom edge and the free
// height from there to the top edge. The columns from x up to `end` offer
// the same bottom edge and free height.
struct Spot {
    int x;
    float y;
    float free;
    int end;
};

// The tighter spot comes first: less free height, then further left.
bool looser(const Spot& a, const Spot& b) { return a.free > b.free || (a.free == b.free && a.x > b.x); }

// Columns [start, end) of one free height under one topmost block.
struct Run {
    int start;
    int end;
    int freeHeight;
    int owner;
};

// Columns [start, end) that one block sees with one free height.
struct Piece {
    int start;
    int end;
    float seen;
};

// The skyline of unit columns, held as runs of equal columns: for each
// column the free height below the top edge and the number of the block
// lying topmost over it. The work per block grows with the runs and the
// placed blocks, not with the stencil's side.
//
// Why runs suffice: every test on a column x (the window of columns under
// the block, the free height it offers, whether the block ends inside the
// stencil, and along x whether it reaches into each placed block beyond
// their allowance) is monotone in x between the edges of runs and of placed
// blocks, since integers below 2^24 are exact floats and float rounding is
// monotone; binary searches find where each test turns. Between two such
// turns the columns offer one bottom edge, and a block lifted there meets
// the same blocks at the same heights, so it fits at all of them or at none;
// the leftmost decides for the rest, as it comes first among equal spots.
class Skyline {
public:
    explicit Skyline(DB& db)
        : db_(db),
          columns_(std::max(0, truncated(std::min<float>(db.stencilWidth, DB::kMaxStencilSide)))),
          top_(truncated(db.stencilHeight)) {
        if (columns_ > 0) runs_.push_back(Run{0, columns_, top_, -1});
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
        cover(Run{spot->x, windowEnd(spot->x, static_cast<float>(spot->x) + block.width), rest, block.index});
    }

private:
    // The skyline's spots, tightest first; the first at which the block
    // keeps the shared-blank rule with every placed block wins.
    std::optional<Spot> tightestLegalSpot(const Node& block) {
        // A block without a positive size has no place on the stencil.
        if (!(block.width > 0 && block.height > 0)) return std::nullopt;
        computeSeen(block.index);
        collectSpots(block);
        std::make_heap(spots_.begin(), spots_.end(), looser);
        while (!spots_.empty()) {
            std::pop_heap(spots_.begin(), spots_.end(), looser);
            const Spot spot = spots_.back();
            spots_.pop_back();
            // Lifting only makes a spot tighter, so a lifted spot that still
            // fits beats every spot left.
            if (const std::optional<Spot> legal = liftedToLegal(block, spot)) return legal;
            // The columns up to the next turn of a reach test fail alike.
            const int next = nextReachTurn(block, spot.x, spot.end);
            if (next < spot.end) {
                spots_.push_back(Spot{next, spot.y, spot.free, spot.end});
                std::push_heap(spots_.begin(), spots_.end(), looser);
            }
        }
        return std::nullopt;
    }

    // The first column the block may start at in each stretch of columns
    // that offer it one free height, with that height when it exceeds the
    // block's height.
    void collectSpots(const Node& block) {
        const float w = block.width;
        const float h = block.height;
        spots_.clear();
        const auto endAt = [&](int x) { return static_cast<float>(x) + w; };
        const auto lastAt = [&](int x) { return windowEnd(x, endAt(x)); };
        // Columns from xEnd on start or end the block beyond the stencil.
        const int xEnd = firstWhere(0, columns_ + 1, [&](int x) {
            return !(static_cast<float>(x) < db_.stencilWidth && endAt(x) < db_.stencilWidth);
        });
        std::vector<int> turns = {0, xEnd, firstWhere(0, xEnd, [&](int x) { return lastAt(x) <= x; })};
        for (const Piece& piece : pieces_) {
            turns.push_back(piece.end);
            turns.push_back(firstWhere(0, xEnd, [&](int x) { return lastAt(x) > piece.start; }));
        }
        std::sort(turns.begin(), turns.end());
        turns.erase(std::unique(turns.begin(), turns.end()), turns.end());
        turns.erase(std::upper_bound(turns.begin(), turns.end(), xEnd), turns.end());
        // The free height at x is the least seen height over the pieces
        // under the block; the windows only move right, so a queue of
        // ascending candidates gives each window's minimum.
        std::deque<std::size_t> window;
        std::size_t next = 0;
        for (std::size_t k = 0; k + 1 < turns.size(); ++k) {
            const int x = turns[k];
            const int last = lastAt(x);
            for (; next < pieces_.size() && pieces_[next].start < last; ++next) {
                while (!window.empty() && pieces_[window.back()].seen >= pieces_[next].seen) window.pop_back();
                window.push_back(next);
            }
            while (!window.empty() && pieces_[window.front()].end <= x) window.pop_front();
            float m = db_.stencilHeight;
            if (last > x && !window.empty()) m = std::min(m, pieces_[window.front()].seen);
            if (m > h) spots_.push_back(Spot{x, static_cast<float>(top_) - m, m, turns[k + 1]});
        }
    }

    // The first column after x, and before end, at which the block's reach
    // into some placed block along x may cross their allowance. The reach
    // grows while the block starts left of the other and shrinks once it
    // starts right of it.
    int nextReachTurn(const Node& block, int x, int end) const {
        int next = end;
        for (const Node* other : placed_) {
            const float allowance = db_.nodes.hOverlapTable.at(block.index, other->index);
            const auto reaches = [&](int c) {
                return reachInto(static_cast<float>(c), block.width, other->x, other->width) > allowance;
            };
            const int edge = firstWhere(0, end, [&](int c) { return !(static_cast<float>(c) < other->x); });
            const int past = firstWhere(edge, end, [&](int c) { return static_cast<float>(c) > other->x; });
            const int rise = firstWhere(0, edge, reaches);
            const int fall = firstWhere(past, end, [&](int c) { return !reaches(c); });
            for (const int turn : {edge, past, rise, fall})
                if (turn > x) next = std::min(next, turn);
        }
        return next;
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

    // The runs with the columns of `run` given over to it.
    void cover(const Run& run) {
        if (run.start >= run.end) return;
        std::vector<Run> runs;
        runs.reserve(runs_.size() + 2);
        for (const Run& old : runs_) {
            if (old.start < run.start)
                runs.push_back(Run{old.start, std::min(old.end, run.start), old.freeHeight, old.owner});
            if (old.start < run.end && run.end <= old.end) runs.push_back(run);
            if (run.end < old.end)
                runs.push_back(Run{std::max(old.start, run.end), old.end, old.freeHeight, old.owner});
        }
        runs_ = std::move(runs);
    }

    // The free height of each column as block i sees it: it may sink into the
    // vertical allowance of the block below, or, within that block's
    // horizontal allowance of its right edge, beside it down to half its height.
    void computeSeen(int i) {
        const OverlapTable& hOverlap = db_.nodes.hOverlapTable;
        const OverlapTable& vOverlap = db_.nodes.vOverlapTable;
        // std::min ignores a NaN on its right, which infinity mirrors in the queue.
        const auto seen = [](float f) { return std::isnan(f) ? std::numeric_limits<float>::infinity() : f; };
        pieces_.clear();
        for (const Run& run : runs_) {
            const auto f = static_cast<float>(run.freeHeight);
            if (run.owner == -1) {
                pieces_.push_back(Piece{run.start, run.end, seen(f)});
                continue;
            }
            const Node& below = *byNumber_[static_cast<std::size_t>(run.owner)];
            const long long rightEdge = truncated(below.x + below.width);
            // Columns further than the allowance from the right edge come first.
            const int beside = firstWhere(run.start, run.end, [&](int c) {
                return !(static_cast<float>(rightEdge - c) > hOverlap.at(run.owner, i));
            });
            if (run.start < beside) pieces_.push_back(Piece{run.start, beside, seen(f + vOverlap.at(run.owner, i))});
            if (beside < run.end) pieces_.push_back(Piece{beside, run.end, seen(f + below.height / 2)});
        }
    }

    DB& db_;
    int columns_;
    int top_;
    std::vector<Run> runs_;
    std::vector<Piece> pieces_;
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
