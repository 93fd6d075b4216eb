#include "bound/ConflictCuts.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

bool fits(const Cell& c, int side) {
    return c.length() >= 1 && c.width() >= 1 && c.length() <= side && c.width() <= side;
}

bool conflict(const Cell& a, const Cell& b, int side) {
    const long long alongX = static_cast<long long>(a.length()) + b.length() - std::min(a.hblank(), b.hblank());
    const long long alongY = static_cast<long long>(a.width()) + b.width() - std::min(a.vblank(), b.vblank());
    return alongX > side && alongY > side;
}

// The characters that fit and can conflict with some other that fits. Apart
// along x, i and j need at most length_i + length_j - min(hblank_i, hblank_j)
// <= length_i + (longest) - (least hblank), and alike along y; a character
// for which both sums stay within the side conflicts with none, so it would
// seed a group of one and join no group: leaving it out changes no cut and
// keeps the grouping near linear where characters are small for the side.
std::vector<std::size_t> conflictCandidates(const std::vector<Cell*>& cells, int side) {
    std::vector<std::size_t> fitting;
    long long longest = 0, widest = 0, leastHblank = 0, leastVblank = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = *cells[i];
        if (!fits(c, side)) continue;
        if (fitting.empty() || c.hblank() < leastHblank) leastHblank = c.hblank();
        if (fitting.empty() || c.vblank() < leastVblank) leastVblank = c.vblank();
        longest = std::max<long long>(longest, c.length());
        widest = std::max<long long>(widest, c.width());
        fitting.push_back(i);
    }
    std::vector<std::size_t> candidates;
    for (std::size_t i : fitting) {
        const Cell& c = *cells[i];
        if (c.length() + longest - leastHblank > side && c.width() + widest - leastVblank > side)
            candidates.push_back(i);
    }
    return candidates;
}

}  // namespace

std::vector<AreaCut> conflictCuts(const std::vector<Cell*>& cells, int side) {
    std::vector<std::size_t> order = conflictCandidates(cells, side);
    auto area = [&](std::size_t i) { return static_cast<long long>(cells[i]->length()) * cells[i]->width(); };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return area(a) > area(b); });
    std::vector<bool> grouped(cells.size(), false);
    std::vector<AreaCut> cuts;
    for (std::size_t seed : order) {
        if (grouped[seed]) continue;
        std::vector<std::size_t> group{seed};
        for (std::size_t j : order) {
            if (grouped[j] || j == seed) continue;
            if (std::all_of(group.begin(), group.end(),
                            [&](std::size_t g) { return conflict(*cells[g], *cells[j], side); }))
                group.push_back(j);
        }
        if (group.size() < 2) continue;
        AreaCut cut;
        cut.coef.assign(cells.size(), 0.0);
        cut.limit = 1;
        for (std::size_t g : group) {
            grouped[g] = true;
            cut.coef[g] = 1;
        }
        cuts.push_back(std::move(cut));
    }
    return cuts;
}

std::vector<AreaCut> everyAreaCut(const std::vector<Cell*>& cells, const AreaProblem& problem, int side) {
    std::vector<AreaCut> cuts = lineCuts(problem);
    for (AreaCut& cut : shareCuts(problem)) cuts.push_back(std::move(cut));
    for (AreaCut& cut : blankCuts(problem)) cuts.push_back(std::move(cut));
    for (AreaCut& cut : conflictCuts(cells, side)) cuts.push_back(std::move(cut));
    return cuts;
}
