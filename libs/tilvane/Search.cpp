#include "tilvane/Search.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>
#include <vector>

#include "Skyline.h"
#include "common/Draw.h"
#include "tilvane/GapFill.h"
#include "tilvane/Occupancy.h"
#include "tilvane/Work.h"

namespace tilvane {

namespace {

using Order = std::vector<int>;

// Reorderings tried on the best order found, at most.
constexpr int kOrderRounds = 1000;
constexpr std::uint32_t kSeed = 20240611u;

// The pieces by decreasing key; equal keys by decreasing profit, then in block order.
Order byDecreasing(const Problem& problem, const std::function<double(const Piece&)>& key) {
    Order order(problem.pieces.size());
    std::iota(order.begin(), order.end(), 0);
    auto piece = [&](int k) -> const Piece& { return problem.pieces[static_cast<std::size_t>(k)]; };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const double ka = key(piece(a));
        const double kb = key(piece(b));
        if (ka != kb) return ka > kb;
        return piece(a).profit > piece(b).profit;
    });
    return order;
}

double area(const Piece& p) { return static_cast<double>(p.w) * p.h; }

// The area a piece takes when its neighbours share all of its allowances.
double sharedArea(const Piece& p) { return static_cast<double>(p.w - p.hAllow) * (p.h - p.vAllow); }

std::vector<Order> startingOrders(const Problem& problem) {
    return {
        byDecreasing(problem, [](const Piece& p) { return p.profit; }),
        byDecreasing(problem, [](const Piece& p) { return p.profit / area(p); }),
        byDecreasing(problem, [](const Piece& p) { return p.profit / sharedArea(p); }),
        byDecreasing(problem, [](const Piece& p) { return static_cast<double>(p.h); }),
        byDecreasing(problem, [](const Piece& p) { return static_cast<double>(p.w); }),
        byDecreasing(problem, [](const Piece& p) { return area(p); }),
    };
}

struct Solution {
    Order order;
    Packing packing;
};

Solution bestStart(const Problem& problem, SkylinePacker& skyline) {
    Solution best;
    bool any = false;
    for (Order& order : startingOrders(problem)) {
        Packing packing = skyline.pack(order);
        if (any && packing.profit <= best.packing.profit) continue;
        best = Solution{std::move(order), std::move(packing)};
        any = true;
    }
    return best;
}

bool allPlaced(const Packing& packing) {
    return std::all_of(packing.spots.begin(), packing.spots.end(), [](const Spot& s) { return s.placed; });
}

// A neighbouring order: a left-out piece moved ahead, or two pieces
// exchanged, one of them from the part of the order that got placed.
void perturb(Order& order, const Packing& packing, common::Draw& random) {
    std::vector<std::size_t> leftOut;
    std::size_t lastPlaced = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (packing.spots[static_cast<std::size_t>(order[k])].placed)
            lastPlaced = k;
        else
            leftOut.push_back(k);
    }
    if (!leftOut.empty() && random.below(2) == 0) {
        const std::size_t from = leftOut[random.below(leftOut.size())];
        const std::size_t to = random.below(from + 1);
        std::rotate(order.begin() + static_cast<std::ptrdiff_t>(to), order.begin() + static_cast<std::ptrdiff_t>(from),
                    order.begin() + static_cast<std::ptrdiff_t>(from) + 1);
        return;
    }
    const std::size_t a = random.below(lastPlaced + 1);
    const std::size_t b = random.below(order.size());
    std::swap(order[a], order[b]);
}

// Keeps every neighbouring order that places at least as much profit, so the
// search also drifts across orders of equal profit.
void improveOrder(Solution& current, SkylinePacker& skyline, const Work& work) {
    common::Draw random(kSeed);
    for (int round = 0; round < kOrderRounds && !work.exhausted(); ++round) {
        if (allPlaced(current.packing)) return;
        Order next = current.order;
        perturb(next, current.packing, random);
        Packing packing = skyline.pack(next);
        if (packing.profit < current.packing.profit) continue;
        current.order = std::move(next);
        current.packing = std::move(packing);
    }
}

}  // namespace

// About a second for a thousand blocks on a stencil of side 1000.
SearchLimits defaultLimits() { return SearchLimits{80'000'000, 30'000'000}; }

Packing pack(const Problem& problem, const SearchLimits& limits) {
    if (problem.pieces.empty()) return Packing{};
    Work orderWork(limits.orderWork);
    SkylinePacker skyline(problem, orderWork);
    Solution best = bestStart(problem, skyline);
    improveOrder(best, skyline, orderWork);

    Work fillWork(limits.fillWork);
    Occupancy occupancy(problem, fillWork);
    for (std::size_t k = 0; k < best.packing.spots.size(); ++k) {
        const Spot& s = best.packing.spots[k];
        if (s.placed) occupancy.insert(static_cast<int>(k), s.x, s.y);
    }
    fillGaps(problem, occupancy, fillWork);
    return occupancy.packing();
}

}  // namespace tilvane
