#include "bound/ConflictCuts.h"

#include <algorithm>
#include <numeric>

namespace {

bool fits(const Cell& c, int side) {
    return c.m_length >= 1 && c.m_width >= 1 && c.m_length <= side && c.m_width <= side;
}

bool conflict(const Cell& a, const Cell& b, int side) {
    const long long alongX = static_cast<long long>(a.m_length) + b.m_length - std::min(a.m_hblank, b.m_hblank);
    const long long alongY = static_cast<long long>(a.m_width) + b.m_width - std::min(a.m_vblank, b.m_vblank);
    return alongX > side && alongY > side;
}

}  // namespace

std::vector<AreaCut> conflictCuts(const std::vector<Cell*>& cells, int side) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (fits(*cells[i], side)) order.push_back(i);
    auto area = [&](std::size_t i) { return static_cast<long long>(cells[i]->m_length) * cells[i]->m_width; };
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
