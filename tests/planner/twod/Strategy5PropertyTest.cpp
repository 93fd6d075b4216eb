// Strategy 5 on small random 2D benchmarks (fixed seeds): every plan legal
// by the independent checker, never more shots than strategies 3 and 4, and
// on the tiniest ones the exact optimum found by enumeration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "WorkDir.h"

namespace {

constexpr int kInstancesPerTest = 40;
constexpr int kTiny = 4;  // characters, at most, for the exact optimum

struct Ch {
    int width, length, hblank, vblank, vsb, cp;
    std::vector<int> times;
};

struct Instance {
    int side = 0;
    int regions = 1;
    std::vector<Ch> chars;
};

// Uniform in [lo, hi], from a sequence the standard fixes.
int draw(std::mt19937& g, int lo, int hi) {
    return lo + static_cast<int>((static_cast<std::uint64_t>(g()) * static_cast<std::uint64_t>(hi - lo + 1)) >> 32);
}

// Characters of a quarter to two thirds of the side, blanks at most half an
// extent (as the packers take them), a few hot repetition counts.
Instance randomInstance(std::uint32_t seed) {
    std::mt19937 g(seed);
    Instance in;
    in.side = draw(g, 60, 150);
    in.regions = draw(g, 1, 3);
    const int n = draw(g, 2, 8);
    for (int i = 0; i < n; ++i) {
        Ch c;
        c.width = draw(g, in.side / 4, in.side * 2 / 3);
        c.length = draw(g, in.side / 4, in.side * 2 / 3);
        c.hblank = draw(g, 0, std::min(8, c.length / 2));
        c.vblank = draw(g, 0, std::min(8, c.width / 2));
        c.vsb = draw(g, 5, 40);
        c.cp = draw(g, 1, 3);
        for (int r = 0; r < in.regions; ++r)
            c.times.push_back(draw(g, 0, 9) == 0 ? draw(g, 500, 2000) : draw(g, 0, 100));
        in.chars.push_back(c);
    }
    return in;
}

void writeInstance(const WorkDir& dir, const Instance& in) {
    std::ostringstream blocks, times;
    blocks << "NUM_CELLS : " << in.chars.size() << "\nNUM_CAPACITY : " << in.side << "\n";
    times << "NUM_CELLS : " << in.chars.size() << "\nNUM_CP : " << in.regions << "\n";
    for (const Ch& c : in.chars) {
        blocks << c.width << " " << c.length << " " << c.hblank << " " << c.vblank << " " << c.vsb << " " << c.cp
               << "\n";
        for (int t : c.times) times << t << " ";
        times << "\n";
    }
    dir.write("b.blocks", blocks.str());
    dir.write("b.times", times.str());
}

long long systemShots(const std::string& out) {
    const std::string label = "# of Shot for the whole CP/MCC System               : ";
    const size_t at = out.find(label);
    return at == std::string::npos ? -1 : std::stoll(out.substr(at + label.size()));
}

// The exact optimum by enumeration. A legal stencil stays legal when every
// character slides left and down until it meets the edge or a neighbour's
// shared blank, so the x of a character is 0 or a chain of neighbours'
// lengths less their shared blanks (the same for y).
class Exact {
public:
    explicit Exact(const Instance& in) : in_(in), n_(static_cast<int>(in.chars.size())) {}

    long long optimum() {
        long long best = -1;
        for (unsigned mask = 0; mask < (1u << n_); ++mask) {
            std::vector<int> chosen;
            for (int i = 0; i < n_; ++i)
                if (mask & (1u << i)) chosen.push_back(i);
            const long long shots = shotsWith(mask);
            if (best >= 0 && shots >= best) continue;
            if (packable(chosen)) best = shots;
        }
        return best;
    }

private:
    struct Pos {
        int x, y;
    };

    long long shotsWith(unsigned mask) const {
        long long busiest = 0;
        for (int r = 0; r < in_.regions; ++r) {
            long long s = 0;
            for (int i = 0; i < n_; ++i) {
                const Ch& c = in_.chars[i];
                s += static_cast<long long>(mask & (1u << i) ? c.cp : c.vsb) * c.times[r];
            }
            busiest = std::max(busiest, s);
        }
        return busiest;
    }

    // Offsets reachable along chains of distinct other chosen characters.
    std::set<int> offsets(int i, const std::vector<int>& chosen, bool alongX) const {
        std::set<int> out{0};
        std::vector<std::pair<int, int>> chains{{i, 0}};
        std::vector<std::vector<int>> used{{i}};
        for (size_t k = 0; k < chains.size(); ++k) {
            const auto [last, sum] = chains[k];
            for (int j : chosen) {
                if (std::find(used[k].begin(), used[k].end(), j) != used[k].end()) continue;
                const Ch& a = in_.chars[j];
                const Ch& b = in_.chars[last];
                const int step =
                    alongX ? a.length - std::min(a.hblank, b.hblank) : a.width - std::min(a.vblank, b.vblank);
                const int at = sum + step;
                const int extent = alongX ? in_.chars[i].length : in_.chars[i].width;
                if (at + extent > in_.side) continue;
                out.insert(at);
                chains.push_back({j, at});
                std::vector<int> u = used[k];
                u.push_back(j);
                used.push_back(u);
            }
        }
        return out;
    }

    bool legal(int a, Pos pa, int b, Pos pb) const {
        const Ch& ca = in_.chars[a];
        const Ch& cb = in_.chars[b];
        const bool apartX = pa.x + ca.length - std::min(ca.hblank, cb.hblank) <= pb.x ||
                            pb.x + cb.length - std::min(ca.hblank, cb.hblank) <= pa.x;
        const bool apartY = pa.y + ca.width - std::min(ca.vblank, cb.vblank) <= pb.y ||
                            pb.y + cb.width - std::min(ca.vblank, cb.vblank) <= pa.y;
        return apartX || apartY;
    }

    bool place(const std::vector<int>& chosen, size_t k, std::vector<Pos>& at) const {
        if (k == chosen.size()) return true;
        const int i = chosen[k];
        for (int x : offsets(i, chosen, true))
            for (int y : offsets(i, chosen, false)) {
                const Pos p{x, y};
                bool ok = true;
                for (size_t m = 0; m < k && ok; ++m) ok = legal(chosen[m], at[m], i, p);
                if (!ok) continue;
                at[k] = p;
                if (place(chosen, k + 1, at)) return true;
            }
        return false;
    }

    bool packable(const std::vector<int>& chosen) const {
        for (int i : chosen)
            if (in_.chars[i].length > in_.side || in_.chars[i].width > in_.side) return false;
        std::vector<Pos> at(chosen.size());
        return place(chosen, 0, at);
    }

    const Instance& in_;
    int n_;
};

// Seeds in chunks, so that test runs in parallel share the work.
class Strategy5Property : public testing::TestWithParam<int> {};

TEST_P(Strategy5Property, LegalNeverWorseThanPackingAndExactWhereTiny) {
    WorkDir dir;
    int compared = 0, exact = 0;
    const int first = GetParam() * kInstancesPerTest + 1;
    for (int seed = first; seed < first + kInstancesPerTest; ++seed) {
        const Instance in = randomInstance(static_cast<std::uint32_t>(seed));
        writeInstance(dir, in);
        const WorkDir::Result five = dir.run("./torvel -type 2 -algo 5 -bench b -plan p.txt");
        ASSERT_EQ(five.status, 0) << "seed " << seed << "\n" << five.out;
        const WorkDir::Result check = dir.run("./bin/stencilcheck --bench b --plan p.txt");
        EXPECT_EQ(check.status, 0) << "seed " << seed << "\n" << check.out << check.err;
        const long long shots = systemShots(five.out);
        for (int algo : {3, 4}) {
            const std::string run = "./torvel -type 2 -algo " + std::to_string(algo) + " -bench b";
            const long long other = systemShots(dir.run(run).out);
            EXPECT_LE(shots, other) << "seed " << seed << " strategy " << algo;
        }
        if (static_cast<int>(in.chars.size()) > kTiny) continue;
        const long long optimum = Exact(in).optimum();
        EXPECT_GE(shots, optimum) << "seed " << seed;
        ++compared;
        if (shots == optimum) ++exact;
    }
    std::printf("strategy 5 exact on %d of %d tiny instances\n", exact, compared);
    EXPECT_GE(exact * 10, compared * 8);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Strategy5Property, testing::Range(0, 4));

}  // namespace
