/*
 * Keeps placed pieces in a grid of square buckets so that a placement test only scans nearby
 * pieces. insert copies a piece's extent and allowances into every bucket it covers and records
 * its spot; erase removes those copies, and clear empties everything. clearanceAt tests one
 * position against the buckets under it and reports how high the piece must move. lowestFrom
 * repeats that test to climb to the lowest legal y. Each test charges the shared Work counter for
 * the entries it scanned.
 */
#include "tilvane/Occupancy.h"

#include <algorithm>
#include <cmath>

namespace tilvane {

namespace {

// Few enough buckets to clear cheaply, also on a very large stencil.
constexpr long long kMaxBuckets = 1 << 16;

// Buckets about as large as a typical piece, so that a test looks at a
// handful of buckets with a handful of pieces each.
int bucketSide(const Problem& problem) {
    long long sum = 0;
    for (const Piece& p : problem.pieces) sum += (static_cast<long long>(p.w) + p.h) / 2;
    const long long count = std::max<long long>(1, static_cast<long long>(problem.pieces.size()));
    // The average of each piece's mean side, kept at least 1 so an empty problem still gets a
    // positive side.
    const int typical = static_cast<int>(std::max<long long>(1, sum / count));
    const double area = static_cast<double>(problem.width) * problem.height;
    // Pieces 10x30 and 20x40 give a typical side of 25. On a 1000x1000 stencil, sqrt(1e6 / 65536)
    // rounds up to 4, so the side stays 25 and the grid is 40x40.
    return std::max(typical, static_cast<int>(std::ceil(std::sqrt(area / kMaxBuckets))));
}

// Computed in long long so a + b - 1 cannot overflow int; 1000/25 gives 40, 1001/25 gives 41.
int ceilDiv(int a, int b) { return static_cast<int>((static_cast<long long>(a) + b - 1) / b); }

}  // namespace

Occupancy::Occupancy(const Problem& problem, Work& work)
    : problem_(problem),
      work_(work),
      side_(bucketSide(problem)),
      columns_(std::max(1, ceilDiv(problem.width, side_))),
      rows_(std::max(1, ceilDiv(problem.height, side_))),
      buckets_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)),
      spots_(problem.pieces.size()) {}

void Occupancy::clear() {
    for (std::vector<Entry>& b : buckets_) b.clear();
    std::fill(spots_.begin(), spots_.end(), Spot{});
}

Packing Occupancy::packing() const {
    Packing result{spots_, 0};
    for (std::size_t k = 0; k < spots_.size(); ++k)
        if (spots_[k].placed) result.profit += problem_.pieces[k].profit;
    return result;
}

Occupancy::Span Occupancy::columns(int x, int w) const {
    // Clamping puts any part outside the stencil into an edge bucket; with side 25, x 30 and w 20
    // cover only column 1.
    return {std::clamp(x / side_, 0, columns_ - 1), std::clamp((x + w - 1) / side_, 0, columns_ - 1)};
}

Occupancy::Span Occupancy::rows(int y, int h) const {
    return {std::clamp(y / side_, 0, rows_ - 1), std::clamp((y + h - 1) / side_, 0, rows_ - 1)};
}

void Occupancy::insert(int piece, int x, int y) {
    const Piece& p = problem_.pieces[static_cast<std::size_t>(piece)];
    const Span cs = columns(x, p.w);
    const Span rs = rows(y, p.h);
    // The entry keeps its own copy of the extent and allowances, so tests read the bucket alone.
    const Entry entry{piece, x, y, x + p.w, y + p.h, p.hAllow, p.vAllow};
    // A piece crossing bucket borders is stored in each bucket it touches.
    for (int r = rs.first; r <= rs.last; ++r)
        for (int c = cs.first; c <= cs.last; ++c) bucket(c, r).push_back(entry);
    spots_[static_cast<std::size_t>(piece)] = {x, y, true};
}

void Occupancy::erase(int piece) {
    Spot& s = spots_[static_cast<std::size_t>(piece)];
    // Erasing a piece that is not placed does nothing.
    if (!s.placed) return;
    const Piece& p = problem_.pieces[static_cast<std::size_t>(piece)];
    const Span cs = columns(s.x, p.w);
    const Span rs = rows(s.y, p.h);
    for (int r = rs.first; r <= rs.last; ++r)
        for (int c = cs.first; c <= cs.last; ++c) {
            std::vector<Entry>& b = bucket(c, r);
            b.erase(std::find_if(b.begin(), b.end(), [piece](const Entry& e) { return e.piece == piece; }));
        }
    s = Spot{};
}

int Occupancy::clearanceAt(int piece, int x, int y) const {
    const Piece& p = problem_.pieces[static_cast<std::size_t>(piece)];
    const Span cs = columns(x, p.w);
    const Span rs = rows(y, p.h);
    const int right = x + p.w;
    const int top = y + p.h;
    int above = y;
    long long looked = 0;
    for (int r = rs.first; r <= rs.last; ++r)
        for (int c = cs.first; c <= cs.last; ++c) {
            const std::vector<Entry>& b = bucket(c, r);
            looked += static_cast<long long>(b.size());
            // apart() on the entry's own copy of the other piece's extent.
            for (const Entry& e : b) {
                // Pieces clash only where they overlap by more than the smaller allowance. With
                // allowances 2 and 3, right edge 12 against e.x 10 gives 12 - 2 <= 10, so they
                // count as apart.
                const int h = std::min(p.hAllow, e.hAllow);
                if (right - h <= e.x || e.right - h <= x) continue;
                const int v = std::min(p.vAllow, e.vAllow);
                if (top - v <= e.y || e.top - v <= y) continue;
                // The lowest y at which the piece would rest on e, sunk into their shared vertical
                // allowance; the highest over all blockers wins.
                above = std::max(above, e.top - v);
            }
        }
    // The extra 1 makes a probe of empty buckets still cost work.
    work_.add(looked + 1);
    return above;
}

int Occupancy::lowestFrom(int piece, int x, int from, int ceiling) const {
    const Piece& p = problem_.pieces[static_cast<std::size_t>(piece)];
    if (x < 0 || x + p.w > problem_.width) return -1;
    // The ceiling keeps the piece's top inside the stencil.
    ceiling = std::min(ceiling, problem_.height - p.h);
    // Every y below the top of a piece in the way meets that piece too, so
    // jumping over it skips no legal spot.
    for (int y = std::max(from, 0); y <= ceiling;) {
        const int next = clearanceAt(piece, x, y);
        // When nothing blocks, y is legal; otherwise the climb jumps to the highest blocker's sunk
        // top, which only rises.
        if (next == y) return y;
        y = next;
    }
    return -1;
}

// The full height as ceiling is cut to height - h by the general overload.
int Occupancy::lowestFrom(int piece, int x, int from) const { return lowestFrom(piece, x, from, problem_.height); }

std::vector<int> Occupancy::near(long long x0, long long x1, long long y0, long long y1) const {
    const auto span = [this](long long from, long long to, int count) {
        const long long last = static_cast<long long>(count) - 1;
        return Span{static_cast<int>(std::clamp(from / side_, 0LL, last)),
                    static_cast<int>(std::clamp((to - 1) / side_, 0LL, last))};
    };
    // x1 is raised to at least x0 + 1 so an empty or inverted range still covers one bucket;
    // negative starts clamp to 0.
    const Span cs = span(std::max(0LL, x0), std::max(x0 + 1, x1), columns_);
    const Span rs = span(std::max(0LL, y0), std::max(y0 + 1, y1), rows_);
    std::vector<int> found;
    for (int r = rs.first; r <= rs.last; ++r)
        for (int c = cs.first; c <= cs.last; ++c)
            for (const Entry& e : bucket(c, r)) found.push_back(e.piece);
    // Sorting and removing repeats collapses the copies of pieces stored in several buckets.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace tilvane
