// The column-subset solver against Clp on the whole program.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <coin/ClpSimplex.hpp>
#include <coin/CoinPackedMatrix.hpp>

#include "bound/ColumnSubsetLp.h"

namespace {

// The shape of the selection relaxations: minimise T with every region's
// shots (base minus the gains of the shares taken) at most T and the shares'
// sizes within a room; many columns, a handful of rows.
struct Selection {
    ColumnLp lp;
    std::vector<double> value, size;
};

Selection randomSelection(unsigned seed, int columns, int regions) {
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Selection s;
    std::vector<std::vector<double>> gain(columns, std::vector<double>(regions));
    std::vector<double> base(regions, 0.0);
    for (int j = 0; j < columns; ++j)
        for (int r = 0; r < regions; ++r) {
            gain[j][r] = unit(engine) < 0.2 ? 0.0 : unit(engine);
            base[r] += 1.2 * gain[j][r];
        }
    double total = 0;
    for (int r = 0; r < regions; ++r) s.lp.addRow(-COIN_DBL_MAX, -base[r]);
    s.lp.addRow(-COIN_DBL_MAX, 0.0);  // the room, set below
    for (int j = 0; j < columns; ++j) {
        const double size = 0.5 + unit(engine);
        s.lp.addColumn(0.0, 0.0, unit(engine) < 0.05 ? 0.0 : 1.0);
        s.value.push_back(0.0);
        for (int r = 0; r < regions; ++r) {
            if (gain[j][r] != 0) s.lp.addEntry(r, -gain[j][r]);
            s.value.back() += gain[j][r];
        }
        s.lp.addEntry(regions, size);
        s.size.push_back(size);
        total += size;
    }
    s.lp.rowUpper[regions] = 0.4 * total;
    s.lp.addColumn(1.0, 0.0, *std::max_element(base.begin(), base.end()));
    for (int r = 0; r < regions; ++r) s.lp.addEntry(r, -1.0);
    return s;
}

// Clp's optimum of the whole program.
double wholeOptimum(const ColumnLp& lp) {
    std::vector<int> lengths(lp.columns());
    for (int j = 0; j < lp.columns(); ++j) lengths[j] = lp.starts[j + 1] - lp.starts[j];
    const CoinPackedMatrix matrix(true, lp.rows(), lp.columns(), static_cast<CoinBigIndex>(lp.value.size()),
                                  lp.value.data(), lp.index.data(), lp.starts.data(), lengths.data());
    ClpSimplex model;
    model.setLogLevel(0);
    model.loadProblem(matrix, lp.lower.data(), lp.upper.data(), lp.objective.data(), lp.rowLower.data(),
                      lp.rowUpper.data());
    model.dual();
    EXPECT_TRUE(model.isProvenOptimal());
    return model.objectiveValue();
}

enum class Start { knapsack, allLower, allUpper };

std::vector<ColumnStart> startOf(const Selection& s, Start kind) {
    const double room = s.lp.rowUpper[s.lp.rows() - 1];
    std::vector<ColumnStart> start = kind == Start::knapsack ? knapsackStart(s.value, s.size, room, 20)
                                     : kind == Start::allLower
                                         ? std::vector<ColumnStart>(s.value.size(), ColumnStart::lower)
                                         : std::vector<ColumnStart>(s.value.size(), ColumnStart::upper);
    start.push_back(ColumnStart::subset);  // T
    return start;
}

// From a good guess, from nothing held and from everything held (no point
// of that subset is feasible: held columns join until one is), the optimum
// is Clp's, the dual bound never above it and close below; so after the
// room shrinks (the guess's held columns no longer fit) and after columns
// are barred.
TEST(ColumnSubsetLp, FindsTheWholeOptimumFromAnyStart) {
    for (unsigned seed = 1; seed <= 6; ++seed)
        for (Start kind : {Start::knapsack, Start::allLower, Start::allUpper}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", start " + std::to_string(static_cast<int>(kind)));
            Selection s = randomSelection(seed, 400 + 100 * static_cast<int>(seed), 1 + static_cast<int>(seed) % 4);
            ColumnSubsetLp solver(s.lp, startOf(s, kind));
            for (int change = 0; change < 3; ++change) {
                if (change == 1) {
                    s.lp.rowUpper[s.lp.rows() - 1] *= 0.8;
                    solver.setRowUpper(s.lp.rows() - 1, s.lp.rowUpper[s.lp.rows() - 1]);
                }
                if (change == 2)
                    for (int j = 0; j < 50; j += 7) {
                        s.lp.upper[j] = 0.0;
                        solver.setColumnUpper(j, 0.0);
                    }
                ASSERT_TRUE(solver.solve());
                const double optimum = wholeOptimum(s.lp);
                EXPECT_NEAR(solver.objective(), optimum, 1e-7 * (1 + optimum)) << "change " << change;
                EXPECT_LE(solver.dualBound(), optimum + 1e-9);
                EXPECT_NEAR(solver.dualBound(), optimum, 1e-6 * (1 + optimum));
                for (int j = 0; j < s.lp.columns(); ++j) {
                    ASSERT_GE(solver.values()[j], s.lp.lower[j] - 1e-9);
                    ASSERT_LE(solver.values()[j], s.lp.upper[j] + 1e-9);
                }
            }
            if (kind == Start::knapsack) {
                EXPECT_LT(solver.subsetSize(), s.lp.columns());
            }
        }
}

}  // namespace
