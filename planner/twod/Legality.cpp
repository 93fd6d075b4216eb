/*
 * Decides which proposed 2D placements form a legal stencil and reports the rest. keepSharedBlanks
 * measures the overlap on each axis with axisOverlap and allows a pair when either overlap fits
 * within the smaller blank on that axis. acceptLegal applies this greedily in candidate order, and
 * warnRefused sums up the refusals in one line.
 */
#include "twod/Legality.h"

#include <algorithm>
#include <iostream>
#include <sstream>

namespace {
// How far the extent starting first reaches into the other one; on equal
// starts the longer extent counts.
long long axisOverlap(long long p, long long lp, long long q, long long lq) {
    // Equal starts overlap by the longer extent: p = q = 0, lp = 3, lq = 5 gives 5.
    if (p == q) return std::max(lp, lq);
    // Disjoint extents come out zero or negative: p = 0, lp = 3, q = 5 gives -2.
    return p < q ? p + lp - q : q + lq - p;
}

bool inside(const Cell& c, long long side) {
    return c.x() >= 0 && c.y() >= 0 && c.x() + static_cast<long long>(c.length()) <= side &&
           c.y() + static_cast<long long>(c.width()) <= side;
}
}  // namespace

bool keepSharedBlanks(const Footprint& a, const Footprint& b) {
    const long long h = axisOverlap(a.x, a.length, b.x, b.length);
    const long long v = axisOverlap(a.y, a.width, b.y, b.width);
    return h <= std::min(a.hblank, b.hblank) || v <= std::min(a.vblank, b.vblank);
}

bool keepSharedBlanks(const Cell& a, const Cell& b) {
    return keepSharedBlanks(Footprint{a.x(), a.y(), a.length(), a.width(), a.hblank(), a.vblank()},
                            Footprint{b.x(), b.y(), b.length(), b.width(), b.hblank(), b.vblank()});
}

Acceptance acceptLegal(const std::vector<Cell*>& candidates, long long side) {
    Acceptance verdict;
    // A candidate is checked only against those accepted before it, so a refused one never blocks
    // later ones.
    for (Cell* c : candidates) {
        if (!inside(*c, side)) {
            ++verdict.outside;
        } else if (std::all_of(verdict.accepted.begin(), verdict.accepted.end(),
                               [&](const Cell* a) { return keepSharedBlanks(*a, *c); })) {
            verdict.accepted.push_back(c);
        } else {
            ++verdict.overlapping;
        }
    }
    return verdict;
}

void warnRefused(const std::string& source, const Acceptance& verdict, int missing) {
    const int total = verdict.outside + verdict.overlapping + missing;
    if (total == 0) return;
    std::ostringstream reasons;
    const auto reason = [&](int count, const char* why) {
        if (count == 0) return;
        // tellp is 0 only before the first reason, so commas fall only between reasons.
        reasons << (reasons.tellp() > 0 ? ", " : "") << count << " " << why;
    };
    reason(verdict.outside, "outside the stencil");
    reason(verdict.overlapping, "overlapping");
    reason(missing, "not placed");
    std::cout << "WARNING| " << total << " " << source << " placements refused: " << reasons.str() << "\n";
}
