// The exact search in a window against fixed characters, checked by an
// exhaustive search over every integer position, and the window pass of
// strategy 5 on whole packings.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "Fixture2D.h"
#include "tilvane/Search.h"
#include "twod/ExactPacking.h"
#include "twod/Legality.h"
#include "twod/Repair2D.h"
#include "twod/ValuePacking.h"
#include "twod/WindowRepack.h"

namespace {

using Score = std::pair<long long, long long>;

Score scoreOf(const std::vector<long long>& shots) {
    return {*std::max_element(shots.begin(), shots.end()), std::accumulate(shots.begin(), shots.end(), 0LL)};
}

Footprint footprintOf(const PackItem& it, long long x, long long y) {
    return Footprint{x, y, it.length, it.width, it.hblank, it.vblank};
}

// The best score over every subset of the items at every integer position
// in the room that keeps the rule with the obstacles and with one another.
class Exhaustive {
public:
    explicit Exhaustive(const PackChoiceProblem& p) : p_(p), shots_(p.base), best_(scoreOf(p.base)) {}

    Score best() {
        search(0);
        return best_;
    }

private:
    void search(std::size_t i) {
        if (i == p_.items.size()) {
            best_ = std::min(best_, scoreOf(shots_));
            return;
        }
        search(i + 1);
        const PackItem& it = p_.items[i];
        for (int y = p_.room.y; y + it.width <= p_.room.y + p_.room.width; ++y)
            for (int x = p_.room.x; x + it.length <= p_.room.x + p_.room.length; ++x) {
                const Footprint here = footprintOf(it, x, y);
                auto keeps = [&](const Footprint& f) { return keepSharedBlanks(f, here); };
                if (!std::all_of(p_.obstacles.begin(), p_.obstacles.end(), keeps) ||
                    !std::all_of(placed_.begin(), placed_.end(), keeps))
                    continue;
                placed_.push_back(here);
                for (std::size_t r = 0; r < shots_.size(); ++r) shots_[r] -= p_.gain[i][r];
                search(i + 1);
                for (std::size_t r = 0; r < shots_.size(); ++r) shots_[r] += p_.gain[i][r];
                placed_.pop_back();
            }
    }

    const PackChoiceProblem& p_;
    std::vector<long long> shots_;
    std::vector<Footprint> placed_;
    Score best_;
};

// The choice's items lie in the room and keep the rule with the obstacles
// and with one another, and its shots are the base less their gains.
void expectLegal(const PackChoiceProblem& p, const PackChoice& c, const std::string& name) {
    std::vector<Footprint> placed;
    std::vector<long long> shots = p.base;
    for (std::size_t i = 0; i < p.items.size(); ++i) {
        if (!c.placed[i]) continue;
        const Footprint f = footprintOf(p.items[i], c.x[i], c.y[i]);
        EXPECT_TRUE(f.x >= p.room.x && f.x + f.length <= p.room.x + p.room.length) << name << " item " << i;
        EXPECT_TRUE(f.y >= p.room.y && f.y + f.width <= p.room.y + p.room.width) << name << " item " << i;
        for (const Footprint& o : p.obstacles) EXPECT_TRUE(keepSharedBlanks(o, f)) << name << " item " << i;
        for (const Footprint& g : placed) EXPECT_TRUE(keepSharedBlanks(g, f)) << name << " item " << i;
        placed.push_back(f);
        for (std::size_t r = 0; r < shots.size(); ++r) shots[r] -= p.gain[i][r];
    }
    EXPECT_EQ(c.shots, shots) << name;
}

struct WindowCase {
    std::string name;
    PackChoiceProblem problem;
    long long busiest;  // the optimum's system shots
};

PackChoiceProblem windowProblem(Room room, std::vector<PackItem> items, std::vector<std::vector<long long>> gain,
                                std::vector<long long> base, std::vector<Footprint> obstacles) {
    PackChoiceProblem p;
    p.room = room;
    p.items = std::move(items);
    p.gain = std::move(gain);
    p.base = std::move(base);
    p.obstacles = std::move(obstacles);
    return p;
}

std::vector<WindowCase> handCases() {
    std::vector<WindowCase> cases;
    // The room [10, 20) x [0, 6); the obstacle [6, 13) reaches 3 into it
    // with a blank of 2: the 9-long item fits only against it, at 11,
    // sharing that blank.
    cases.push_back({"shares the blank of an obstacle across the edge",
                     windowProblem({10, 0, 10, 6}, {{9, 6, 2, 0}}, {{7}}, {20}, {{6, 0, 7, 6, 2, 0}}), 13});
    // Without the shared blank the obstacle leaves 7 of the 10.
    cases.push_back({"an obstacle without blank leaves too little room",
                     windowProblem({10, 0, 10, 6}, {{9, 6, 2, 0}}, {{7}}, {20}, {{6, 0, 7, 6, 0, 0}}), 20});
    // Four squares fill a room away from the origin.
    cases.push_back({"fills a room away from the origin",
                     windowProblem({7, 3, 8, 8}, {{4, 4, 0, 0}, {4, 4, 0, 0}, {4, 4, 0, 0}, {4, 4, 0, 0}},
                                   {{1}, {2}, {3}, {4}}, {20}, {}),
                     10});
    // A 3 x 3 obstacle in the middle of a 9 x 9 room: of the 4 x 9 bars one
    // fits on each side of it; the 9 x 3 bars need a free band, above or below.
    cases.push_back({"an obstacle in the middle splits the room",
                     windowProblem({0, 0, 9, 9}, {{3, 9, 0, 0}, {3, 9, 0, 0}, {9, 3, 0, 0}, {9, 3, 0, 0}},
                                   {{5}, {5}, {6}, {6}}, {30}, {{3, 3, 3, 3, 0, 0}}),
                     18});
    // The room holds one of the two; the busiest region decides: A leaves
    // {45, 45}, B (the larger gain) {50, 37}.
    cases.push_back({"the busiest region decides",
                     windowProblem({0, 0, 6, 6}, {{6, 6, 0, 0}, {6, 6, 0, 0}}, {{5, 0}, {0, 8}}, {50, 45}, {}), 45});
    // Obstacles across the top and right edges: the item as large as the
    // room stands only by sharing the blanks of both, and then leaves no
    // room for the smaller one.
    cases.push_back({"obstacles across two edges share their blanks",
                     windowProblem({0, 0, 10, 10}, {{10, 10, 2, 2}, {5, 5, 1, 1}}, {{4}, {3}}, {10},
                                   {{0, 8, 10, 4, 2, 2}, {8, 0, 4, 8, 2, 2}}),
                     6});
    cases.push_back({"one obstacle without blank keeps the large item out",
                     windowProblem({0, 0, 10, 10}, {{10, 10, 2, 2}, {5, 5, 1, 1}}, {{4}, {3}}, {10},
                                   {{0, 8, 10, 4, 2, 2}, {8, 0, 4, 8, 0, 2}}),
                     7});
    return cases;
}

TEST(WindowSearch, FindsTheOptimumAgainstFixedCharacters) {
    for (const WindowCase& c : handCases()) {
        const std::optional<PackChoice> choice = bestPacking(c.problem);
        ASSERT_TRUE(choice.has_value()) << c.name;
        EXPECT_TRUE(choice->optimal) << c.name;
        expectLegal(c.problem, *choice, c.name);
        EXPECT_EQ(scoreOf(choice->shots).first, c.busiest) << c.name;
        EXPECT_EQ(scoreOf(choice->shots), Exhaustive(c.problem).best()) << c.name;
    }
}

// Random rooms away from the origin with up to three obstacles across
// their edges or inside, and three items of two regions.
PackChoiceProblem randomWindow(std::mt19937& rng) {
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto item = [&] {
        const int length = in(2, 6), width = in(2, 6);
        return PackItem{length, width, in(0, length / 2), in(0, width / 2)};
    };
    PackChoiceProblem p;
    p.room = Room{in(0, 5), in(0, 5), in(6, 10), in(6, 10)};
    p.base = {60, 60};
    for (int i = 0; i < 3; ++i) {
        p.items.push_back(item());
        p.gain.push_back({in(0, 9), in(0, 9)});
    }
    const int obstacles = in(0, 3);
    for (int tries = 0; static_cast<int>(p.obstacles.size()) < obstacles && tries < 100; ++tries) {
        const PackItem o = item();
        const Footprint f = footprintOf(o, p.room.x + in(-o.length + 1, p.room.length - 1),
                                        p.room.y + in(-o.width + 1, p.room.width - 1));
        if (std::all_of(p.obstacles.begin(), p.obstacles.end(),
                        [&](const Footprint& g) { return keepSharedBlanks(g, f); }))
            p.obstacles.push_back(f);
    }
    return p;
}

TEST(WindowSearch, RandomRoomsMatchTheExhaustiveSearch) {
    std::mt19937 rng(20);
    for (int k = 0; k < 60; ++k) {
        const PackChoiceProblem p = randomWindow(rng);
        const std::string name = "random window " + std::to_string(k);
        const std::optional<PackChoice> choice = bestPacking(p);
        ASSERT_TRUE(choice.has_value()) << name;
        EXPECT_TRUE(choice->optimal) << name;
        expectLegal(p, *choice, name);
        EXPECT_EQ(scoreOf(choice->shots), Exhaustive(p).best()) << name;
    }
}

// Known items standing badly are beaten; known items standing well come
// back where they stand.
TEST(WindowSearch, StartsFromTheKnownItems) {
    const std::vector<PackItem> squares(4, PackItem{6, 6, 0, 0});
    PackChoiceProblem p = windowProblem({0, 0, 12, 12}, squares, {{10}, {10}, {10}, {10}}, {100}, {});
    p.known = {{0, 0, 0}, {1, 6, 0}, {2, 3, 6}};
    const std::optional<PackChoice> better = bestPacking(p);
    ASSERT_TRUE(better.has_value());
    expectLegal(p, *better, "badly");
    EXPECT_EQ(better->shots, std::vector<long long>{60});

    p.known = {{0, 0, 0}, {1, 6, 0}, {2, 0, 6}, {3, 6, 6}};
    const std::optional<PackChoice> same = bestPacking(p);
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ(same->shots, std::vector<long long>{60});
    for (const PackChoiceProblem::Known& k : p.known) {
        EXPECT_TRUE(same->placed[static_cast<std::size_t>(k.item)]) << k.item;
        EXPECT_EQ(same->x[static_cast<std::size_t>(k.item)], k.x) << k.item;
        EXPECT_EQ(same->y[static_cast<std::size_t>(k.item)], k.y) << k.item;
    }
}

// A packing of the design's characters: the pieces at the spots given, or
// (with none given) as the second packer lays them by profit.
struct Packed {
    std::unique_ptr<Design2D> design;
    std::vector<Cell*> cells;
    tilvane::Problem problem;
    tilvane::Packing packing;
};

Packed packed(int side, const std::vector<Char>& chars) {
    Packed p;
    p.design = std::make_unique<Design2D>(benchmark2D(side, chars));
    p.cells = p.design->cells();
    std::vector<double> profit;
    for (const Cell* c : p.cells) profit.push_back(c->GetProfit());
    p.problem = valueProblem(p.cells, profit, side);
    p.packing = tilvane::pack(p.problem, tilvane::defaultLimits());
    return p;
}

std::vector<long long> shotsOf(const Packed& p, int regions) {
    return RegionShots(p.cells, regions, placedCells(p.problem, p.packing, p.cells.size())).shots();
}

// Every placed character inside the stencil and keeping the rule with the others.
void expectLegalStencil(Packed& p, int side, const std::string& name) {
    applyPacking(p.cells, p.problem, p.packing);
    std::vector<Cell*> on;
    for (Cell* c : p.cells)
        if (c->onStencil()) on.push_back(c);
    const Acceptance verdict = acceptLegal(on, side);
    EXPECT_EQ(verdict.accepted.size(), on.size()) << name;
}

struct PassCase {
    int characters;
    int side;
    int size;   // characters of 1 to this size along each axis
    int blank;  // blanks of 0 to this
    int regions;
    unsigned seed;
};

std::vector<Char> randomChars(const PassCase& c) {
    std::mt19937 rng(c.seed);
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<Char> chars;
    for (int k = 0; k < c.characters; ++k) {
        Char ch{in(c.size / 3, c.size), in(c.size / 3, c.size), in(0, c.blank), in(0, c.blank), in(5, 40), 1, {}};
        for (int r = 0; r < c.regions; ++r) ch.times.push_back(in(0, 30));
        chars.push_back(ch);
    }
    return chars;
}

TEST(WindowPass, NeverRaisesTheShotsAndKeepsTheStencilLegal) {
    const PassCase cases[] = {
        {120, 100, 20, 4, 1, 1},  // a full stencil, one region
        {200, 150, 24, 6, 3, 2},  // several regions
        {60, 200, 30, 8, 2, 3},   // room to spare: all fit
        {300, 120, 12, 3, 1, 4},  // many small characters
        {80, 90, 40, 12, 2, 5},   // large characters with wide blanks
    };
    for (const PassCase& c : cases) {
        const std::string name = "seed " + std::to_string(c.seed);
        Packed p = packed(c.side, randomChars(c));
        const std::vector<long long> before = shotsOf(p, c.regions);
        repackWindows(p.cells, c.regions, p.problem, p.packing, WindowLimits{});
        const std::vector<long long> after = shotsOf(p, c.regions);
        EXPECT_FALSE(fewerShots(before, after)) << name;
        expectLegalStencil(p, c.side, name);
    }
}

// Three 6 x 6 characters stand so that a fourth finds no room on a 12 x 12
// stencil; re-packed as one window, all four stand.
TEST(WindowPass, RepacksAWindowToTakeALeftOutCharacter) {
    const std::vector<Char> chars(4, Char{6, 6, 0, 0, 11, 1, {1}});
    Packed p = packed(12, chars);
    const int spots[][2] = {{0, 0}, {6, 0}, {3, 6}};
    for (std::size_t k = 0; k < p.packing.spots.size(); ++k)
        p.packing.spots[k] = k < 3 ? tilvane::Spot{spots[k][0], spots[k][1], true} : tilvane::Spot{};
    // One shot per character on the stencil, 11 for the one left off.
    EXPECT_EQ(shotsOf(p, 1), std::vector<long long>{14});
    WindowLimits whole;
    whole.shapes = {{100, 1}};
    repackWindows(p.cells, 1, p.problem, p.packing, whole);
    EXPECT_EQ(shotsOf(p, 1), std::vector<long long>{4});
    expectLegalStencil(p, 12, "four squares");
}

}  // namespace
