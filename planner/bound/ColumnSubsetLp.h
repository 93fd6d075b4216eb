#pragma once

#include <memory>
#include <vector>

class ClpSimplex;

// A linear program of few rows and many columns, every column bounded:
//   min c'x  with  rowLower <= A x <= rowUpper,  lower <= x <= upper.
// A is held by columns; infinite row bounds are +-COIN_DBL_MAX.
struct ColumnLp {
    std::vector<double> rowLower, rowUpper;
    std::vector<double> objective, lower, upper;
    std::vector<int> starts{0};  // column j's entries are [starts[j], starts[j + 1])
    std::vector<int> index;      // their rows
    std::vector<double> value;

    int rows() const { return static_cast<int>(rowLower.size()); }
    int columns() const { return static_cast<int>(objective.size()); }
    void addRow(double lowerBound, double upperBound);
    // Appends a column; its entries go through addEntry before the next one.
    void addColumn(double cost, double lowerBound, double upperBound);
    void addEntry(int row, double coefficient);
};

// Region prices from the duals of the first `regions` rows, rows of the form
// base_r - gains <= T (a binding one has a non-positive dual in Clp's signs),
// made to sum to one; even prices when no row binds.
std::vector<double> regionPrices(const double* duals, int regions);

// The smallest whole number of shots not below a bound t, forgiving the
// solver's tolerance: shot counts are whole, so it is still a lower bound.
long long integralBound(double t);

// Where a column starts: held at a bound outside the solved subset, or in it.
enum class ColumnStart { lower, upper, subset };

// The guess of a knapsack: items by value per weight, those that fit within
// `capacity` at their upper bound, the `window` items either side of the
// first that does not fit in the subset, the rest at their lower bound.
// Items of no value stay at the lower bound; items of no weight go first.
std::vector<ColumnStart> knapsackStart(const std::vector<double>& value, const std::vector<double>& weight,
                                       double capacity, int window);

// Solves a ColumnLp by a column subset (price-directed): Clp solves the
// program over the subset, every other column held at the bound it starts
// at, its part of the rows moved into their bounds; then every column is
// priced with the subset's row duals, the columns whose reduced cost says
// they should leave their bound join the subset, and Clp goes on from its
// last basis, until no column prices out. The subset's optimum is then that
// of the whole program: it is primal feasible for all columns, and the
// duals are feasible for all of them. Started from a guess near the optimum
// the subset stays a small part of the columns, so a program of 100 000
// columns and a few dozen rows solves in about a second. Later solves,
// after bounds change, start from the last basis.
class ColumnSubsetLp {
public:
    ColumnSubsetLp(ColumnLp lp, const std::vector<ColumnStart>& start);
    ~ColumnSubsetLp();
    ColumnSubsetLp(const ColumnSubsetLp&) = delete;
    ColumnSubsetLp& operator=(const ColumnSubsetLp&) = delete;

    // False when the program has no optimum.
    bool solve();
    void setColumnUpper(int column, double upper);
    void setRowUpper(int row, double upper);

    // Of the last solve: the objective, every column's value, the row duals
    // (Clp's signs: a row at its upper bound has a non-positive dual in a
    // minimisation) and every column's reduced cost c - A'y.
    double objective() const;
    const std::vector<double>& values() const { return values_; }
    const std::vector<double>& rowDuals() const { return duals_; }
    std::vector<double> reducedCosts(const std::vector<double>& duals) const;
    // The subset's share of the columns at the last solve.
    int subsetSize() const { return static_cast<int>(members_.size()); }

    // A lower bound on c'x over the whole program from the last duals, that
    // no tolerance of the solver can lift: the duals' signs are first made
    // valid (a dual of the wrong sign for its row's only finite bound is
    // taken as 0), then with d = c - A'y, for every feasible x
    //   c'x = d'x + y'Ax >= sum_j min(d_j l_j, d_j u_j) + sum_i min(y_i rowLower_i, y_i rowUpper_i),
    // as every x_j lies in [l_j, u_j] and every row activity in its bounds;
    // the right side is this bound (weak duality). Any y gives one, the
    // optimal duals the best; -infinity when an infinite column bound
    // meets a reduced cost that favours it.
    double dualBound() const;

private:
    void build();
    double masterRowBound(int row, double bound) const;
    void moveIntoSubset(const std::vector<int>& columns, const std::vector<bool>& atUpper);
    std::vector<int> pricedOut(const std::vector<double>& duals) const;
    bool restoreOptimum();
    void collect();

    ColumnLp lp_;
    std::vector<ColumnStart> state_;
    std::vector<int> members_;          // the subset, in the master's column order
    std::vector<double> heldActivity_;  // per row, the part of the columns held at their upper bound
    std::unique_ptr<ClpSimplex> master_;
    bool boundsChanged_ = false;
    std::vector<double> values_, duals_;
};
