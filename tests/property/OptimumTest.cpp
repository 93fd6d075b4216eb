// Strategy 5 and the lower bound against the exact optima of a few hundred
// small random benchmarks (fixed seeds, tests/common/SmallOptimum.h): the
// bounds (for rows also with whole characters and with whole rows) never
// above the optimum, strategy 5 legal, never below it, equal to it on at
// least 98 % and never more than 10 % above.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "SettingsFor.h"
#include "SmallOptimum.h"
#include "bound/ColumnSubsetLp.h"
#include "lpbound/AreaBound.h"
#include "lpbound/RowBound.h"
#include "model/Benchmark.h"
#include "rows/Column.h"
#include "rows/Design1D.h"
#include "twod/Design2D.h"
#include "twod/ExactPacking.h"
#include "twod/Legality.h"

namespace {

// The sanitized build runs a share of them.
#ifndef OPTIMUM_BENCHMARKS_SHARE
#define OPTIMUM_BENCHMARKS_SHARE 1
#endif
constexpr int kRowBenchmarks = 250 / OPTIMUM_BENCHMARKS_SHARE;
constexpr int kPlaneBenchmarks = 200 / OPTIMUM_BENCHMARKS_SHARE;

// Shots of the benchmark's busiest region with the characters `on`, by id.
template <typename Char>
long long busiest(int regions, const std::vector<Char>& chars, const std::vector<bool>& on) {
    long long most = 0;
    for (int r = 0; r < regions; ++r) {
        long long s = 0;
        for (std::size_t i = 0; i < chars.size(); ++i)
            s += static_cast<long long>(on[i] ? chars[i].cpShots : chars[i].vsbShots) * chars[i].times[r];
        most = std::max(most, s);
    }
    return most;
}

RowBenchmark rowBenchmarkOf(const SmallRowBench& b) {
    RowBenchmark out;
    out.rows = b.rows;
    out.capacity = b.capacity;
    out.times.regions = b.regions;
    for (const SmallRowChar& c : b.chars) {
        out.blocks.push_back({c.length, 40, c.lblank, c.rblank, c.cpShots, c.vsbShots});
        out.times.counts.push_back(c.times);
    }
    return out;
}

Benchmark2D planeBenchmarkOf(const SmallPlaneBench& b) {
    Benchmark2D out;
    out.side = b.side;
    out.times.regions = b.regions;
    for (const SmallPlaneChar& c : b.chars) {
        out.blocks.push_back({c.width, c.length, c.hblank, c.vblank, c.vsbShots, c.cpShots});
        out.times.counts.push_back(c.times);
    }
    return out;
}

// Strategy 5's system shots, after checking its rows by the benchmark's own
// numbers: every row within its length, no character twice.
long long rowStrategy5(const SmallRowBench& b) {
    Design1D design(rowBenchmarkOf(b));
    design.setSettings(withAlgo(design.settings(), 5));
    design.solve();
    std::vector<bool> on(b.chars.size(), false);
    for (const Column& row : design.rows()) {
        long long length = 0;
        const Cell* left = nullptr;
        for (const Cell* c : row.cells()) {
            const SmallRowChar& ch = b.chars[static_cast<std::size_t>(c->id())];
            length +=
                ch.length - (left ? std::min(b.chars[static_cast<std::size_t>(left->id())].rblank, ch.lblank) : 0);
            EXPECT_FALSE(on[static_cast<std::size_t>(c->id())]);
            on[static_cast<std::size_t>(c->id())] = true;
            left = c;
        }
        EXPECT_LE(length, b.capacity);
    }
    return busiest(b.regions, b.chars, on);
}

long long planeStrategy5(const SmallPlaneBench& b) {
    Design2D design(planeBenchmarkOf(b));
    design.setSettings(withAlgo(design.settings(), 5));
    design.solve();
    std::vector<Cell*> placed;
    std::vector<bool> on(b.chars.size(), false);
    for (Cell* c : design.cells())
        if (c->onStencil()) {
            placed.push_back(c);
            on[static_cast<std::size_t>(c->id())] = true;
        }
    EXPECT_EQ(acceptLegal(placed, b.side).accepted.size(), placed.size());
    return busiest(b.regions, b.chars, on);
}

// Counts and prints how strategy 5 and the bound stand to the optima.
struct Tally {
    int benchmarks = 0;
    int exact = 0;
    int relaxationExact = 0;
    int wholeCharactersExact = 0;
    int wholeRowsExact = 0;
    int wholeRowsTighter = 0;
    int largestExact = 0;
    double worstPlan = 1;
    double worstRelaxation = 1;

    // The bound never above the optimum, the plan never below it and at
    // most 10 % above.
    void add(long long optimum, long long plan, const ShotBound& bound) {
        const double relaxation = bound.relaxation;
        EXPECT_LE(relaxation, static_cast<double>(optimum) + 1e-6 * std::max(1LL, optimum));
        double largest = relaxation;
        if (bound.wholeCharacters) {
            EXPECT_LE(*bound.wholeCharacters, static_cast<double>(optimum) + 1e-6 * std::max(1LL, optimum));
            wholeCharactersExact += integralBound(*bound.wholeCharacters) == optimum;
            largest = std::max(largest, *bound.wholeCharacters);
        }
        if (bound.wholeRows) {
            EXPECT_LE(*bound.wholeRows, static_cast<double>(optimum) + 1e-6 * std::max(1LL, optimum));
            wholeRowsExact += integralBound(*bound.wholeRows) == optimum;
            wholeRowsTighter += integralBound(*bound.wholeRows) > integralBound(relaxation);
            largest = std::max(largest, *bound.wholeRows);
        }
        largestExact += integralBound(largest) == optimum;
        EXPECT_EQ(bound.optimum.value_or(optimum), optimum);
        EXPECT_GE(plan, optimum);
        EXPECT_LE(plan * 10, optimum * 11);
        ++benchmarks;
        exact += plan == optimum;
        relaxationExact += integralBound(relaxation) == optimum;
        const double o = static_cast<double>(std::max(1LL, optimum));
        worstPlan = std::max(worstPlan, static_cast<double>(plan) / o);
        worstRelaxation = std::min(worstRelaxation, std::max(relaxation, 0.0) / o);
    }

    void print(const char* form) const {
        std::printf(
            "%s: strategy 5 optimal on %d of %d (worst %.3f of the optimum); relaxation bound equal to the "
            "optimum on %d (lowest %.3f of it)\n",
            form, exact, benchmarks, worstPlan, relaxationExact, worstRelaxation);
        if (wholeCharactersExact + wholeRowsExact > 0)
            std::printf(
                "%s: with whole characters equal to the optimum on %d; whole-row pattern bound equal to it on %d, "
                "above the relaxation bound on %d; the largest of the three equal to it on %d\n",
                form, wholeCharactersExact, wholeRowsExact, wholeRowsTighter, largestExact);
    }
};

TEST(Optimum, RowStrategy5AndBoundAgainstExhaustiveSearch) {
    Tally tally;
    for (std::uint32_t seed = 1; seed <= kRowBenchmarks; ++seed) {
        const SmallRowBench b = randomSmallRowBench(seed, seed % 4 == 0 ? 10 : 8);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + smallBenchKind(seed));
        const long long optimum = rowOptimum(b);
        const long long plan = rowStrategy5(b);
        ShotBound bound;
        ASSERT_TRUE(rowLowerBound(Design1D(rowBenchmarkOf(b)), bound));
        tally.add(optimum, plan, bound);
    }
    tally.print("rows");
    EXPECT_GE(tally.exact * 100, tally.benchmarks * 98);
}

TEST(Optimum, PlaneStrategy5AndBoundAgainstExhaustiveSearch) {
    Tally tally;
    for (std::uint32_t seed = 1; seed <= kPlaneBenchmarks; ++seed) {
        const SmallPlaneBench b = randomSmallPlaneBench(seed, seed % 4 == 0 ? 7 : 6);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + smallBenchKind(seed));
        const long long optimum = planeOptimum(b);
        const long long plan = planeStrategy5(b);
        ShotBound bound;
        std::string error;
        ASSERT_TRUE(areaLowerBound(Design2D(planeBenchmarkOf(b)), bound, error)) << error;
        tally.add(optimum, plan, bound);
    }
    tally.print("2D");
    EXPECT_GE(tally.exact * 100, tally.benchmarks * 98);
}

// The exact 2D search stopped short (little work, small caps per set, so
// that sets are given up on) still bounds every stencil: its bound is never
// above the optimum, and its stencil never below it. Enough of these
// searches end with a bound and no proof of optimality for the case to be
// tried.
TEST(Optimum, PlaneSearchStoppedShortBoundsTheOptimum) {
    struct Limits {
        std::int64_t work;
        std::int64_t firstPackCap;
    };
    const Limits limits[] = {{300, 10}, {3'000, 10}, {30'000, 30}};
    int boundedShort = 0;
    for (std::uint32_t seed = 1; seed <= kPlaneBenchmarks; ++seed) {
        const SmallPlaneBench b = randomSmallPlaneBench(seed, seed % 4 == 0 ? 7 : 6);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + smallBenchKind(seed));
        const long long optimum = planeOptimum(b);
        const Design2D design(planeBenchmarkOf(b));
        for (const Limits& l : limits) {
            const std::optional<PackChoice> choice =
                bestPacking(design.cells(), design.regionCount(), design.capacity(), l.work, l.firstPackCap);
            ASSERT_TRUE(choice.has_value());
            const long long busiest = *std::max_element(choice->shots.begin(), choice->shots.end());
            EXPECT_LE(choice->bound, optimum) << l.work;
            EXPECT_GE(busiest, optimum) << l.work;
            if (choice->optimal) {
                EXPECT_EQ(busiest, optimum) << l.work;
            }
            boundedShort += !choice->optimal && choice->bound > 0;
        }
    }
    std::printf("2D: %d searches stopped short with a bound\n", boundedShort);
    EXPECT_GT(boundedShort, kPlaneBenchmarks / 4);
}

}  // namespace
