#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "RowFixture.h"
#include "benchgen/Writer.h"
#include "bound/RowRelaxation.h"
#include "bound/RowSequencing.h"
#include "model/Cell.h"
#include "rows/ExactRowMoves.h"
#include "rows/Perturbation.h"
#include "rows/RowPlan.h"

namespace {

// A small random benchmark: a few characters with uneven blanks, repetition
// counts spread over up to three regions (some absent), rows that hold about
// half of them.
struct Instance {
    int rows;
    int capacity;
    std::vector<Char> chars;
};

Instance randomInstance(unsigned seed, int maxChars) {
    std::mt19937 engine(seed);
    auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); };
    Instance in;
    const int n = draw(2, maxChars);
    const int regions = draw(1, 3);
    in.rows = draw(1, 2);
    long long total = 0;
    for (int i = 0; i < n; ++i) {
        Char c{0, draw(0, 6), draw(0, 6), 1, draw(2, 20), {}};
        c.length = c.lblank + c.rblank + draw(4, 20);
        for (int r = 0; r < regions; ++r) c.times.push_back(draw(0, 3) == 0 ? 0 : draw(1, 1 << draw(0, 8)));
        total += c.length;
        in.chars.push_back(c);
    }
    in.capacity = std::max<int>(30, static_cast<int>(total / (2LL * in.rows)));
    return in;
}

long long systemShots(const Design1D& design) {
    long long busiest = 0;
    for (int r = 0; r < design.regionCount(); ++r) busiest = std::max<long long>(busiest, design.GetRegionShotNum(r));
    return busiest;
}

// Plans the instance in-process (benchmark files in `dir`) and returns
// the system shots of the legal plan.
long long strategyShots(const WorkDir& dir, const Instance& in, int algo) {
    writeBench(dir, "b", in.rows, in.capacity, in.chars);
    Design1D design(dir.file("b"));
    if (algo == 4) {  // the greedy of strategy 4, without its tour files
        design.rankCells();
        bestFitInsert(design, design.cells());
    } else {
        design.setSettings(withAlgo(design.settings(), algo));
        design.solve();
    }
    expectLegalPlacement(design);
    return systemShots(design);
}

// Every way to put the characters into the rows or leave them off; a row
// is feasible when its shortest order fits (exact, tested on its own).
long long bruteForceOptimum(const Instance& in) {
    const int n = static_cast<int>(in.chars.size());
    const int regions = static_cast<int>(in.chars.front().times.size());
    std::vector<int> place(n, 0);  // 0: off, k: row k-1
    long long best = -1;
    for (;;) {
        bool fits = true;
        for (int row = 1; row <= in.rows && fits; ++row) {
            std::vector<RowPiece> pieces;
            for (int i = 0; i < n; ++i)
                if (place[i] == row) pieces.push_back({in.chars[i].length, in.chars[i].lblank, in.chars[i].rblank});
            fits = shortestRowOrder(pieces).length <= in.capacity;
        }
        if (fits) {
            long long busiest = 0;
            for (int r = 0; r < regions; ++r) {
                long long shots = 0;
                for (int i = 0; i < n; ++i)
                    shots += static_cast<long long>(in.chars[i].times[r]) *
                             (place[i] ? in.chars[i].cpShots : in.chars[i].vsbShots);
                busiest = std::max(busiest, shots);
            }
            if (best < 0 || busiest < best) best = busiest;
        }
        int k = 0;
        while (k < n && place[k] == in.rows) place[k++] = 0;
        if (k == n) return best;
        ++place[k];
    }
}

TEST(Strategy5, NeverWorseThanGreedyAndOptimalOnTinyBenchmarks) {
    WorkDir dir;
    int tiny = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Instance in = randomInstance(seed, seed % 3 == 0 ? 14 : 6);
        const long long five = strategyShots(dir, in, 5);
        EXPECT_LE(five, strategyShots(dir, in, 4));
        if (in.chars.size() > 6) continue;
        ++tiny;
        EXPECT_EQ(five, bruteForceOptimum(in));
    }
    EXPECT_GT(tiny, 150);
}

// The relaxation behind lpbound never exceeds the true optimum.
TEST(Strategy5, RelaxationBoundsTheOptimumOfTinyBenchmarks) {
    WorkDir dir;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Instance in = randomInstance(seed, 6);
        writeBench(dir, "b", in.rows, in.capacity, in.chars);
        Design1D design(dir.file("b"));
        RowRelaxation relaxation(selectionProblemOf(design.cells(), design.regionCount(), in.rows, in.capacity));
        ASSERT_TRUE(relaxation.solve());
        EXPECT_LE(relaxation.busiest(), bruteForceOptimum(in) + 1e-6);
    }
}

// Five characters of which the hottest (character 0) is long: the greedy
// by profit per length leaves it off; strategy 5 must take it.
TEST(Strategy5, TakesTheHotCharacterThatGreedyLeavesOff) {
    const Instance in{1,
                      100,
                      {{60, 2, 2, 1, 10, {1000}},
                       {30, 2, 2, 1, 40, {30}},
                       {30, 2, 2, 1, 40, {30}},
                       {30, 2, 2, 1, 40, {30}},
                       {20, 1, 1, 1, 5, {10}}}};
    WorkDir dir;
    EXPECT_EQ(strategyShots(dir, in, 4), 1000 * 10 + 3 * 30 + 10 * 5);
    EXPECT_EQ(strategyShots(dir, in, 5), bruteForceOptimum(in));
    EXPECT_LT(strategyShots(dir, in, 5), strategyShots(dir, in, 4));
}

// Ten characters long for two rows, with blanks up to a third of their
// length, where a few fill each row: what one row gives up to take a
// character, another must take in, beyond a single move.
Instance longCharacters(unsigned seed) {
    std::mt19937 engine(seed);
    auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); };
    Instance in{2, 100, {}};
    for (int i = 0; i < 10; ++i) {
        Char c{0, draw(0, 12), draw(0, 12), 1, draw(2, 20), {draw(1, 300), draw(0, 300)}};
        c.length = c.lblank + c.rblank + draw(10, 30);
        in.chars.push_back(c);
    }
    return in;
}

// A plan of the instance filled by total gain and improved by the local
// moves and the exact re-choice of pairs of rows.
struct LocalPlan {
    std::vector<int> order;
    RowPlan plan;
};

LocalPlan localPlan(const Design1D& design, const Instance& in) {
    std::vector<Cell*> byId = design.cells();
    std::sort(byId.begin(), byId.end(), [](const Cell* a, const Cell* b) { return a->id() < b->id(); });
    RowPlan plan(byId, design.regionCount(), in.rows, in.capacity);
    std::vector<long long> gain(static_cast<std::size_t>(plan.characters()), 0);
    for (int i = 0; i < plan.characters(); ++i)
        for (int r = 0; r < plan.regions(); ++r) gain[static_cast<std::size_t>(i)] += plan.gain(i, r);
    std::vector<int> order(static_cast<std::size_t>(plan.characters()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return gain[a] > gain[b]; });
    fillRows(plan, order);
    improveRows(plan, 1'000'000);
    improveByExactWindows(plan, 100'000);
    return {order, plan};
}

// The perturbation of a locally improved plan keeps every row legal, gives
// the same plan on every run, does nothing once the plan is at its floor
// and starts no round once its work is spent (with one unit of work, only
// its first); on these benchmarks (3 of the first 200 seeds) the local
// moves stop above the optimum, 14 and 24 % above it on two, and the
// perturbation reaches it.
TEST(Strategy5, PerturbationReachesTheOptimumWhereLocalMovesStop) {
    WorkDir dir;
    for (unsigned seed : {15U, 66U, 198U}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Instance in = longCharacters(seed);
        writeBench(dir, "b", in.rows, in.capacity, in.chars);
        const Design1D design(dir.file("b"));
        const LocalPlan local = localPlan(design, in);
        const long long optimum = bruteForceOptimum(in);
        EXPECT_GT(local.plan.busiest(), optimum);
        PerturbationLimits limits;
        limits.rounds = 30;
        limits.takenOff = 2;
        const RowPlan perturbed = perturbedPlan(local.plan, local.order, limits);
        EXPECT_EQ(perturbed.busiest(), optimum);
        expectLegalRows(perturbed, local.order);
        const RowPlan again = perturbedPlan(local.plan, local.order, limits);
        for (int i = 0; i < perturbed.characters(); ++i) EXPECT_EQ(again.rowOf(i), perturbed.rowOf(i)) << i;
        limits.work = 1;
        const RowPlan spent = perturbedPlan(local.plan, local.order, limits);
        EXPECT_GT(spent.busiest(), optimum);
        limits.work = PerturbationLimits{}.work;
        limits.rounds = 1;
        const RowPlan oneRound = perturbedPlan(local.plan, local.order, limits);
        for (int i = 0; i < spent.characters(); ++i) EXPECT_EQ(spent.rowOf(i), oneRound.rowOf(i)) << i;
        limits.floor = local.plan.busiest();
        const RowPlan atFloor = perturbedPlan(local.plan, local.order, limits);
        for (int i = 0; i < atFloor.characters(); ++i) EXPECT_EQ(atFloor.rowOf(i), local.plan.rowOf(i)) << i;
    }
}

// The program on random benchmarks: plans that the checker accepts, and no
// file but the plan left behind (strategy 5 starts no outside program).
TEST(Strategy5, PlansAreLegalByTheCheckerAndLeaveNoWorkingFiles) {
    WorkDir dir;
    for (unsigned seed = 1000; seed < 1015; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Instance in = randomInstance(seed, 30);
        writeBench(dir, "b", in.rows, in.capacity, in.chars);
        const std::vector<std::string> before = dir.entries();
        const auto run = dir.run("./torvel -type 1 -algo 5 -bench b -plan plan.txt");
        ASSERT_EQ(run.status, 0) << run.out;
        const auto check = dir.run("./bin/stencilcheck --bench b --plan plan.txt");
        EXPECT_EQ(check.status, 0) << check.out << check.err;
        ASSERT_EQ(dir.run("rm plan.txt").status, 0);
        EXPECT_EQ(dir.entries(), before);
    }
}

// The rounds' improvements and the perturbation chains run side by side,
// and the plan is the same with one thread or two. 700 characters for 21
// rows of about 20: each move looks at eight of the rows (the plan stands
// within 1 % of the bound, so no chains run); 24 long characters for 2
// rows: the chains run, 500 rounds each.
TEST(Strategy5, SamePlanWithOneThreadOrTwo) {
    WorkDir dir;
    benchgen::Options wide;
    wide.cells = 700;
    wide.rows = 21;
    wide.capacity = 700;
    wide.regions = 10;
    wide.maxTimes = 350;
    benchgen::Options chained;
    chained.cells = 24;
    chained.rows = 2;
    chained.capacity = 1200;
    chained.length = {100, 600};
    chained.blank = {0, 40};
    chained.regions = 4;
    for (benchgen::Options options : {wide, chained}) {
        SCOPED_TRACE(std::to_string(options.cells) + " characters");
        options.out = dir.file("b");
        ASSERT_EQ(benchgen::writeBenchmark(options, benchgen::generate(options)), "");
        for (const char* threads : {"1", "2"}) {
            const auto run =
                dir.run(std::string("./torvel -type 1 -algo 5 -bench b -plan plan") + threads + " -threads " + threads);
            ASSERT_EQ(run.status, 0) << run.out;
        }
        EXPECT_EQ(dir.read("plan1"), dir.read("plan2"));
        EXPECT_EQ(dir.run("./bin/stencilcheck --bench b --plan plan2").status, 0);
    }
}

}  // namespace
