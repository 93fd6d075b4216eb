#include "twod/ExactPacking.h"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "twod/Legality.h"

// Why the positions searched are enough: take a legal stencil and slide its
// characters, one at a time, left as far as the rule allows, then down, and
// so on; every slide keeps it legal and lowers a coordinate, so this ends.
// Then every character stands at x = 0 or against a character j on its
// left, at x_j + length_j - min(hblank, hblank_j), and likewise along y.
// So every x lies in the smallest set X_i with 0 in it and x + length_j -
// min(hblank_i, hblank_j) in it for every x of X_j (j another character of
// the set), within the stencil. The search places the characters in a fixed
// order at every pair of such coordinates, backtracking; it is complete.

namespace {

using Mask = std::uint32_t;

std::vector<int> helpfulItems(const PackChoiceProblem& p) {
    std::vector<int> helpful;
    for (std::size_t i = 0; i < p.items.size(); ++i) {
        const PackItem& it = p.items[i];
        const bool saves = std::any_of(p.gain[i].begin(), p.gain[i].end(), [](long long g) { return g > 0; });
        if (saves && it.length >= 1 && it.width >= 1 && it.length <= p.side && it.width <= p.side)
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
        xs_ = coordinates(&PackItem::length, &PackItem::hblank);
        ys_ = coordinates(&PackItem::width, &PackItem::vblank);
        at_.assign(items_.size(), Footprint{});
        return place(0);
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

    // The smallest sets of the comment above, per item (in items_ order).
    std::vector<std::vector<int>> coordinates(int PackItem::*extent, int PackItem::*blank) const {
        const std::size_t n = items_.size();
        std::vector<std::vector<char>> in(n, std::vector<char>(static_cast<std::size_t>(p_.side) + 1, 0));
        for (std::size_t k = 0; k < n; ++k) in[k][0] = 1;
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t k = 0; k < n; ++k)
                for (std::size_t j = 0; j < n; ++j) {
                    if (j == k) continue;
                    const int step = item(j).*extent - std::min(item(k).*blank, item(j).*blank);
                    const int last = p_.side - item(k).*extent;
                    for (int x = 0; x + step <= last; ++x)
                        if (in[j][static_cast<std::size_t>(x)] && !in[k][static_cast<std::size_t>(x + step)]) {
                            in[k][static_cast<std::size_t>(x + step)] = 1;
                            grew = true;
                        }
                }
        }
        std::vector<std::vector<int>> sets(n);
        for (std::size_t k = 0; k < n; ++k)
            for (int x = 0; x + item(k).*extent <= p_.side; ++x)
                if (in[k][static_cast<std::size_t>(x)]) sets[k].push_back(x);
        return sets;
    }

    bool sameShape(std::size_t a, std::size_t b) const {
        const PackItem &u = item(a), &v = item(b);
        return u.length == v.length && u.width == v.width && u.hblank == v.hblank && u.vblank == v.vblank;
    }

    bool place(std::size_t k) {
        if (k == items_.size()) return true;
        const PackItem& it = item(k);
        // Of two items of one shape, the later one stands after the earlier (by y, then x).
        const bool twin = k > 0 && sameShape(k - 1, k);
        for (int y : ys_[k])
            for (int x : xs_[k]) {
                if (twin && std::make_pair(static_cast<long long>(y), static_cast<long long>(x)) <=
                                std::make_pair(at_[k - 1].y, at_[k - 1].x))
                    continue;
                if (--work_ <= 0) return false;
                const Footprint f{x, y, it.length, it.width, it.hblank, it.vblank};
                bool legal = true;
                for (std::size_t m = 0; m < k && legal; ++m) legal = keepSharedBlanks(at_[m], f);
                if (!legal) continue;
                at_[k] = f;
                if (place(k + 1)) return true;
                if (exhausted()) return false;
            }
        return false;
    }

    const PackChoiceProblem& p_;
    std::int64_t& work_;
    std::vector<int> items_;
    std::vector<std::vector<int>> xs_, ys_;
    std::vector<Footprint> at_;
};

}  // namespace

std::optional<PackChoice> bestPacking(const PackChoiceProblem& p, int maxItems, std::int64_t work) {
    const std::vector<int> helpful = helpfulItems(p);
    const int k = static_cast<int>(helpful.size());
    if (k > maxItems) return std::nullopt;

    // Every set with its shots, best first; ties by set, so the order is fixed.
    std::vector<std::pair<std::pair<long long, long long>, Mask>> sets;
    std::vector<std::vector<long long>> shots(Mask{1} << k);
    for (Mask m = 0; m < (Mask{1} << k); ++m) {
        shots[m] = p.base;
        for (int b = 0; b < k; ++b)
            if (m >> b & 1u)
                for (std::size_t r = 0; r < p.base.size(); ++r)
                    shots[m][r] -= p.gain[static_cast<std::size_t>(helpful[static_cast<std::size_t>(b)])][r];
        sets.emplace_back(score(shots[m]), m);
    }
    std::sort(sets.begin(), sets.end());

    std::vector<Mask> unpackable;
    for (const auto& entry : sets) {
        const Mask m = entry.second;
        // A set holding one that does not pack does not pack either.
        if (std::any_of(unpackable.begin(), unpackable.end(), [m](Mask u) { return (u & m) == u; })) continue;
        std::vector<int> items;
        for (int b = 0; b < k; ++b)
            if (m >> b & 1u) items.push_back(helpful[static_cast<std::size_t>(b)]);
        SetPacker packer(p, work);
        if (!packer.pack(items)) {
            if (packer.exhausted()) return std::nullopt;
            unpackable.push_back(m);
            continue;
        }
        PackChoice choice;
        choice.placed.assign(p.items.size(), false);
        choice.x.assign(p.items.size(), 0);
        choice.y.assign(p.items.size(), 0);
        for (std::size_t j = 0; j < packer.items().size(); ++j) {
            const auto i = static_cast<std::size_t>(packer.items()[j]);
            choice.placed[i] = true;
            choice.x[i] = static_cast<int>(packer.at(j).x);
            choice.y[i] = static_cast<int>(packer.at(j).y);
        }
        choice.shots = shots[m];
        return choice;
    }
    return std::nullopt;  // the empty set always packs
}

namespace {

PackChoiceProblem choiceProblemOf(const std::vector<Cell*>& cells, int regions, int side) {
    PackChoiceProblem p;
    p.side = side;
    p.base.assign(static_cast<std::size_t>(regions), 0);
    for (const Cell* c : cells) {
        p.items.push_back({c->m_length, c->m_width, c->m_hblank, c->m_vblank});
        std::vector<long long> gain(static_cast<std::size_t>(regions), 0);
        for (int r = 0; r < regions && r < static_cast<int>(c->m_times.size()); ++r) {
            p.base[static_cast<std::size_t>(r)] += static_cast<long long>(c->m_vsbShots) * c->m_times[r];
            gain[static_cast<std::size_t>(r)] = static_cast<long long>(c->GetProfit()) * c->m_times[r];
        }
        p.gain.push_back(std::move(gain));
    }
    return p;
}

}  // namespace

bool placeExactly(const std::vector<Cell*>& cells, int regions, int side) {
    const std::optional<PackChoice> choice = bestPacking(choiceProblemOf(cells, regions, side));
    if (!choice) return false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Cell& c = *cells[i];
        c.m_inMask = choice->placed[i];
        if (!c.m_inMask) continue;
        c.m_x = choice->x[i];
        c.m_y = choice->y[i];
    }
    return true;
}

std::optional<long long> exactPlaneOptimum(const std::vector<Cell*>& cells, int regions, int side) {
    const std::optional<PackChoice> choice = bestPacking(choiceProblemOf(cells, regions, side));
    if (!choice) return std::nullopt;
    return choice->shots.empty() ? 0 : *std::max_element(choice->shots.begin(), choice->shots.end());
}
