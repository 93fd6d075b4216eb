// Strategy 5 for the 2D stencil: the area relaxation, the pieces handed to
// the second packer in-process, and whole runs on the shipped benchmarks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "HardPlaneBench.h"
#include "WorkDir.h"
#include "benchgen/Generator.h"
#include "benchgen/Writer.h"
#include "bound/AreaRelaxation.h"
#include "model/Cell.h"
#include "twod/ExactPacking.h"
#include "twod/Legality.h"
#include "twod/PackingMargin.h"
#include "twod/ValuePacking.h"

namespace {

struct ShrinkCase {
    int length, width, hblank, vblank;
    double area;
};

TEST(Strategy5Area, ShrinksByHalfTheBlankOnEverySide) {
    const ShrinkCase cases[] = {
        {60, 42, 6, 8, 54.0 * 34.0},  // both blanks shared
        {10, 10, 0, 0, 100.0},        // no blank
        {10, 10, 10, 2, 0.0},         // a blank as long as the character
        {10, 10, 12, 2, 0.0},         // longer: nothing left, never negative
        {10, 10, -2, 0, 120.0},       // a negative blank keeps a gap: grown
    };
    for (const ShrinkCase& c : cases)
        EXPECT_DOUBLE_EQ(shrunkArea(c.length, c.width, c.hblank, c.vblank), c.area)
            << c.length << "x" << c.width << " blanks " << c.hblank << "," << c.vblank;
    // Shrunk characters keep half the least blank away from each edge.
    EXPECT_DOUBLE_EQ(shrunkBudget(100, 4, 2), 96.0 * 98.0);
    EXPECT_DOUBLE_EQ(shrunkBudget(100, -2, 0), 102.0 * 100.0);
}

Cell* character(std::vector<Cell>& store, int length, int width, int blank, int vsb, const std::vector<int>& times) {
    store.emplace_back(Cell::readerForm, width, length, 0, 0, 1, vsb, static_cast<int>(store.size()));
    store.back().SetHVBlanks(blank, blank);
    store.back().SetTimes(times);
    return &store.back();
}

// A 10 x 10 stencil, no blanks: A (10 x 5) saves 2 shots on each of its 10
// occurrences, B (10 x 10) 1 on each of its 10, C is too long to stand. A
// fits wholly, B by half: T = 30 + 20 + 500 - 20 - 5.
TEST(Strategy5Area, TakesCharactersByValuePerArea) {
    std::vector<Cell> store;
    store.reserve(3);
    const std::vector<Cell*> cells{character(store, 10, 5, 0, 3, {10}), character(store, 10, 10, 0, 2, {10}),
                                   character(store, 11, 5, 0, 50, {10})};
    const AreaProblem p = areaProblemOf(cells, 1, 10);
    EXPECT_DOUBLE_EQ(p.budget, 100.0);
    EXPECT_FALSE(p.usable[2]);
    const AreaSolution s = solveAreaRelaxation(p);
    ASSERT_TRUE(s.solved);
    EXPECT_NEAR(s.value, 525.0, 1e-6);
    EXPECT_NEAR(s.bound, 525.0, 1e-6);
    EXPECT_NEAR(s.x[0], 1.0, 1e-9);
    EXPECT_NEAR(s.x[1], 0.5, 1e-9);
    EXPECT_NEAR(s.x[2], 0.0, 1e-9);
}

// Solved again for other budgets, the held relaxation gives what a fresh
// solve of each budget gives: A alone at 50, A and half of B at 100 (the
// empty stencil takes 30 + 20 shots; A saves 20, B 10).
TEST(Strategy5Area, SolvesAgainForOtherBudgets) {
    std::vector<Cell> store;
    store.reserve(2);
    const std::vector<Cell*> cells{character(store, 10, 5, 0, 3, {10}), character(store, 10, 10, 0, 2, {10})};
    const AreaProblem p = areaProblemOf(cells, 1, 10);
    AreaSolver solver(p);
    for (double budget : {100.0, 50.0, 75.0, 100.0}) {
        AreaProblem fresh = p;
        fresh.budget = budget;
        const AreaSolution again = solver.solve(budget);
        const AreaSolution once = solveAreaRelaxation(fresh);
        ASSERT_TRUE(again.solved && once.solved) << budget;
        EXPECT_NEAR(again.value, once.value, 1e-6) << budget;
        EXPECT_NEAR(again.bound, once.bound, 1e-6) << budget;
        EXPECT_NEAR(again.x[1], once.x[1], 1e-9) << budget;
    }
    EXPECT_NEAR(solver.solve(50.0).value, 30.0 + 20.0 - 20.0, 1e-6);
    EXPECT_NEAR(solver.solve(100.0).value, 30.0 + 20.0 - 20.0 - 5.0, 1e-6);
}

// Two regions, each served by its own character, room for one: the busiest
// region is lowest with half of each, and both regions weigh the same.
TEST(Strategy5Area, BalancesTheBusiestRegions) {
    std::vector<Cell> store;
    store.reserve(2);
    const std::vector<Cell*> cells{character(store, 10, 10, 0, 3, {10, 0}), character(store, 10, 10, 0, 3, {0, 10})};
    const AreaSolution s = solveAreaRelaxation(areaProblemOf(cells, 2, 10));
    ASSERT_TRUE(s.solved);
    EXPECT_NEAR(s.value, 20.0, 1e-6);
    EXPECT_NEAR(s.bound, 20.0, 1e-6);
    EXPECT_NEAR(s.regionWeight[0], 0.5, 1e-6);
    EXPECT_NEAR(s.regionWeight[1], 0.5, 1e-6);
    // Any prices give a bound no higher than the optimum.
    EXPECT_LE(lagrangianBound(areaProblemOf(cells, 2, 10), {1.0, 0.0}, 0.0), 20.0);
    EXPECT_LE(lagrangianBound(areaProblemOf(cells, 2, 10), {0.3, 0.7}, 0.05), 20.0);
}

// On a 10 x 10 stencil without blanks, four 5 x 5 characters saving 21
// shots each are worth a little more per unit of area than one 10 x 10
// saving 80, so the relaxation takes them. A packing that took a margin of
// 1 around every shrunk extent prices them at 36 and the large one at 121:
// the large one is now worth more per unit, and the choice turns to it.
TEST(Strategy5Area, PackingMarginPricesWhatThePackingTakes) {
    std::vector<Cell> store;
    store.reserve(5);
    std::vector<Cell*> cells;
    cells.reserve(5);
    for (int k = 0; k < 4; ++k) cells.push_back(character(store, 5, 5, 0, 2, {21}));
    cells.push_back(character(store, 10, 10, 0, 2, {80}));
    const AreaProblem p = areaProblemOf(cells, 1, 10);

    // The placed characters, grown by the margin, take the whole budget.
    struct Case {
        std::vector<bool> placed;
        double grownArea;
    };
    for (const Case& c :
         {Case{{true, true, false, false, false}, 100.0}, Case{{true, false, false, false, false}, 100.0},
          Case{{true, true, true, true, false}, 100.0}, Case{{false, false, false, false, false}, 0.0}}) {
        const double m = packingMargin(p, c.placed);
        EXPECT_GE(m, 0.0);
        double grown = 0;
        for (size_t i = 0; i < c.placed.size(); ++i)
            if (c.placed[i]) grown += (p.shrunkLength[i] + m) * (p.shrunkWidth[i] + m);
        EXPECT_NEAR(grown, c.grownArea, 1e-9) << "margin " << m;
    }
    EXPECT_EQ(packingMargin(p, {true, true, true, true, false}), 0.0);  // they fill the budget already

    const AreaSolution plain = solveAreaRelaxation(p);
    const AreaProblem grown = withPackingMargin(p, 1.0);
    EXPECT_DOUBLE_EQ(grown.area[0], 36.0);
    EXPECT_DOUBLE_EQ(grown.area[4], 121.0);
    EXPECT_DOUBLE_EQ(grown.budget, p.budget);
    const AreaSolution priced = solveAreaRelaxation(grown);
    ASSERT_TRUE(plain.solved && priced.solved);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(plain.x[i], 1.0, 1e-9) << i;
        EXPECT_NEAR(priced.x[i], 0.0, 1e-9) << i;
    }
    EXPECT_NEAR(plain.x[4], 0.0, 1e-9);
    EXPECT_NEAR(priced.x[4], 100.0 / 121.0, 1e-9);
}

// The 0/1 strengthening of the bound on a 10 x 10 stencil without blanks.
// Characters longer than half the stencil along one axis are stacked along
// the other: 6 x 6 and 6 x 5 fit by area (66) but not stacked (11 > 10).
TEST(Strategy5Area, ZeroOneChoiceHonoursAreaAndStacking) {
    struct Case {
        const char* what;
        std::vector<std::array<int, 4>> characters;  // length, width, shots without, times
        int regions;
        double bound;
    };
    const Case cases[] = {
        {"room for one of two regions' characters", {{10, 10, 3, 10}, {10, 10, 3, -10}}, 2, 30.0},
        {"A whole, B not at all (the relaxation takes half)",
         {{10, 5, 3, 10}, {10, 10, 2, 10}, {11, 5, 50, 10}},
         1,
         530.0},
        {"stacked lengths fit", {{6, 5, 3, 10}, {6, 5, 3, 10}}, 1, 20.0},
        {"stacked lengths do not fit", {{6, 6, 3, 10}, {6, 5, 4, 10}}, 1, 40.0},
        {"stacked widths do not fit", {{6, 6, 3, 10}, {5, 6, 4, 10}}, 1, 40.0},
    };
    for (const Case& c : cases) {
        std::vector<Cell> store;
        store.reserve(c.characters.size());
        std::vector<Cell*> cells;
        for (const auto& [length, width, vsb, times] : c.characters) {
            // A negative count serves the second region instead of the first.
            const std::vector<int> perRegion =
                c.regions == 1 ? std::vector<int>{times}
                               : (times > 0 ? std::vector<int>{times, 0} : std::vector<int>{0, -times});
            cells.push_back(character(store, length, width, 0, vsb, perRegion));
        }
        const AreaProblem p = areaProblemOf(cells, c.regions, 10);
        const std::vector<AreaCut> cuts = lineCuts(p);
        const AreaSolution relaxed = solveAreaRelaxation(p, cuts);
        EXPECT_DOUBLE_EQ(integerAreaBound(p, cuts, relaxed, 16), c.bound) << c.what;
        EXPECT_DOUBLE_EQ(integerAreaBound(p, cuts, relaxed, 0), 0.0) << c.what << ": too many to try";
    }
}

// Without a solved relaxation every character is open, and the 0/1 search,
// which leaves out characters that no longer fit and branches that cannot
// beat the best choice, must still meet the least shots of every choice
// that keeps the budget and a cut: random problems against all 2^12 choices.
TEST(Strategy5Area, ZeroOneSearchMeetsEveryChoice) {
    std::mt19937 random(7);
    const auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int trial = 0; trial < 40; ++trial) {
        const int n = 12;
        AreaProblem p;
        p.base = {0.0, 0.0};
        AreaCut cut;
        for (int i = 0; i < n; ++i) {
            p.gain.push_back({static_cast<double>(draw(0, 30)), static_cast<double>(draw(0, 30))});
            p.area.push_back(draw(1, 20));
            p.usable.push_back(draw(0, 9) > 0);
            cut.coef.push_back(draw(0, 3) / 3.0);
            for (int r = 0; r < 2; ++r) p.base[r] += p.gain.back()[r] + draw(0, 5);
        }
        p.budget = draw(20, 80);
        cut.limit = draw(1, 6);
        double least = 1e18;
        for (unsigned mask = 0; mask < (1u << n); ++mask) {
            double area = 0;
            double used = 0;
            std::array<double, 2> shots{p.base[0], p.base[1]};
            bool usable = true;
            for (int i = 0; i < n; ++i) {
                if (!(mask >> i & 1u)) continue;
                usable = usable && p.usable[i];
                area += p.area[i];
                used += cut.coef[i];
                for (int r = 0; r < 2; ++r) shots[r] -= p.gain[i][r];
            }
            if (usable && area <= p.budget && used <= cut.limit + 1e-9)
                least = std::min(least, std::max(shots[0], shots[1]));
        }
        EXPECT_DOUBLE_EQ(integerAreaBound(p, {cut}, AreaSolution{}, n), least) << "trial " << trial;
    }
}

// Equal characters without blanks: the area holds more of them than stand
// in a line (two squares of side 4 or three of side 3 on a side of 10; two
// of length 7 or four of width 3 on a side of 14) times the lines there is
// room for. The share cuts bring the relaxation down to the lines' count of
// characters, still no more than the optimum, which packs a grid.
TEST(Strategy5Area, ShareCutsCountTheCharactersALineHolds) {
    struct Case {
        int length, width, side, count;
        std::size_t cuts;
        double withoutCuts, withCuts;
        long long optimum;
    };
    // Each saves 20 shots of 30: by area 6.25, 11.1 and 9.33, by the cuts 5, 10 and 8, in a grid 4, 9 and 8.
    const Case cases[] = {
        {4, 4, 10, 6, 2, 180.0 - 120.0, 180.0 - 100.0, 180 - 80},
        {3, 3, 10, 12, 2, 360.0 - 20.0 * 100.0 / 9.0, 360.0 - 200.0, 360 - 180},
        {7, 3, 14, 10, 3, 300.0 - 20.0 * 196.0 / 21.0, 300.0 - 160.0, 300 - 160},
    };
    for (const Case& c : cases) {
        std::vector<Cell> store;
        store.reserve(static_cast<std::size_t>(c.count));
        std::vector<Cell*> cells;
        cells.reserve(static_cast<std::size_t>(c.count));
        for (int k = 0; k < c.count; ++k) cells.push_back(character(store, c.length, c.width, 0, 3, {10}));
        const AreaProblem p = areaProblemOf(cells, 1, c.side);
        EXPECT_TRUE(lineCuts(p).empty()) << c.length << "x" << c.width;
        const std::vector<AreaCut> cuts = shareCuts(p);
        EXPECT_EQ(cuts.size(), c.cuts) << c.length << "x" << c.width;
        EXPECT_NEAR(solveAreaRelaxation(p).bound, c.withoutCuts, 1e-6) << c.length << "x" << c.width;
        const AreaSolution relaxed = solveAreaRelaxation(p, cuts);
        EXPECT_NEAR(relaxed.bound, c.withCuts, 1e-6) << c.length << "x" << c.width;
        EXPECT_DOUBLE_EQ(integerAreaBound(p, cuts, relaxed, 16), c.withCuts) << c.length << "x" << c.width;
        EXPECT_EQ(exactPlaneShots(cells, 1, c.side).optimum, c.optimum) << c.length << "x" << c.width;
    }
}

// Characters with blank 1 beside one of blank 0 that saves nothing: the
// area counts the least blank at the stencil's edges, but a line holding
// blank 1 keeps only side - 1 for their shrunk extents, so they take
// side / (side - 1) of it each. Twelve 3 x 3 on a side of 7 (a line holds
// three, a grid nine): the area takes all twelve, the blank cuts 10.5. Nine
// 4 x 4 on a side of 9 (a line holds two, a grid four): the area takes all
// nine; the share cuts, with shares 3/8 of a line rounded up to 1/2, six.
TEST(Strategy5Area, LinesHoldingLargerBlanksKeepLessRoom) {
    std::vector<Cell> store;
    store.reserve(23);
    std::vector<Cell*> cells{character(store, 1, 1, 0, 3, {0})};
    for (int k = 0; k < 12; ++k) cells.push_back(character(store, 3, 3, 1, 3, {10}));
    const AreaProblem p = areaProblemOf(cells, 1, 7);
    EXPECT_NEAR(p.lineLength[1], 2.0 * 7.0 / 6.0, 1e-12);
    const std::vector<AreaCut> cuts = blankCuts(p);
    ASSERT_EQ(cuts.size(), 2u);
    for (const AreaCut& cut : cuts) {
        EXPECT_DOUBLE_EQ(cut.coef[0], 1.0);
        EXPECT_NEAR(cut.coef[1], 4.0 * 7.0 / 6.0, 1e-12);
        EXPECT_DOUBLE_EQ(cut.limit, 49.0);
    }
    EXPECT_NEAR(solveAreaRelaxation(p).bound, 360.0 - 20.0 * 12.0, 1e-6);
    EXPECT_NEAR(solveAreaRelaxation(p, cuts).bound, 360.0 - 20.0 * 10.5, 1e-6);
    EXPECT_EQ(exactPlaneShots(cells, 1, 7).optimum, 360 - 20 * 9);

    std::vector<Cell*> larger{cells.front()};
    for (int k = 0; k < 9; ++k) larger.push_back(character(store, 4, 4, 1, 3, {10}));
    const AreaProblem q = areaProblemOf(larger, 1, 9);
    EXPECT_NEAR(solveAreaRelaxation(q).bound, 270.0 - 20.0 * 9.0, 1e-6);
    EXPECT_NEAR(solveAreaRelaxation(q, shareCuts(q)).bound, 270.0 - 20.0 * 6.0, 1e-6);
    EXPECT_EQ(exactPlaneShots(larger, 1, 9).optimum, 270 - 20 * 4);

    // Blanks all alike: the edges lose the least blank, which the budget counts already.
    cells.erase(cells.begin());
    EXPECT_TRUE(blankCuts(areaProblemOf(cells, 1, 7)).empty());
}

// The packer gets only characters that gain and fit, valued as asked, with
// allowances held to half their extent.
TEST(Strategy5Packing, OffersCharactersThatGainAndFit) {
    std::vector<Cell> store;
    store.reserve(4);
    const std::vector<Cell*> cells{character(store, 10, 6, 4, 3, {1}), character(store, 8, 4, 3, 1, {1}),
                                   character(store, 12, 6, 1, 3, {1}), character(store, 6, 6, 1, 3, {1})};
    const tilvane::Problem p = valueProblem(cells, {5.0, 9.0, 9.0, 0.0}, 10);
    ASSERT_EQ(p.pieces.size(), 1u);  // 1 gains nothing, 2 is too long, 3 has no value
    EXPECT_EQ(p.pieces[0].block, 0);
    EXPECT_EQ(p.pieces[0].hAllow, 4);
    EXPECT_EQ(p.pieces[0].vAllow, 3);  // half of the width 6
    EXPECT_DOUBLE_EQ(p.pieces[0].profit, 5.0);
}

long long systemShots(const std::string& out) {
    const std::string label = "# of Shot for the whole CP/MCC System               : ";
    const size_t at = out.find(label);
    return at == std::string::npos ? -1 : std::stoll(out.substr(at + label.size()));
}

// The placed items of a choice lie in the room and keep the rule pairwise.
void expectLegalInRoom(const PackChoiceProblem& p, const PackChoice& choice) {
    std::vector<Footprint> placed;
    for (std::size_t i = 0; i < p.items.size(); ++i)
        if (choice.placed[i]) {
            const PackItem& it = p.items[i];
            placed.push_back(Footprint{choice.x[i], choice.y[i], it.length, it.width, it.hblank, it.vblank});
            EXPECT_GE(choice.x[i], p.room.x) << i;
            EXPECT_GE(choice.y[i], p.room.y) << i;
            EXPECT_LE(choice.x[i] + it.length, p.room.x + p.room.length) << i;
            EXPECT_LE(choice.y[i] + it.width, p.room.y + p.room.width) << i;
        }
    for (std::size_t a = 0; a < placed.size(); ++a)
        for (std::size_t b = a + 1; b < placed.size(); ++b) EXPECT_TRUE(keepSharedBlanks(placed[a], placed[b]));
}

// A few characters on a stencil far larger than they need: every
// coordinate is a candidate spot, yet the exact choice finishes at once
// with all of them on the stencil, legally.
TEST(Strategy5Exact, FewCharactersOnALargeStencilAllGoOn) {
    PackChoiceProblem p;
    p.room = Room{0, 0, 800, 800};
    const std::array<PackItem, 8> items = {{{42, 60, 6, 8},
                                            {39, 60, 2, 2},
                                            {35, 42, 3, 6},
                                            {46, 56, 4, 3},
                                            {36, 43, 8, 2},
                                            {50, 58, 4, 4},
                                            {34, 59, 2, 7},
                                            {60, 54, 3, 1}}};
    for (const PackItem& item : items) {
        p.items.push_back(item);
        p.gain.push_back({10});
    }
    p.base = {1000};
    const std::optional<PackChoice> choice = bestPacking(p);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->shots, std::vector<long long>{920});
    EXPECT_EQ(std::count(choice->placed.begin(), choice->placed.end(), true), 8);
    expectLegalInRoom(p, *choice);
}

// A search stopped by its work still gives a legal stencil, the best it
// met, not marked optimal; with work enough it is the optimum. Sixteen
// characters of 41 to 70 with blanks up to 20 on a side of 150: the search
// runs out of work with a stencil of 879 shots, which the packings also
// reach (in one pass the search met 889 and they 1067); strategy 5 ends no
// worse than it.
TEST(Strategy5Exact, OutOfWorkGivesTheBestStencilMet) {
    PackChoiceProblem p;
    p.room = Room{0, 0, 100, 100};
    const std::array<PackItem, 4> items = {{{60, 60, 0, 0}, {40, 40, 0, 0}, {40, 60, 0, 0}, {60, 40, 0, 0}}};
    for (const PackItem& item : items) {
        p.items.push_back(item);
        p.gain.push_back({10});
    }
    p.base = {100};
    struct Case {
        std::int64_t work;
        bool optimal;
    };
    for (const Case& c : {Case{20, false}, Case{kExactPackWork, true}}) {
        const std::optional<PackChoice> choice = bestPacking(p, kExactPackItems, c.work);
        ASSERT_TRUE(choice.has_value()) << c.work;
        EXPECT_EQ(choice->optimal, c.optimal) << c.work;
        EXPECT_GE(choice->shots, std::vector<long long>{60}) << c.work;
        if (c.optimal) {
            EXPECT_EQ(choice->shots, std::vector<long long>{60});
        }
        expectLegalInRoom(p, *choice);
    }

    WorkDir dir;
    ASSERT_EQ(writeHardPlaneBench(16, 150, {41, 70}, {0, 20}, 2, dir.file("b")), "");
    const WorkDir::Result r = dir.run("./torvel -type 2 -algo 5 -bench b -plan plan");
    ASSERT_EQ(r.status, 0) << r.out;
    const long long shots = systemShots(r.out);
    EXPECT_GT(shots, 0) << r.out;
    EXPECT_LE(shots, 879);
    EXPECT_EQ(dir.run("./bin/stencilcheck --bench b --plan plan").status, 0);
}

// Twelve characters of 15 to 70 on a side of 150 (benchgen, seed 1): some
// sets of them that the area lets through take a long search to rule out.
// Given all the work at once, the first such set takes it all and the
// search ends with a stencil of 391 shots; in passes of growing work per
// set it meets one of 358 within the same work, which is the lower bound
// (bin/lpbound), so the optimum.
TEST(Strategy5Exact, OneSetHardToRuleOutDoesNotStopTheSearch) {
    const benchgen::Options options = hardPlaneOptions(12, 150, {15, 70}, {0, 7}, 1);
    const benchgen::Benchmark b = benchgen::generate(options);
    PackChoiceProblem p;
    p.room = Room{0, 0, options.capacity, options.capacity};
    p.base.assign(static_cast<std::size_t>(options.regions), 0);
    for (std::size_t i = 0; i < b.candidates.size(); ++i) {
        const benchgen::Candidate& c = b.candidates[i];
        p.items.push_back({c.length, c.width, c.firstBlank, c.secondBlank});
        std::vector<long long> gain;
        for (std::size_t r = 0; r < p.base.size(); ++r) {
            p.base[r] += static_cast<long long>(c.vsbShots) * b.times[i][r];
            gain.push_back(static_cast<long long>(c.vsbShots - c.cpShots) * b.times[i][r]);
        }
        p.gain.push_back(gain);
    }
    const auto busiest = [](const PackChoice& c) { return *std::max_element(c.shots.begin(), c.shots.end()); };
    const std::optional<PackChoice> once = bestPacking(p, kExactPackItems, kExactPackWork, kExactPackWork);
    const std::optional<PackChoice> passes = bestPacking(p);
    ASSERT_TRUE(once.has_value());
    ASSERT_TRUE(passes.has_value());
    EXPECT_FALSE(once->optimal);
    EXPECT_EQ(busiest(*once), 391);
    EXPECT_EQ(busiest(*passes), 358);
    expectLegalInRoom(p, *passes);
}

// Five characters longer than half the room must all cross the lines
// across its middle, where their widths need 103 of 100: the area lets
// them in (6381 of 10 000), and the lines rule them out before any
// position is tried, so a search of 20 000 units of work ends with the
// optimum, four of them. Without the lines it tries their orders one above
// the other, which takes about twice that.
TEST(Strategy5Exact, CharactersThatMustStackAreRuledOutAtOnce) {
    PackChoiceProblem p;
    p.room = Room{0, 0, 100, 100};
    const std::array<PackItem, 5> items = {
        {{60, 21, 0, 0}, {61, 21, 0, 0}, {62, 22, 0, 0}, {63, 20, 0, 0}, {64, 19, 0, 0}}};
    for (const PackItem& item : items) {
        p.items.push_back(item);
        p.gain.push_back({10});
    }
    p.base = {100};
    const std::optional<PackChoice> choice = bestPacking(p, kExactPackItems, 20'000);
    ASSERT_TRUE(choice.has_value());
    EXPECT_TRUE(choice->optimal);
    EXPECT_EQ(choice->shots, std::vector<long long>{60});
}

// Strategy 5 on 2D_tiny: legal, no program started, no file left behind,
// and character 0 (55% of the shots, dropped by every other strategy) kept.
TEST(Strategy5Runs, TinyBenchmarkKeepsTheHotCharacter) {
    WorkDir dir;
    dir.write("bin/tilvane.exe", "#!/bin/sh\necho started > started\n");
    dir.write("bin/boxlay.exe", "#!/bin/sh\necho started > started\n");
    dir.run("chmod 755 bin/tilvane.exe bin/boxlay.exe");
    const WorkDir::Result r = dir.run("./torvel -type 2 -algo 5 -bench benchmark/2D_tiny -plan p.txt");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_FALSE(dir.exists("started"));
    EXPECT_NE(r.out.find("Result Statistics"), std::string::npos);
    EXPECT_EQ(systemShots(r.out), 1340);
    EXPECT_NE(dir.read("p.txt").find("\n0 -1 "), std::string::npos) << dir.read("p.txt");
    const WorkDir::Result check = dir.run("./bin/stencilcheck --bench benchmark/2D_tiny --plan p.txt");
    EXPECT_EQ(check.status, 0) << check.out;
    std::vector<std::string> names = dir.entries();
    for (const char* own : {"benchmark", "bin", "p.txt", "rungrb.csh", "torvel"})
        names.erase(std::remove(names.begin(), names.end(), own), names.end());
    EXPECT_EQ(names, std::vector<std::string>{});
}

// The packings after the relaxation's first choice and their finishing run
// side by side, and the plan is the same with one thread or two: on a
// stencil of 500 characters, mirrored in two numbers of bands, and on one of
// 60, mirrored in all six.
TEST(Strategy5Runs, SamePlanWithOneThreadOrTwo) {
    struct Case {
        int cells;
        int side;
    };
    for (const Case& c : {Case{500, 700}, Case{60, 300}}) {
        WorkDir dir;
        benchgen::Options options;
        options.model = benchgen::Model::Plane;
        options.cells = c.cells;
        options.capacity = c.side;
        options.regions = 10;
        options.maxTimes = 350;
        options.out = dir.file("b");
        ASSERT_EQ(benchgen::writeBenchmark(options, benchgen::generate(options)), "");
        for (const char* threads : {"1", "2"}) {
            const WorkDir::Result r =
                dir.run(std::string("./torvel -type 2 -algo 5 -bench b -plan plan") + threads + " -threads " + threads);
            ASSERT_EQ(r.status, 0) << r.out;
        }
        EXPECT_EQ(dir.read("plan1"), dir.read("plan2")) << c.cells;
        EXPECT_EQ(dir.run("./bin/stencilcheck --bench b --plan plan2").status, 0) << c.cells;
    }
}

}  // namespace
