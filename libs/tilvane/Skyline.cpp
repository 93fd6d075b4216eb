#include "Skyline.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <numeric>
#include <tuple>

namespace tilvane {

namespace {

// Work counted per segment for sorting the segments: about the logarithm
// of a typical segment count.
constexpr long long kSortSteps = 6;

bool lowerLeft(int ya, int xa, int yb, int xb) { return std::tie(ya, xa) < std::tie(yb, xb); }

template <class Segment>
bool sameSegment(const Segment& a, const Segment& b) {
    return a.x == b.x && a.end == b.end && a.top == b.top && a.owner == b.owner;
}

}  // namespace

SkylinePacker::SkylinePacker(const Problem& problem, Work& work)
    : problem_(problem), work_(work), occupancy_(problem, work) {}

Packing SkylinePacker::pack(const std::vector<int>& order) {
    std::size_t next = resume(order);
    for (; next < order.size(); ++next) {
        if (next % kCheckpointEvery == 0) saveCheckpoint(next);
        const int piece = order[next];
        const Piece& p = problem_.pieces[static_cast<std::size_t>(piece)];
        if (isDominatedByFailure(p)) continue;
        if (place(piece))
            placed_.push_back(piece);
        else
            recordFailure(p);
    }
    lastOrder_ = order;
    work_.add(static_cast<long long>(order.size()));
    return occupancy_.packing();
}

std::size_t SkylinePacker::resume(const std::vector<int>& order) {
    std::size_t common = 0;
    if (order.size() == lastOrder_.size())
        while (common < order.size() && order[common] == lastOrder_[common]) ++common;
    while (!checkpoints_.empty() && checkpoints_.back().position > common) checkpoints_.pop_back();
    if (checkpoints_.empty()) {
        occupancy_.clear();
        placed_.clear();
        segments_.assign(1, Segment{0, problem_.width, 0, -1, 0, 0, 0, 0});
        byTop_.assign(1, 0);
        failures_.clear();
        return 0;
    }
    // The pieces before the checkpoint meet the same state as last time.
    const Checkpoint& back = checkpoints_.back();
    for (; placed_.size() > back.placed; placed_.pop_back()) occupancy_.erase(placed_.back());
    segments_ = back.segments;
    failures_ = back.failures;
    const std::size_t position = back.position;
    checkpoints_.pop_back();
    sortByTop();
    return position;
}

void SkylinePacker::saveCheckpoint(std::size_t position) {
    checkpoints_.push_back(Checkpoint{position, placed_.size(), segments_, failures_});
}

bool SkylinePacker::place(int piece) {
    bool pruned = true;
    collectCandidates(piece, pruned);
    // The skyline is a lower bound: a piece below it in the way only lifts
    // a spot. So the best spot on the skyline is checked and, when lifted,
    // scored again, until the best one stands.
    for (;;) {
        const auto best =
            std::min_element(candidates_.begin(), candidates_.end(),
                             [](const Candidate& a, const Candidate& b) { return lowerLeft(a.y, a.x, b.y, b.x); });
        if (best == candidates_.end()) return false;
        const int y = occupancy_.lowestFrom(piece, best->x, best->y);
        if (y == best->y) {
            occupancy_.insert(piece, best->x, y);
            raiseSkyline(piece, best->x, y);
            return true;
        }
        if (pruned) {
            // A lifted spot may lose to one that was skipped.
            pruned = false;
            collectCandidates(piece, pruned);
            continue;
        }
        if (y < 0) {
            *best = candidates_.back();
            candidates_.pop_back();
        } else {
            best->y = y;
        }
    }
}

void SkylinePacker::collectCandidates(int piece, bool prune) {
    const Piece& p = problem_.pieces[static_cast<std::size_t>(piece)];
    const int highest = problem_.height - p.h;
    candidates_.clear();
    int bestY = std::numeric_limits<int>::max();
    int bestX = 0;
    // Spots above this y are of no use.
    auto limit = [&] { return prune ? std::min(bestY, highest) : highest; };
    auto consider = [&](int x) {
        if (x < 0 || x + p.w > problem_.width) return;
        const int y = resting(piece, x, limit());
        if (y > limit()) return;
        candidates_.push_back(Candidate{y, x});
        if (lowerLeft(y, x, bestY, bestX)) {
            bestY = y;
            bestX = x;
        }
    };
    // A taller neighbour's allowance lets the piece reach into its columns.
    auto reach = [&](std::size_t neighbour, const Segment& s) {
        const Segment& n = segments_[neighbour];
        if (n.owner < 0 || n.top <= s.top) return 0;
        return std::min(p.hAllow, n.hAllow);
    };
    const bool sharesLittle = p.w - p.hAllow > p.hAllow;
    for (std::size_t k : byTop_) {
        const Segment& s = segments_[k];
        // Every spot here covers more of this segment than the piece may
        // share with its owner, so it rests no lower than this bound.
        if (sharesLittle && s.end - s.x > p.hAllow && s.top - p.vAllow > limit()) continue;
        consider(s.x);
        consider(s.end - p.w);
        if (k > 0) {
            const int r = reach(k - 1, s);
            if (r > 0) consider(s.x - r);
        }
        if (k + 1 < segments_.size()) {
            const int r = reach(k + 1, s);
            if (r > 0) consider(s.end + r - p.w);
        }
    }
    work_.add(static_cast<long long>(segments_.size()));
}

int SkylinePacker::resting(int piece, int x, int cutoff) const {
    const Piece& p = problem_.pieces[static_cast<std::size_t>(piece)];
    const int end = x + p.w;
    auto first =
        std::upper_bound(segments_.begin(), segments_.end(), x, [](int v, const Segment& s) { return v < s.end; });
    int y = 0;
    long long looked = 0;
    for (auto s = first; s != segments_.end() && s->x < end && y <= cutoff; ++s) {
        ++looked;
        int rest = s->top;
        if (s->owner >= 0) {
            // Beside the owner within the shared allowance the piece need not
            // be above it (apartInX on the segment's copy of the owner).
            const int shared = std::min(p.hAllow, s->hAllow);
            if (end - shared <= s->ownerX || s->ownerRight - shared <= x) continue;
            rest -= std::min(p.vAllow, s->vAllow);
        }
        y = std::max(y, rest);
    }
    work_.add(looked);
    return y;
}

void SkylinePacker::raiseSkyline(int piece, int x, int y) {
    const Piece& p = problem_.pieces[static_cast<std::size_t>(piece)];
    const int end = x + p.w;
    const Segment raised{x, end, y + p.h, piece, x, end, p.hAllow, p.vAllow};
    scratch_.clear();
    // Columns [from, to) of the segment `like`.
    auto append = [&](int from, int to, const Segment& like) {
        if (from >= to) return;
        Segment* last = scratch_.empty() ? nullptr : &scratch_.back();
        if (last && last->top == like.top && last->owner == like.owner && last->end == from) {
            last->end = to;
        } else {
            scratch_.push_back(like);
            scratch_.back().x = from;
            scratch_.back().end = to;
        }
    };
    for (const Segment& s : segments_) {
        append(s.x, std::min(s.end, x), s);
        // A taller neighbour reaching into the piece's columns stays on top there.
        append(std::max(s.x, x), std::min(s.end, end), s.top > raised.top ? s : raised);
        append(std::max(s.x, end), s.end, s);
    }
    segments_.swap(scratch_);
    resortByTop(scratch_);
}

void SkylinePacker::sortByTop() {
    byTop_.resize(segments_.size());
    std::iota(byTop_.begin(), byTop_.end(), std::size_t{0});
    std::sort(byTop_.begin(), byTop_.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(segments_[a].top, a) < std::tie(segments_[b].top, b);
    });
    work_.add(static_cast<long long>(segments_.size()) * kSortSteps);
}

void SkylinePacker::resortByTop(const std::vector<Segment>& before) {
    // The segments before `low` and from `high` on (`highBefore` before) are
    // the same as before, the latter shifted by the change in count.
    const std::size_t count = segments_.size();
    std::size_t low = 0;
    while (low < count && low < before.size() && sameSegment(segments_[low], before[low])) ++low;
    std::size_t high = count;
    std::size_t highBefore = before.size();
    while (high > low && highBefore > low && sameSegment(segments_[high - 1], before[highBefore - 1])) {
        --high;
        --highBefore;
    }
    keptByTop_.clear();
    for (std::size_t k : byTop_) {
        if (k < low)
            keptByTop_.push_back(k);
        else if (k >= highBefore)
            keptByTop_.push_back(k - highBefore + high);
    }
    const auto lower = [&](std::size_t a, std::size_t b) {
        return std::tie(segments_[a].top, a) < std::tie(segments_[b].top, b);
    };
    newByTop_.resize(high - low);
    std::iota(newByTop_.begin(), newByTop_.end(), low);
    std::sort(newByTop_.begin(), newByTop_.end(), lower);
    byTop_.clear();
    std::merge(keptByTop_.begin(), keptByTop_.end(), newByTop_.begin(), newByTop_.end(), std::back_inserter(byTop_),
               lower);
    work_.add(static_cast<long long>(count) * kSortSteps);
}

bool SkylinePacker::isDominatedByFailure(const Piece& p) const {
    work_.add(static_cast<long long>(failures_.size()));
    for (const Piece& f : failures_)
        if (fitsWherever(f, p)) return true;
    return false;
}

void SkylinePacker::recordFailure(const Piece& p) {
    failures_.erase(
        std::remove_if(failures_.begin(), failures_.end(), [&](const Piece& f) { return fitsWherever(p, f); }),
        failures_.end());
    failures_.push_back(p);
}

}  // namespace tilvane
