/*
 * Builds small random benchmarks for a row model and a plane model, finds their exact optima by
 * exhaustive search, and renders them as text. One seed fixes both the kind (seed % 5) and the
 * mt19937 stream, so a seed always reproduces the same bench. rowOptimum combines a subset dynamic
 * program for the shortest row with an enumeration of every assignment of characters to rows.
 * planeOptimum walks character sets from fewest to most shots and asks PlaneSearch, a backtracking
 * placer, whether each set packs on the square stencil. Both score a choice with busiest: the
 * heaviest region's shot count, where stencil characters pay cpShots and the rest vsbShots.
 */
#include "SmallOptimum.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

namespace {

enum class Kind { Asymmetric, Equal, Zero, AllFit, BarelyFit };
constexpr Kind kKinds[] = {Kind::Asymmetric, Kind::Equal, Kind::Zero, Kind::AllFit, Kind::BarelyFit};

// The order of kKinds must match the names in smallBenchKind, which indexes with the same seed %
// 5.
Kind kindOf(std::uint32_t seed) { return kKinds[seed % 5]; }

// Uniform in [lo, hi], from a sequence the standard fixes.
int draw(std::mt19937& g, int lo, int hi) {
    // Maps a 32-bit output onto the range by multiply and shift rather than a library
    // distribution, whose algorithm the standard leaves open; g() = 2^31 with lo 0 and hi 9 gives
    // (2^31 × 10) >> 32 = 5.
    return lo + static_cast<int>((static_cast<std::uint64_t>(g()) * static_cast<std::uint64_t>(hi - lo + 1)) >> 32);
}

// Blanks of one axis (or of a row's two ends) for the kind.
std::pair<int, int> blanks(std::mt19937& g, Kind kind, int extent) {
    // Blanks are at most half the extent: an extent of 7 allows 0..3.
    const int most = std::max(0, extent / 2);
    // Zero consumes no draws, Equal one and the rest two, so the kind also shifts every value
    // drawn afterwards.
    if (kind == Kind::Zero) return {0, 0};
    const int a = draw(g, 0, most);
    if (kind == Kind::Equal) return {a, a};
    return {a, draw(g, 0, most)};
}

// Mostly modest counts, some zero, a few huge.
std::vector<int> counts(std::mt19937& g, int regions) {
    std::vector<int> t;
    for (int r = 0; r < regions; ++r) {
        // One pick in ten gives 0, one gives 20000..100000, and the remaining eight give 1..60.
        const int pick = draw(g, 0, 9);
        t.push_back(pick == 0 ? 0 : pick == 1 ? draw(g, 20000, 100000) : draw(g, 1, 60));
    }
    return t;
}

long long busiest(int regions, const std::vector<std::vector<int>>& times, const std::vector<int>& cp,
                  const std::vector<int>& vsb, const std::vector<bool>& on) {
    long long most = 0;
    for (int r = 0; r < regions; ++r) {
        long long s = 0;
        // Each times[i] needs at least `regions` entries; with cpShots 2, vsbShots 10 and a count
        // of 5, a character adds 10 when on and 50 when off.
        for (std::size_t i = 0; i < on.size(); ++i) s += static_cast<long long>(on[i] ? cp[i] : vsb[i]) * times[i][r];
        most = std::max(most, s);
    }
    return most;
}

}  // namespace

std::string smallBenchKind(std::uint32_t seed) {
    static const char* const names[] = {"asymmetric blanks", "equal blanks", "zero blanks", "all fit", "barely fit"};
    return names[seed % 5];
}

SmallRowBench randomSmallRowBench(std::uint32_t seed, int maxChars) {
    std::mt19937 g(seed);
    const Kind kind = kindOf(seed);
    SmallRowBench b;
    b.regions = draw(g, 1, 3);
    b.rows = draw(g, 1, 3);
    const int n = draw(g, 2, maxChars);
    long long total = 0;
    int longest = 0;
    for (int i = 0; i < n; ++i) {
        SmallRowChar c{};
        c.length = draw(g, 6, 40);
        std::tie(c.lblank, c.rblank) = blanks(g, kind, c.length);
        c.cpShots = draw(g, 1, 3);
        // vsbShots always exceeds cpShots by 1..30, so putting a character on the stencil never
        // raises its shots.
        c.vsbShots = c.cpShots + draw(g, 1, 30);
        c.times = counts(g, b.regions);
        total += c.length;
        longest = std::max(longest, c.length);
        b.chars.push_back(c);
    }
    // AllFit makes the capacity the total length, so all characters fit in one row even with no
    // shared blanks; BarelyFit leaves at most 10 beyond the longest; otherwise, e.g., a total of
    // 200 over 2 rows gives 50, raised to the longest so each character fits alone.
    if (kind == Kind::AllFit)
        b.capacity = static_cast<int>(total);
    else if (kind == Kind::BarelyFit)
        b.capacity = longest + draw(g, 0, 10);
    else
        b.capacity = std::max(longest, static_cast<int>(total / (2LL * b.rows)));
    return b;
}

SmallPlaneBench randomSmallPlaneBench(std::uint32_t seed, int maxChars) {
    std::mt19937 g(seed);
    const Kind kind = kindOf(seed);
    SmallPlaneBench b;
    b.regions = draw(g, 1, 3);
    b.side = draw(g, 40, 100);
    const int n = draw(g, 2, maxChars);
    // For side 60 the default kinds draw 12..36, AllFit 10..20 and BarelyFit 12..48.
    const int smallest = kind == Kind::AllFit ? b.side / 6 : b.side / 5;
    const int largest = kind == Kind::AllFit ? b.side / 3 : kind == Kind::BarelyFit ? b.side * 4 / 5 : b.side * 3 / 5;
    for (int i = 0; i < n; ++i) {
        SmallPlaneChar c{};
        c.length = draw(g, smallest, largest);
        c.width = draw(g, smallest, largest);
        c.hblank = blanks(g, kind, c.length).first;
        c.vblank = kind == Kind::Equal ? c.hblank : blanks(g, kind, c.width).first;
        // Equal copies hblank, which was drawn from the length, so the clamp keeps vblank within
        // half the width.
        c.vblank = std::min(c.vblank, c.width / 2);
        c.cpShots = draw(g, 1, 3);
        c.vsbShots = c.cpShots + draw(g, 1, 30);
        c.times = counts(g, b.regions);
        b.chars.push_back(c);
    }
    return b;
}

long long rowOptimum(const SmallRowBench& b) {
    const int n = static_cast<int>(b.chars.size());
    const std::size_t all = std::size_t{1} << n;
    // Shortest order of every set of characters, over (set, last) states.
    const long long inf = std::numeric_limits<long long>::max() / 4;
    // inf is a quarter of the maximum so that inf plus a length cannot overflow; the check below
    // keeps unreachable states from extending.
    std::vector<std::vector<long long>> path(all, std::vector<long long>(n, inf));
    for (int i = 0; i < n; ++i) path[std::size_t{1} << i][i] = b.chars[i].length;
    std::vector<long long> shortest(all, inf);
    shortest[0] = 0;
    // Rising masks visit every set before any of its supersets, since adding a bit enlarges the
    // mask.
    for (std::size_t m = 1; m < all; ++m)
        for (int last = 0; last < n; ++last) {
            if (path[m][last] >= inf) continue;
            shortest[m] = std::min(shortest[m], path[m][last]);
            for (int next = 0; next < n; ++next) {
                if (m >> next & 1u) continue;
                // Neighbours overlap by the smaller of the left one's right blank and the right
                // one's left blank: lengths 20 and 30 with blanks 5 and 8 give a row of 20 + 30 −
                // 5 = 45.
                const int shared = std::min(b.chars[last].rblank, b.chars[next].lblank);
                long long& to = path[m | (std::size_t{1} << next)][next];
                to = std::min(to, path[m][last] + b.chars[next].length - shared);
            }
        }
    // Every character in a row (1..rows) or off (0).
    std::vector<int> where(n, 0);
    std::vector<std::vector<int>> times;
    std::vector<int> cp, vsb;
    for (const SmallRowChar& c : b.chars) {
        times.push_back(c.times);
        cp.push_back(c.cpShots);
        vsb.push_back(c.vsbShots);
    }
    long long best = -1;
    for (;;) {
        // rowSet[0] gathers the characters left off and is never held to the capacity; shortest[0]
        // = 0 lets an empty row fit.
        std::vector<std::size_t> rowSet(b.rows + 1, 0);
        for (int i = 0; i < n; ++i) rowSet[where[i]] |= std::size_t{1} << i;
        bool fits = true;
        for (int r = 1; r <= b.rows; ++r) fits = fits && shortest[rowSet[r]] <= b.capacity;
        if (fits) {
            std::vector<bool> on(n);
            for (int i = 0; i < n; ++i) on[i] = where[i] != 0;
            const long long s = busiest(b.regions, times, cp, vsb, on);
            if (best < 0 || s < best) best = s;
        }
        // where works as a base rows + 1 counter with digit 0 fastest: with 2 rows it runs 00, 10,
        // 20, 01, 11 … and stops once every digit equals rows, covering all (rows + 1)^n
        // assignments.
        int k = 0;
        while (k < n && where[k] == b.rows) where[k++] = 0;
        if (k == n) return best;
        ++where[k];
    }
}

namespace {

class PlaneSearch {
public:
    explicit PlaneSearch(const SmallPlaneBench& b) : b_(b) {}

    bool packs(const std::vector<int>& chosen) {
        // chosen_ must be set before offsets runs, because its chain walk iterates chosen_.
        chosen_ = chosen;
        // A character larger than the side fails at once, before any search.
        for (int i : chosen)
            if (b_.chars[i].length > b_.side || b_.chars[i].width > b_.side) return false;
        xs_.clear();
        ys_.clear();
        for (int i : chosen) {
            xs_.push_back(offsets(i, true));
            ys_.push_back(offsets(i, false));
        }
        at_.assign(chosen.size(), {0, 0});
        return place(0);
    }

private:
    // 0 and every end of a chain of distinct others that leaves room for i.
    std::set<int> offsets(int i, bool alongX) const {
        std::set<int> out{0};
        const int extent = alongX ? b_.chars[i].length : b_.chars[i].width;
        // `last` is the chain's character nearest the origin so far; j goes
        // before it, and the end moves on by j's extent less their shared blank.
        std::function<void(int, int, std::vector<bool>&)> walk = [&](int last, int sum, std::vector<bool>& used) {
            for (int j : chosen_) {
                if (used[j]) continue;
                const SmallPlaneChar& a = b_.chars[j];
                const SmallPlaneChar& l = b_.chars[last];
                const int step =
                    alongX ? a.length - std::min(a.hblank, l.hblank) : a.width - std::min(a.vblank, l.vblank);
                const int at = sum + step;
                // Chain ends that would push i past the side are dropped and not extended, so
                // every offset leaves room for i's extent.
                if (at + extent > b_.side) continue;
                out.insert(at);
                used[j] = true;
                walk(j, at, used);
                used[j] = false;
            }
        };
        std::vector<bool> used(b_.chars.size(), false);
        // i starts the chain as `last` at offset 0 and cannot appear in it again.
        used[i] = true;
        walk(i, 0, used);
        return out;
    }

    bool apart(int a, std::pair<int, int> pa, int c, std::pair<int, int> pc) const {
        const SmallPlaneChar& u = b_.chars[a];
        const SmallPlaneChar& v = b_.chars[c];
        const int h = std::min(u.hblank, v.hblank);
        const int w = std::min(u.vblank, v.vblank);
        // Two characters may overlap by the shared blank on each axis, and being separated on
        // either axis is enough: u of length 20 at x 0 and v at x 15 with hblanks 5 and 8 give 0 +
        // 20 − 5 = 15 ≤ 15, so they are apart.
        return pa.first + u.length - h <= pc.first || pc.first + v.length - h <= pa.first ||
               pa.second + u.width - w <= pc.second || pc.second + v.width - w <= pa.second;
    }

    bool place(std::size_t k) {
        if (k == chosen_.size()) return true;
        for (int x : xs_[k])
            for (int y : ys_[k]) {
                bool ok = true;
                // The candidate is tested against every character already placed, whose positions
                // at_ holds for indices below k.
                for (std::size_t m = 0; m < k && ok; ++m) ok = apart(chosen_[m], at_[m], chosen_[k], {x, y});
                if (!ok) continue;
                at_[k] = {x, y};
                // The first complete placement ends the search; a failure deeper down moves on to
                // the next (x, y).
                if (place(k + 1)) return true;
            }
        return false;
    }

    const SmallPlaneBench& b_;
    std::vector<int> chosen_;
    // xs_ and ys_ are indexed by position in chosen_, not by character number.
    std::vector<std::set<int>> xs_, ys_;
    std::vector<std::pair<int, int>> at_;
};

}  // namespace

long long planeOptimum(const SmallPlaneBench& b) {
    const int n = static_cast<int>(b.chars.size());
    std::vector<std::vector<int>> times;
    std::vector<int> cp, vsb;
    for (const SmallPlaneChar& c : b.chars) {
        times.push_back(c.times);
        cp.push_back(c.cpShots);
        vsb.push_back(c.vsbShots);
    }
    std::vector<std::pair<long long, unsigned>> sets;
    // All 2^n sets are scored once; sorting by (shots, mask) ascending means the first set that
    // packs has the smallest busiest count.
    for (unsigned m = 0; m < (1u << n); ++m) {
        std::vector<bool> on(n);
        for (int i = 0; i < n; ++i) on[i] = (m >> i & 1u) != 0;
        sets.emplace_back(busiest(b.regions, times, cp, vsb, on), m);
    }
    std::sort(sets.begin(), sets.end());
    PlaneSearch search(b);
    std::vector<unsigned> unpackable;
    for (const auto& [shots, m] : sets) {
        // A set holding one that does not pack does not pack either.
        if (std::any_of(unpackable.begin(), unpackable.end(), [m = m](unsigned u) { return (u & m) == u; })) continue;
        std::vector<int> chosen;
        for (int i = 0; i < n; ++i)
            if (m >> i & 1u) chosen.push_back(i);
        // Larger characters first: they have the fewest places.
        std::stable_sort(chosen.begin(), chosen.end(), [&](int x, int y) {
            return b.chars[x].length * b.chars[x].width > b.chars[y].length * b.chars[y].width;
        });
        if (search.packs(chosen)) return shots;
        unpackable.push_back(m);
    }
    return -1;
}

std::string rowBlocksText(const SmallRowBench& b) {
    std::ostringstream out;
    out << "NUM_CELLS : " << b.chars.size() << "\nNUM_ROW : " << b.rows << "\nNUM_CAPACITY : " << b.capacity << "\n";
    for (const SmallRowChar& c : b.chars)
        out << c.length << " 40 " << c.lblank << " " << c.rblank << " " << c.cpShots << " " << c.vsbShots << "\n";
    return out.str();
}

std::string planeBlocksText(const SmallPlaneBench& b) {
    std::ostringstream out;
    out << "NUM_CELLS : " << b.chars.size() << "\nNUM_CAPACITY : " << b.side << "\n";
    for (const SmallPlaneChar& c : b.chars)
        out << c.width << " " << c.length << " " << c.hblank << " " << c.vblank << " " << c.vsbShots << " " << c.cpShots
            << "\n";
    return out.str();
}

std::string timesText(int regions, const std::vector<std::vector<int>>& times) {
    std::ostringstream out;
    out << "NUM_CELLS : " << times.size() << "\nNUM_CP : " << regions << "\n";
    for (const std::vector<int>& t : times) {
        // One line per character, with its region counts separated by single spaces and no
        // trailing space.
        for (std::size_t r = 0; r < t.size(); ++r) out << (r ? " " : "") << t[r];
        out << "\n";
    }
    return out.str();
}
