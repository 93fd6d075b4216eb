#include "twod/Repair2D.h"

#include <algorithm>
#include <numeric>

#include "tilvane/GapFill.h"
#include "tilvane/Occupancy.h"
#include "tilvane/Work.h"
#include "twod/ValuePacking.h"

RegionShots::RegionShots(const std::vector<Cell*>& cells, int regions, const std::vector<bool>& on)
    : cells_(cells), shots_(regions, 0) {
    for (size_t k = 0; k < cells.size(); ++k) {
        const Cell& c = *cells[k];
        const long long perShot = on[k] ? c.cpShots() : c.vsbShots();
        for (int r = 0; r < regions && r < static_cast<int>(c.times().size()); ++r) shots_[r] += perShot * c.times()[r];
    }
}

std::vector<long long> RegionShots::after(const std::vector<int>& in, const std::vector<int>& out) const {
    std::vector<long long> s = shots_;
    auto shift = [&](int k, long long sign) {
        const Cell& c = *cells_[static_cast<size_t>(k)];
        for (size_t r = 0; r < s.size() && r < c.times().size(); ++r)
            s[r] -= sign * static_cast<long long>(c.GetProfit()) * c.times()[r];
    };
    for (int k : in) shift(k, 1);
    for (int k : out) shift(k, -1);
    return s;
}

bool fewerShots(const std::vector<long long>& a, const std::vector<long long>& b) {
    const long long maxA = a.empty() ? 0 : *std::max_element(a.begin(), a.end());
    const long long maxB = b.empty() ? 0 : *std::max_element(b.begin(), b.end());
    if (maxA != maxB) return maxA < maxB;
    return std::accumulate(a.begin(), a.end(), 0LL) < std::accumulate(b.begin(), b.end(), 0LL);
}

namespace {

using tilvane::Piece;
using tilvane::Spot;

// Left-out pieces tried, and placed pieces tried against each of them.
constexpr size_t kLeftOutTried = 400;
constexpr size_t kPlacedTried = 60;

class Repair {
public:
    Repair(const std::vector<Cell*>& cells, int regions, const tilvane::Problem& problem,
           const tilvane::Packing& packing, std::int64_t work)
        : problem_(problem),
          work_(work),
          occupancy_(problem, work_),
          shots_(cells, regions, placedCells(problem, packing, cells.size())) {
        for (size_t k = 0; k < packing.spots.size(); ++k)
            if (packing.spots[k].placed) occupancy_.insert(static_cast<int>(k), packing.spots[k].x, packing.spots[k].y);
    }

    void run() {
        tradePass(false);
        tradePass(true);
        tilvane::fillGaps(problem_, occupancy_, work_);
    }

    tilvane::Packing packing() const { return occupancy_.packing(); }

private:
    const Piece& piece(int k) const { return problem_.pieces[static_cast<size_t>(k)]; }
    const Spot& spot(int k) const { return occupancy_.spots()[static_cast<size_t>(k)]; }
    int cellOf(int k) const { return piece(k).block; }

    // Pieces on (or off) the stencil by decreasing (or increasing) value, ties by piece order.
    std::vector<int> piecesWhere(bool placed, bool ascending) const {
        std::vector<int> list;
        for (size_t k = 0; k < problem_.pieces.size(); ++k)
            if (occupancy_.spots()[k].placed == placed) list.push_back(static_cast<int>(k));
        std::stable_sort(list.begin(), list.end(), [&](int a, int b) {
            return ascending ? piece(a).profit < piece(b).profit : piece(a).profit > piece(b).profit;
        });
        return list;
    }

    void tradePass(bool neighbourhood) {
        const std::vector<int> left = piecesWhere(false, false);
        // The cheapest placed pieces change only with a trade kept.
        std::vector<int> cheaper = piecesWhere(true, true);
        for (size_t i = 0; i < left.size() && i < kLeftOutTried && !work_.exhausted(); ++i) {
            const int q = left[i];
            for (size_t j = 0; j < cheaper.size() && j < kPlacedTried && !work_.exhausted(); ++j) {
                const int p = cheaper[j];
                if (piece(p).profit >= piece(q).profit) break;
                if (tryTrade(q, ejectedFor(q, p, neighbourhood))) {
                    cheaper = piecesWhere(true, true);
                    break;
                }
            }
        }
    }

    // The placed piece p, and with `neighbourhood` the cheaper placed pieces
    // within reach of q standing where p stands.
    std::vector<int> ejectedFor(int q, int p, bool neighbourhood) const {
        std::vector<int> out{p};
        if (!neighbourhood) return out;
        const Spot& at = spot(p);
        const long long x0 = at.x - piece(q).w, x1 = static_cast<long long>(at.x) + piece(p).w + piece(q).w;
        const long long y0 = at.y - piece(q).h, y1 = static_cast<long long>(at.y) + piece(p).h + piece(q).h;
        for (int other : occupancy_.near(x0, x1, y0, y1)) {
            const Spot& s = spot(other);
            if (!s.placed || other == p || piece(other).profit >= piece(q).profit) continue;
            if (s.x + piece(other).w > x0 && s.x < x1 && s.y + piece(other).h > y0 && s.y < y1) out.push_back(other);
        }
        return out;
    }

    // A spot for q in the room the ejected pieces left, lowest first.
    bool spotNear(int q, const std::vector<int>& ejected, const std::vector<Spot>& was, Spot& found) const {
        found = Spot{};
        for (size_t e = 0; e < ejected.size(); ++e) {
            const int p = ejected[e];
            const int from = std::max(0, was[e].y - piece(q).h);
            for (int x : {was[e].x, was[e].x + piece(p).w - piece(q).w}) {
                const int ceiling = found.placed ? found.y - 1 : was[e].y + piece(p).h;
                const int y = occupancy_.lowestFrom(q, std::max(0, x), from, ceiling);
                if (y >= 0) found = Spot{std::max(0, x), y, true};
            }
        }
        return found.placed;
    }

    // The rectangle [x0, x1) x [y0, y1) of a trade: where q and the ejected pieces stand.
    struct Area {
        int x0, x1, y0, y1;
    };

    // The lowest, then leftmost spot of piece k that keeps within its own
    // extent of the area, among the left edges of the pieces there: the room
    // a trade frees lies there, and looking no further keeps a trade's cost
    // the same on any size of stencil.
    bool spotAround(int k, const Area& area, Spot& found) const {
        found = Spot{};
        const Piece& p = piece(k);
        const int x0 = std::max(0, area.x0 - p.w), x1 = std::min(problem_.width, area.x1 + p.w);
        const int y0 = std::max(0, area.y0 - p.h), y1 = std::min(problem_.height, area.y1 + p.h);
        std::vector<int> xs{x0, x1 - p.w};
        for (int other : occupancy_.near(x0, x1, y0, y1)) {
            const int shared = std::min(p.hAllow, piece(other).hAllow);
            xs.push_back(spot(other).x + piece(other).w - shared);
            xs.push_back(spot(other).x - p.w + shared);
        }
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
        for (int x : xs) {
            if (x < x0 || x + p.w > x1) continue;
            const int ceiling = found.placed ? found.y - 1 : y1 - p.h;
            const int y = occupancy_.lowestFrom(k, x, y0, ceiling);
            if (y >= 0) found = Spot{x, y, true};
        }
        return found.placed;
    }

    // Ejects the pieces, puts q in their room and the ejected back wherever
    // they fit around it; kept when the shots fall, undone otherwise.
    bool tryTrade(int q, const std::vector<int>& ejected) {
        std::vector<int> outCells;
        outCells.reserve(ejected.size());
        for (int e : ejected) outCells.push_back(cellOf(e));
        // Even with all of them back this cannot win if q alone does not beat them.
        if (!fewerShots(shots_.after({cellOf(q)}, {}), shots_.shots())) return false;
        std::vector<Spot> was;
        for (int e : ejected) {
            was.push_back(spot(e));
            occupancy_.erase(e);
        }
        Spot at;
        if (!spotNear(q, ejected, was, at)) return restore(ejected, was, {});
        occupancy_.insert(q, at.x, at.y);
        Area area{at.x, at.x + piece(q).w, at.y, at.y + piece(q).h};
        for (size_t e = 0; e < ejected.size(); ++e) {
            area.x0 = std::min(area.x0, was[e].x);
            area.x1 = std::max(area.x1, was[e].x + piece(ejected[e]).w);
            area.y0 = std::min(area.y0, was[e].y);
            area.y1 = std::max(area.y1, was[e].y + piece(ejected[e]).h);
        }
        std::vector<int> back;
        std::vector<int> lost;
        for (int e : ejected) {
            Spot again;
            if (spotAround(e, area, again)) {
                occupancy_.insert(e, again.x, again.y);
                back.push_back(e);
            } else {
                lost.push_back(cellOf(e));
            }
        }
        const std::vector<long long> next = shots_.after({cellOf(q)}, lost);
        if (!fewerShots(next, shots_.shots())) {
            back.push_back(q);
            return restore(ejected, was, back);
        }
        shots_.move({cellOf(q)}, lost);
        return true;
    }

    bool restore(const std::vector<int>& ejected, const std::vector<Spot>& was, const std::vector<int>& moved) {
        for (int m : moved) occupancy_.erase(m);
        for (size_t e = 0; e < ejected.size(); ++e) occupancy_.insert(ejected[e], was[e].x, was[e].y);
        return false;
    }

    const tilvane::Problem& problem_;
    tilvane::Work work_;
    tilvane::Occupancy occupancy_;
    RegionShots shots_;
};

}  // namespace

void repairPacking(const std::vector<Cell*>& cells, int regions, const tilvane::Problem& problem,
                   tilvane::Packing& packing, std::int64_t work) {
    Repair repair(cells, regions, problem, packing, work);
    repair.run();
    packing = repair.packing();
}
