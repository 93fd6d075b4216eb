#include "twod/ExactPacking.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "bound/AreaRelaxation.h"
#include "bound/ConflictCuts.h"
#include "twod/Legality.h"

// Why the positions searched are enough: take a legal stencil and slide its
// characters, one at a time, left as far as the rule allows within the room,
// then down, and so on; every slide keeps it legal and lowers a coordinate,
// so this ends. Then every character stands at the room's left edge x0, or
// against a character or a fixed obstacle j on its left, at x_j + length_j -
// min(hblank_i, hblank_j), and likewise along y. So every x lies in the
// smallest set X_i that holds x0, x_o + length_o - min(hblank_i, hblank_o)
// for every obstacle o, and x + length_j - min(hblank_i, hblank_j) for every
// x of X_j (j another character of the set), within the room. The search
// places the characters in a fixed order at every pair of such coordinates
// that keeps the rule with the obstacles, backtracking; it is complete.

namespace {

std::vector<int> helpfulItems(const PackChoiceProblem& p) {
    std::vector<int> helpful;
    for (std::size_t i = 0; i < p.items.size(); ++i) {
        const PackItem& it = p.items[i];
        const bool saves = std::any_of(p.gain[i].begin(), p.gain[i].end(), [](long long g) { return g > 0; });
        if (saves && it.length >= 1 && it.width >= 1 && it.length <= p.room.length && it.width <= p.room.width)
            helpful.push_back(static_cast<int>(i));
    }
    return helpful;
}

std::pair<long long, long long> score(const std::vector<long long>& shots) {
    const long long busiest = shots.empty() ? 0 : *std::max_element(shots.begin(), shots.end());
    return {busiest, std::accumulate(shots.begin(), shots.end(), 0LL)};
}

// Whether a set of items packs, and where.
class SetPacker {
public:
    SetPacker(const PackChoiceProblem& p, std::int64_t& work) : p_(p), work_(work) {}

    // Items by index into the problem; false also when the work ran out
    // (`exhausted` tells).
    bool pack(std::vector<int> items) {
        // Larger items first: they have the fewest places; items of one
        // shape side by side.
        std::stable_sort(items.begin(), items.end(), [&](int a, int b) { return shapeKey(a) > shapeKey(b); });
        items_ = std::move(items);
        const std::vector<std::vector<int>> xs = coordinates(alongX());
        const std::vector<std::vector<int>> ys = coordinates(alongY());
        const std::size_t n = items_.size();
        at_.assign(n, Footprint{});
        if (firstFit(xs, ys)) return true;
        if (exhausted()) return false;
        // The spot lists are work too, taken before they are built: on a
        // large stencil they would not fit in memory.
        for (std::size_t u = 0; u < n; ++u)
            work_ -= static_cast<std::int64_t>(xs[u].size()) * static_cast<std::int64_t>(ys[u].size());
        if (exhausted()) return false;
        live_.assign(n + 1, std::vector<std::vector<std::pair<int, int>>>(n));
        for (std::size_t u = 0; u < n; ++u)
            for (int y : ys[u])
                for (int x : xs[u])
                    if (clearOfObstacles(footprint(u, {y, x}))) live_[0][u].emplace_back(y, x);
        if (mirrorsFreely()) keepLowerLeftQuarter(live_[0][0]);
        return roomAcrossLines(0) && place(0);
    }

    bool exhausted() const { return work_ <= 0; }
    const std::vector<int>& items() const { return items_; }
    const Footprint& at(std::size_t k) const { return at_[k]; }

private:
    std::tuple<long long, int, int, int, int> shapeKey(int i) const {
        const PackItem& it = p_.items[static_cast<std::size_t>(i)];
        return {static_cast<long long>(it.length) * it.width, it.length, it.width, it.hblank, it.vblank};
    }

    const PackItem& item(std::size_t k) const { return p_.items[static_cast<std::size_t>(items_[k])]; }

    // Extents and blanks along one axis: of the items (in items_ order) and
    // of the obstacles with their positions, and the room's.
    struct Stretch {
        long long at;
        int extent;
        int blank;
    };
    struct Axis {
        std::vector<Stretch> items;
        std::vector<Stretch> obstacles;
        int from;
        int size;
    };

    Axis alongX() const {
        Axis a{{}, {}, p_.room.x, p_.room.length};
        for (std::size_t k = 0; k < items_.size(); ++k) a.items.push_back({0, item(k).length, item(k).hblank});
        for (const Footprint& o : p_.obstacles) a.obstacles.push_back({o.x, o.length, o.hblank});
        return a;
    }

    Axis alongY() const {
        Axis a{{}, {}, p_.room.y, p_.room.width};
        for (std::size_t k = 0; k < items_.size(); ++k) a.items.push_back({0, item(k).width, item(k).vblank});
        for (const Footprint& o : p_.obstacles) a.obstacles.push_back({o.y, o.width, o.vblank});
        return a;
    }

    // The smallest sets of the comment above, per item (in items_ order),
    // as stencil coordinates. Every step leads from x up to x + step, step
    // >= 0 (an extent is at least its blank, as the readers check), so one
    // sweep up x, closing each x under the steps of zero first, reaches them.
    std::vector<std::vector<int>> coordinates(const Axis& a) {
        const std::size_t n = a.items.size();
        work_ -= static_cast<std::int64_t>(n * n) * (a.size + 1);
        const auto last = [&a](std::size_t k) { return a.size - a.items[k].extent; };
        // in[k][x]: x0 + x is in X_k.
        std::vector<std::vector<char>> in(n, std::vector<char>(static_cast<std::size_t>(a.size) + 1, 0));
        for (std::size_t k = 0; k < n; ++k) {
            in[k][0] = 1;
            for (const Stretch& o : a.obstacles) {
                const long long x = o.at + o.extent - std::min(a.items[k].blank, o.blank) - a.from;
                if (x >= 0 && x <= last(k)) in[k][static_cast<std::size_t>(x)] = 1;
            }
        }
        std::vector<std::vector<int>> step(n, std::vector<int>(n));
        for (std::size_t j = 0; j < n; ++j)
            for (std::size_t k = 0; k < n; ++k)
                step[j][k] = a.items[j].extent - std::min(a.items[k].blank, a.items[j].blank);
        for (int x = 0; x <= a.size; ++x) {
            const auto at = static_cast<std::size_t>(x);
            for (bool grew = true; grew;) {
                grew = false;
                for (std::size_t j = 0; j < n; ++j)
                    for (std::size_t k = 0; k < n && in[j][at]; ++k)
                        if (k != j && step[j][k] == 0 && x <= last(k) && !in[k][at]) {
                            in[k][at] = 1;
                            grew = true;
                        }
            }
            for (std::size_t j = 0; j < n; ++j)
                for (std::size_t k = 0; k < n && in[j][at]; ++k)
                    if (k != j && step[j][k] > 0 && x + step[j][k] <= last(k))
                        in[k][at + static_cast<std::size_t>(step[j][k])] = 1;
        }
        std::vector<std::vector<int>> sets(n);
        for (std::size_t k = 0; k < n; ++k)
            for (int x = 0; x + a.items[k].extent <= a.size; ++x)
                if (in[k][static_cast<std::size_t>(x)]) sets[k].push_back(a.from + x);
        return sets;
    }

    // Without obstacles a packing mirrored along x or along y packs too (the
    // rule and the room look the same both ways), and pushing it left and
    // down, as in the comment at the top, only lowers coordinates. So some
    // packing, if any, has the first item's centre in the room's lower left
    // quarter, unless a twin of that item might stand there in its place.
    bool mirrorsFreely() const {
        return p_.obstacles.empty() && !items_.empty() && (items_.size() == 1 || !sameShape(0, 1));
    }

    void keepLowerLeftQuarter(std::vector<std::pair<int, int>>& spots) const {
        const Room& room = p_.room;
        const PackItem& first = item(0);
        const auto outside = [&](const std::pair<int, int>& spot) {
            return 2 * (spot.second - room.x) + first.length > room.length ||
                   2 * (spot.first - room.y) + first.width > room.width;
        };
        spots.erase(std::remove_if(spots.begin(), spots.end(), outside), spots.end());
    }

    // Whether an item standing there keeps the rule with every obstacle.
    bool clearOfObstacles(const Footprint& here) {
        work_ -= static_cast<std::int64_t>(p_.obstacles.size());
        return std::all_of(p_.obstacles.begin(), p_.obstacles.end(),
                           [&](const Footprint& o) { return keepSharedBlanks(o, here); });
    }

    bool sameShape(std::size_t a, std::size_t b) const {
        const PackItem &u = item(a), &v = item(b);
        return u.length == v.length && u.width == v.width && u.hblank == v.hblank && u.vblank == v.vblank;
    }

    // Of two items of one shape, the later one stands after the earlier (by y, then x).
    bool beforeTwin(std::size_t k, std::pair<int, int> spot) const {
        return k > 0 && sameShape(k - 1, k) &&
               spot <= std::make_pair(static_cast<int>(at_[k - 1].y), static_cast<int>(at_[k - 1].x));
    }

    Footprint footprint(std::size_t k, std::pair<int, int> spot) const {
        const PackItem& it = item(k);
        return Footprint{spot.second, spot.first, it.length, it.width, it.hblank, it.vblank};
    }

    // Each item at its first spot (by y, then x) that keeps the rule with
    // the items before it. When that places them all, it is the packing the
    // search below finds first: at every step each later item still has a
    // spot, so no branch before it is cut. Most sets that pack at all pack
    // so, without the search's spot lists.
    bool firstFit(const std::vector<std::vector<int>>& xs, const std::vector<std::vector<int>>& ys) {
        for (std::size_t k = 0; k < items_.size(); ++k)
            if (!firstSpot(k, xs[k], ys[k])) return false;
        return true;
    }

    bool firstSpot(std::size_t k, const std::vector<int>& xs, const std::vector<int>& ys) {
        for (int y : ys)
            for (int x : xs) {
                const std::pair<int, int> spot(y, x);
                if (beforeTwin(k, spot)) continue;
                if (--work_ <= 0) return false;
                const Footprint here = footprint(k, spot);
                bool legal = clearOfObstacles(here);
                for (std::size_t j = 0; j < k && legal; ++j) legal = keepSharedBlanks(at_[j], here);
                if (legal) {
                    at_[k] = here;
                    return true;
                }
            }
        return false;
    }

    // Places item k and the later ones. live_[k][u] holds the spots (y, x)
    // of item u >= k legal with items 0..k-1; a placement that leaves some
    // later item no spot, or some line across the room short, is given up
    // at once. (Placing next the item with the fewest spots left showed sets
    // not to pack faster but found packings slower: on generated benchmarks
    // of 8 to 200 characters it lost as many stencils as it won.)
    bool place(std::size_t k) {
        const std::size_t n = items_.size();
        if (k == n) return true;
        for (const std::pair<int, int>& spot : live_[k][k]) {
            if (beforeTwin(k, spot)) continue;
            if (--work_ <= 0) return false;
            at_[k] = footprint(k, spot);
            bool open = true;
            for (std::size_t u = k + 1; u < n && open; ++u) {
                std::vector<std::pair<int, int>>& next = live_[k + 1][u];
                next.clear();
                for (const std::pair<int, int>& other : live_[k][u])
                    if (keepSharedBlanks(at_[k], footprint(u, other))) next.push_back(other);
                work_ -= static_cast<std::int64_t>(live_[k][u].size());
                open = !next.empty();
            }
            if (open && roomAcrossLines(k + 1) && place(k + 1)) return true;
            if (exhausted()) return false;
        }
        return false;
    }

    // Where an item surely crosses the lines across one axis, in half units
    // ([from, to)), and its shrunk extent along them.
    struct Crossing {
        long long from;
        long long to;
        int extent;
    };
    struct Reach {
        long long xLow, xHigh, yLow, yHigh;
    };

    // Whether the items can still keep the room across every line: the
    // shrunk items a line crosses stand one after the other along it (their
    // shrunk rectangles are disjoint), each within half its blank of the
    // room's edges, so their shrunk extents along the line add up to at most
    // the room less the least blank. An item crosses a line wherever it
    // stands when it does at the lowest and the highest of the spots left to
    // it (a placed item has one).
    bool roomAcrossLines(std::size_t placed) {
        int leastH = p_.room.length, leastV = p_.room.width;
        acrossX_.clear();
        acrossY_.clear();
        for (std::size_t u = 0; u < items_.size(); ++u) {
            const std::optional<Reach> r = reachOf(placed, u);
            if (!r) return false;
            const PackItem& it = item(u);
            leastH = std::min(leastH, it.hblank);
            leastV = std::min(leastV, it.vblank);
            acrossX_.push_back(
                {2 * r->xHigh + it.hblank, 2 * r->xLow + 2LL * it.length - it.hblank, it.width - it.vblank});
            acrossY_.push_back(
                {2 * r->yHigh + it.vblank, 2 * r->yLow + 2LL * it.width - it.vblank, it.length - it.hblank});
        }
        return fitsAcross(acrossX_, p_.room.width - leastV) && fitsAcross(acrossY_, p_.room.length - leastH);
    }

    // The lowest and highest x and y of the spots left to item u, items
    // 0..placed-1 being placed; none when it has none.
    std::optional<Reach> reachOf(std::size_t placed, std::size_t u) {
        if (u < placed) return Reach{at_[u].x, at_[u].x, at_[u].y, at_[u].y};
        const std::vector<std::pair<int, int>>& spots = live_[placed][u];
        if (spots.empty()) return std::nullopt;
        work_ -= static_cast<std::int64_t>(spots.size());
        // The spots go up y.
        Reach r{spots.front().second, spots.front().second, spots.front().first, spots.back().first};
        for (const std::pair<int, int>& spot : spots) {
            r.xLow = std::min<long long>(r.xLow, spot.second);
            r.xHigh = std::max<long long>(r.xHigh, spot.second);
        }
        return r;
    }

    // Whether no line is crossed by more than `room` of shrunk extent.
    bool fitsAcross(const std::vector<Crossing>& crossings, int room) {
        events_.clear();
        for (const Crossing& c : crossings)
            if (c.from < c.to && c.extent > 0) {
                events_.emplace_back(c.from, c.extent);
                events_.emplace_back(c.to, -c.extent);
            }
        // At one place an extent that ends goes before one that starts.
        std::sort(events_.begin(), events_.end());
        long long across = 0;
        for (const std::pair<long long, int>& e : events_)
            if ((across += e.second) > room) return false;
        return true;
    }

    const PackChoiceProblem& p_;
    std::int64_t& work_;
    std::vector<int> items_;
    std::vector<std::vector<std::vector<std::pair<int, int>>>> live_;
    std::vector<Footprint> at_;
    // Working space of the line test, kept from node to node.
    std::vector<Crossing> acrossX_, acrossY_;
    std::vector<std::pair<long long, int>> events_;
};

// The choice of these items at these positions.
PackChoice choiceOf(const PackChoiceProblem& p, const std::vector<PackChoiceProblem::Known>& at) {
    PackChoice choice;
    choice.placed.assign(p.items.size(), false);
    choice.x.assign(p.items.size(), 0);
    choice.y.assign(p.items.size(), 0);
    choice.shots = p.base;
    for (const PackChoiceProblem::Known& k : at) {
        const auto i = static_cast<std::size_t>(k.item);
        choice.placed[i] = true;
        choice.x[i] = k.x;
        choice.y[i] = k.y;
        for (std::size_t r = 0; r < p.base.size(); ++r) choice.shots[r] -= p.gain[i][r];
    }
    return choice;
}

// Branch and bound over the helpful items, most valuable first: each is
// taken (when the set then still packs) or left, and a branch is cut when
// even its best completion cannot beat the best stencil found. That
// completion is bounded per region by the fractional knapsack of the items
// still open, by gain per shrunk area, within the shrunk area the room
// leaves (the argument of the area bound: each item shrunk by half its blank
// on every side covers area inside the room less half the least blanks on
// every side, apart from the other items' and the obstacles' shrunk areas).
// The search starts from the known items as the best stencil.
//
// One set can take a long search to show that it does not pack, and that
// search would spend all the work before better sets are met. So the
// search runs in passes, each giving a set's packing at most a cap of work
// ten times the last one's: a set that needs more is taken as not packing
// in that pass, which is then not complete. Later passes start from the
// best stencil met and keep what earlier ones settled about every set.
//
// A pass that goes through the whole tree bounds every stencil from below
// even where it gave up on some sets: a branch cut by the completion bound
// holds no busiest region below the best stencil met (shots are whole);
// one left out by the area budget or a set shown not to pack holds no
// stencil (a set that does not pack has no superset that does); and the
// stencils holding a set given up on have each region at least at the
// completion bound of the branch that takes the set. So the least of the
// best stencil's busiest region and those branches' busiest bounds is a
// lower bound.
class ChoiceSearch {
public:
    ChoiceSearch(const PackChoiceProblem& p, std::vector<int> helpful, std::int64_t& work)
        : p_(p), items_(std::move(helpful)), work_(work) {
        const std::size_t regions = p.base.size();
        int minH = p.room.length, minV = p.room.width;
        for (int i : items_) {
            const PackItem& it = p.items[static_cast<std::size_t>(i)];
            area_.push_back(shrunkArea(it.length, it.width, it.hblank, it.vblank));
            if (area_.back() > 0) {
                minH = std::min(minH, it.hblank);
                minV = std::min(minV, it.vblank);
            }
        }
        budget_ = roomLeft(minH, minV);
        byDensity_.resize(regions);
        for (std::size_t r = 0; r < regions; ++r) {
            std::vector<std::size_t>& order = byDensity_[r];
            order.resize(items_.size());
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t a, std::size_t b) { return density(a, r) > density(b, r); });
        }
        if (!p.floor.saving.empty()) {
            freeSaving_.assign(items_.size() + 1, 0.0);
            for (std::size_t k = items_.size(); k-- > 0;) {
                saving_.push_back(p.floor.saving[static_cast<std::size_t>(items_[k])]);
                freeSaving_[k] = freeSaving_[k + 1] + std::max(0.0, saving_.back());
            }
            std::reverse(saving_.begin(), saving_.end());
        }
        shots_ = p.base;
        for (const PackChoiceProblem::Known& k : p.known) bestSet_.push_back(k.item);
        best_ = score(choiceOf(p, p.known).shots);
    }

    // One pass, packing each set within `packCap` work; false when the work
    // ran out or some set needed more than the cap.
    bool run(std::int64_t packCap) {
        packCap_ = packCap;
        gaveUp_ = false;
        givenUpBound_ = std::numeric_limits<double>::infinity();
        chosen_.clear();
        mask_ = 0;
        chosenSaving_ = 0;
        shots_ = p_.base;
        search(0, 0.0);
        return work_ > 0 && !gaveUp_;
    }

    // The lower bound of the comment above from the last pass, when it went
    // through the whole tree; 0 otherwise.
    long long passBound() const {
        if (work_ <= 0) return 0;
        const double bound = std::min(givenUpBound_, static_cast<double>(best_.first));
        return std::max(0LL, static_cast<long long>(std::ceil(bound - 1e-9 * std::max(1.0, bound))));
    }

    const std::vector<int>& bestSet() const { return bestSet_; }
    bool beatKnown() const { return beatKnown_; }

private:
    // The room shrunk by half the least blanks on every side, less the
    // obstacles' shrunk areas within it (they keep the rule among
    // themselves, so those areas are disjoint).
    double roomLeft(int minH, int minV) const {
        const Room& room = p_.room;
        const double x0 = room.x + minH / 2.0, x1 = room.x + room.length - minH / 2.0;
        const double y0 = room.y + minV / 2.0, y1 = room.y + room.width - minV / 2.0;
        double left = std::max(0.0, x1 - x0) * std::max(0.0, y1 - y0);
        for (const Footprint& o : p_.obstacles) left -= shrunkAreaWithin(o, x0, x1, y0, y1);
        return std::max(0.0, left);
    }

    double density(std::size_t k, std::size_t r) const {
        const double g = static_cast<double>(gain(k, r));
        return area_[k] > 0 ? g / area_[k] : (g > 0 ? 1e300 : 0.0);
    }

    long long gain(std::size_t k, std::size_t r) const { return p_.gain[static_cast<std::size_t>(items_[k])][r]; }

    // The least shots region r can reach with the items from `next` on,
    // within the area left.
    double regionBound(std::size_t r, std::size_t next, double used) const {
        double room = budget_ - used;
        double shots = static_cast<double>(shots_[r]);
        for (std::size_t k : byDensity_[r]) {
            if (k < next || gain(k, r) <= 0) continue;
            if (area_[k] <= room) {
                shots -= static_cast<double>(gain(k, r));
                room -= area_[k];
            } else {
                shots -= static_cast<double>(gain(k, r)) * room / area_[k];
                break;
            }
        }
        return shots;
    }

    // The problem's floor over the stencils of this branch: the chosen items
    // on, those before `next` not chosen off, and of the rest those that
    // lower it.
    double floorBound(std::size_t next) const {
        if (saving_.empty()) return 0.0;
        return p_.floor.constant - chosenSaving_ - freeSaving_[next];
    }

    // The least the busiest region and the shots over all regions can reach
    // with the items from `next` on.
    struct Completion {
        double busiest;
        double total;
    };
    Completion completion(std::size_t next, double used) const {
        Completion c{floorBound(next), 0.0};
        for (std::size_t r = 0; r < shots_.size(); ++r) {
            const double b = regionBound(r, next, used);
            c.busiest = std::max(c.busiest, b);
            c.total += b;
        }
        return c;
    }

    // Charges the work of looking at every item in every region.
    bool cannotBeat(std::size_t next, double used) {
        work_ -= static_cast<std::int64_t>(shots_.size() * items_.size());
        const Completion c = completion(next, used);
        // Shots are whole, so a bound within a rounding error of the best is the best.
        const double slack = 1e-9 * std::max(1.0, c.busiest);
        if (c.busiest > static_cast<double>(best_.first) + slack) return true;
        return c.busiest > static_cast<double>(best_.first) - 1 + slack &&
               c.total > static_cast<double>(best_.second) - 1 + slack * static_cast<double>(shots_.size());
    }

    void search(std::size_t next, double used) {
        if (--work_ <= 0) return;
        const auto now = score(shots_);
        if (now < best_) {
            best_ = now;
            bestSet_ = chosen_;
            beatKnown_ = true;
        }
        if (next == items_.size() || cannotBeat(next, used)) return;
        chosen_.push_back(items_[next]);
        mask_ |= std::uint64_t{1} << next;
        if (!saving_.empty()) chosenSaving_ += saving_[next];
        if (used + area_[next] <= budget_) {
            const Packs packs = chosenPack();
            for (std::size_t r = 0; r < shots_.size(); ++r) shots_[r] -= gain(next, r);
            if (packs == Packs::yes) search(next + 1, used + area_[next]);
            if (packs == Packs::unknown)
                givenUpBound_ = std::min(givenUpBound_, completion(next + 1, used + area_[next]).busiest);
            for (std::size_t r = 0; r < shots_.size(); ++r) shots_[r] += gain(next, r);
        }
        chosen_.pop_back();
        mask_ &= ~(std::uint64_t{1} << next);
        if (!saving_.empty()) chosenSaving_ -= saving_[next];
        search(next + 1, used);
    }

    enum class Packs { yes, no, unknown };

    // Whether the chosen set packs, as far as the pass's cap lets the
    // packing tell; a set settled either way is not packed again.
    Packs chosenPack() {
        const auto settled = packs_.find(mask_);
        if (settled != packs_.end()) return settled->second ? Packs::yes : Packs::no;
        std::int64_t left = std::min(work_, packCap_);
        const std::int64_t given = left;
        SetPacker packer(p_, left);
        const bool packs = packer.pack(chosen_);
        work_ -= given - left;
        if (!packs && packer.exhausted()) {
            gaveUp_ = true;
            return Packs::unknown;
        }
        packs_.emplace(mask_, packs);
        return packs ? Packs::yes : Packs::no;
    }

    const PackChoiceProblem& p_;
    std::vector<int> items_;
    std::int64_t& work_;
    std::vector<double> area_;
    double budget_ = 0;
    std::vector<std::vector<std::size_t>> byDensity_;
    std::vector<long long> shots_;
    std::vector<int> chosen_;
    std::vector<double> saving_;      // the floor's, by position in items_
    std::vector<double> freeSaving_;  // sum of the positive ones from a position on
    double chosenSaving_ = 0;
    std::uint64_t mask_ = 0;  // chosen_ as bits of positions in items_
    std::unordered_map<std::uint64_t, bool> packs_;
    std::int64_t packCap_ = 0;
    bool gaveUp_ = false;
    double givenUpBound_ = 0;  // least busiest bound of a branch given up on in this pass
    std::pair<long long, long long> best_;
    std::vector<int> bestSet_;
    bool beatKnown_ = false;
};

}  // namespace

std::optional<PackChoice> bestPacking(const PackChoiceProblem& p, int maxItems, std::int64_t work,
                                      std::int64_t firstPackCap) {
    std::vector<int> helpful = helpfulItems(p);
    if (static_cast<int>(helpful.size()) > std::min(maxItems, kMostExactPackItems)) return std::nullopt;
    // Most valuable (over all regions) first, so that good stencils come early.
    auto value = [&](int i) {
        const std::vector<long long>& g = p.gain[static_cast<std::size_t>(i)];
        return std::accumulate(g.begin(), g.end(), 0LL);
    };
    std::stable_sort(helpful.begin(), helpful.end(), [&](int a, int b) { return value(a) > value(b); });
    const std::int64_t given = work;
    ChoiceSearch search(p, helpful, work);
    bool complete = false;
    long long bound = 0;
    // Once the cap reaches the work left, a pass either completes or uses it all.
    for (std::int64_t cap = firstPackCap; !complete && work > 0; cap = cap > work / 10 ? work : cap * 10) {
        complete = search.run(cap);
        bound = std::max(bound, search.passBound());
    }

    // The positions of the best set, found again: it packed within the work
    // that was left then, so it packs within all that was given.
    std::vector<PackChoiceProblem::Known> at = p.known;
    std::int64_t again = given;
    if (search.beatKnown()) {
        SetPacker packer(p, again);
        if (!packer.pack(search.bestSet())) return std::nullopt;
        at.clear();
        for (std::size_t j = 0; j < packer.items().size(); ++j)
            at.push_back({packer.items()[j], static_cast<int>(packer.at(j).x), static_cast<int>(packer.at(j).y)});
    }
    PackChoice choice = choiceOf(p, at);
    choice.optimal = complete;
    choice.bound = bound;
    choice.work = (given - std::max<std::int64_t>(work, 0)) + (given - std::max<std::int64_t>(again, 0));
    return choice;
}

namespace {

PackChoiceProblem choiceProblemOf(const std::vector<Cell*>& cells, int regions, int side) {
    PackChoiceProblem p;
    p.room = Room{0, 0, side, side};
    p.base.assign(static_cast<std::size_t>(regions), 0);
    for (const Cell* c : cells) {
        p.items.push_back({c->length(), c->width(), c->hblank(), c->vblank()});
        for (int r = 0; r < regions && r < static_cast<int>(c->times().size()); ++r)
            p.base[static_cast<std::size_t>(r)] += static_cast<long long>(c->vsbShots()) * c->times()[r];
        p.gain.push_back(regionGain(*c, regions));
    }
    return p;
}

// The floor of the characters' area relaxation with every cut; none when it
// has no optimum.
LinearFloor relaxationFloor(const std::vector<Cell*>& cells, int regions, int side) {
    const AreaProblem relaxation = areaProblemOf(cells, regions, side);
    const std::vector<AreaCut> cuts = everyAreaCut(cells, relaxation, side);
    const AreaSolution solved = solveAreaRelaxation(relaxation, cuts);
    return solved.solved ? linearFloor(relaxation, cuts, solved) : LinearFloor{};
}

}  // namespace

double shrunkAreaWithin(const Footprint& f, double x0, double x1, double y0, double y1) {
    auto cover = [](double from, double to, double lo, double hi) {
        return std::max(0.0, std::min(to, hi) - std::max(from, lo));
    };
    const double x = static_cast<double>(f.x), y = static_cast<double>(f.y);
    return cover(x + f.hblank / 2.0, x + f.length - f.hblank / 2.0, x0, x1) *
           cover(y + f.vblank / 2.0, y + f.width - f.vblank / 2.0, y0, y1);
}

std::vector<long long> regionGain(const Cell& c, int regions) {
    std::vector<long long> gain(static_cast<std::size_t>(regions), 0);
    for (int r = 0; r < regions && r < static_cast<int>(c.times().size()); ++r)
        gain[static_cast<std::size_t>(r)] = static_cast<long long>(c.GetProfit()) * c.times()[r];
    return gain;
}

std::optional<PackChoice> bestPacking(const std::vector<Cell*>& cells, int regions, int side, std::int64_t work,
                                      std::int64_t firstPackCap) {
    PackChoiceProblem p = choiceProblemOf(cells, regions, side);
    // The relaxation is solved only where the search runs.
    if (static_cast<int>(helpfulItems(p).size()) > kExactPackItems) return std::nullopt;
    p.floor = relaxationFloor(cells, regions, side);
    return bestPacking(p, kExactPackItems, work, firstPackCap);
}

void applyChoice(const std::vector<Cell*>& cells, const PackChoice& choice) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Cell& c = *cells[i];
        c.setOnStencil(choice.placed[i]);
        if (!c.onStencil()) continue;
        c.placeAt(choice.x[i], choice.y[i]);
    }
}

PlaneShots exactPlaneShots(const std::vector<Cell*>& cells, int regions, int side, const LinearFloor& floor) {
    PackChoiceProblem p = choiceProblemOf(cells, regions, side);
    p.floor = floor;
    const std::optional<PackChoice> choice = bestPacking(p);
    if (!choice) return {};
    const long long busiest = choice->shots.empty() ? 0 : *std::max_element(choice->shots.begin(), choice->shots.end());
    // A search that did not finish may still have met a stencil at its bound.
    if (!choice->optimal && choice->bound < busiest) return {std::nullopt, choice->bound};
    return {busiest, busiest};
}
