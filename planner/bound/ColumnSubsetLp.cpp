/*
 * Solves a linear program in column form while only a subset of its columns lives in a Clp model
 * and the rest are held at a bound. Columns held at their upper bound are folded into the model's
 * row bounds through heldActivity_. After each dual simplex run the row duals price the held
 * columns, and those that would improve the objective join the model until none do. Values, duals,
 * the objective and a tolerance-proof dual bound are then reported over the whole program, and
 * bound changes only mark the model so the next solve starts from its last basis.
 */
#include "bound/ColumnSubsetLp.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <coin/ClpSimplex.hpp>
#include <coin/CoinPackedMatrix.hpp>

// Negated duals of the first `regions` rows, clipped at zero and scaled to sum 1, or uniform when
// all are zero: duals {-0.3, -0.1, 0.2} give {0.75, 0.25, 0}.
std::vector<double> regionPrices(const double* duals, int regions) {
    std::vector<double> y(static_cast<std::size_t>(std::max(0, regions)), 0.0);
    for (int r = 0; r < regions; ++r) y[r] = std::max(0.0, -duals[r]);
    const double sum = std::accumulate(y.begin(), y.end(), 0.0);
    for (double& v : y) v = sum > 0 ? v / sum : 1.0 / regions;
    return y;
}

// Rounds up after subtracting a relative tolerance, so float noise just above an integer does not
// add one: 42.00001 gives 42, while 42.1 gives 43.
long long integralBound(double t) {
    const double tolerance = 1e-6 * std::max(1.0, std::fabs(t));
    return static_cast<long long>(std::ceil(t - tolerance));
}

namespace {

// Columns that price out join the subset by at most this many per round
// (or a few per row, if more), the most attractive first.
constexpr int kJoinPerRound = 2000;
// The cap used is the larger of the two, max(2000, 20 * rows).
constexpr int kJoinPerRow = 20;
// Tighter than Clp's default: a tolerance is lost once per column held
// outside, and there are many.
constexpr double kDualTolerance = 1e-10;

// Clp marks an absent bound as plus or minus COIN_DBL_MAX.
bool infinite(double bound) { return std::fabs(bound) >= COIN_DBL_MAX; }

}  // namespace

void ColumnLp::addRow(double lowerBound, double upperBound) {
    rowLower.push_back(lowerBound);
    rowUpper.push_back(upperBound);
}

void ColumnLp::addColumn(double cost, double lowerBound, double upperBound) {
    objective.push_back(cost);
    lower.push_back(lowerBound);
    upper.push_back(upperBound);
    // The new column's entry range starts empty where the last one ends; addEntry widens only the
    // last column, so a column's entries must be added after its addColumn and before the next.
    starts.push_back(starts.back());
}

void ColumnLp::addEntry(int row, double coefficient) {
    index.push_back(row);
    value.push_back(coefficient);
    ++starts.back();
}

// A greedy start for a fractional knapsack: positive-value columns by value per weight,
// zero-weight ones first, fill the capacity, and those near the first that overflows go into the
// subset.
std::vector<ColumnStart> knapsackStart(const std::vector<double>& value, const std::vector<double>& weight,
                                       double capacity, int window) {
    const int n = static_cast<int>(value.size());
    std::vector<ColumnStart> start(value.size(), ColumnStart::lower);
    std::vector<int> order;
    for (int i = 0; i < n; ++i)
        if (value[i] > 0) order.push_back(i);
    auto density = [&](int i) { return weight[i] > 0 ? value[i] / weight[i] : HUGE_VAL; };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return density(a) > density(b); });
    int first = 0;  // the first item that does not fit
    // `first` ends at order.size() when everything fits.
    for (double used = 0; first < static_cast<int>(order.size()); ++first) {
        used += std::max(0.0, weight[order[first]]);
        if (used > capacity) break;
    }
    const int last = static_cast<int>(order.size());
    // With window 1 and first 5, ranks 0 to 3 are held at their upper bound, 4 to 6 join the
    // subset and the rest stay at their lower bound; columns of nonpositive value always stay at
    // their lower bound.
    for (int k = 0; k < last; ++k)
        start[order[k]] = k < first - window    ? ColumnStart::upper
                          : k <= first + window ? ColumnStart::subset
                                                : ColumnStart::lower;
    return start;
}

ColumnSubsetLp::ColumnSubsetLp(ColumnLp lp, const std::vector<ColumnStart>& start)
    : lp_(std::move(lp)), state_(start), heldActivity_(lp_.rows(), 0.0) {
    // Columns beyond `start` begin in the subset; a longer `start` is cut to the column count.
    state_.resize(lp_.columns(), ColumnStart::subset);
    for (int j = 0; j < lp_.columns(); ++j) {
        if (state_[j] != ColumnStart::upper) continue;
        // What every column held at its upper bound adds to each row.
        for (int k = lp_.starts[j]; k < lp_.starts[j + 1]; ++k)
            heldActivity_[lp_.index[k]] += lp_.value[k] * lp_.upper[j];
    }
    build();
}

ColumnSubsetLp::~ColumnSubsetLp() = default;

// The master rows only need to hold what the subset adds: a row bounded by 10 with held activity 4
// gets 6.
double ColumnSubsetLp::masterRowBound(int row, double bound) const {
    return infinite(bound) ? bound : bound - heldActivity_[row];
}

namespace {

// Some columns of the program, as Clp takes them.
struct ColumnBlock {
    std::vector<CoinBigIndex> starts{0};
    std::vector<int> rows;
    std::vector<double> values, cost, lower, upper;

    ColumnBlock(const ColumnLp& lp, const std::vector<int>& columns) {
        for (int j : columns) {
            for (int k = lp.starts[j]; k < lp.starts[j + 1]; ++k) {
                rows.push_back(lp.index[k]);
                values.push_back(lp.value[k]);
            }
            starts.push_back(static_cast<CoinBigIndex>(rows.size()));
            cost.push_back(lp.objective[j]);
            lower.push_back(lp.lower[j]);
            upper.push_back(lp.upper[j]);
        }
    }
    int size() const { return static_cast<int>(cost.size()); }
};

}  // namespace

// members_[c] is the program column that master column c stands for; later joins append to both in
// the same order.
void ColumnSubsetLp::build() {
    members_.clear();
    for (int j = 0; j < lp_.columns(); ++j)
        if (state_[j] == ColumnStart::subset) members_.push_back(j);
    const ColumnBlock block(lp_, members_);
    std::vector<int> lengths(members_.size());
    for (size_t c = 0; c < members_.size(); ++c) lengths[c] = static_cast<int>(block.starts[c + 1] - block.starts[c]);
    const CoinPackedMatrix matrix(true, lp_.rows(), block.size(), static_cast<CoinBigIndex>(block.values.size()),
                                  block.values.data(), block.rows.data(), block.starts.data(), lengths.data());
    std::vector<double> rowLower(lp_.rows()), rowUpper(lp_.rows());
    for (int i = 0; i < lp_.rows(); ++i) {
        rowLower[i] = masterRowBound(i, lp_.rowLower[i]);
        rowUpper[i] = masterRowBound(i, lp_.rowUpper[i]);
    }
    master_ = std::make_unique<ClpSimplex>();
    master_->setLogLevel(0);
    master_->setDualTolerance(kDualTolerance);
    master_->loadProblem(matrix, block.lower.data(), block.upper.data(), block.cost.data(), rowLower.data(),
                         rowUpper.data());
    // So the first solve() runs the simplex.
    boundsChanged_ = true;
}

// The held columns move into the subset, each nonbasic at the bound asked.
void ColumnSubsetLp::moveIntoSubset(const std::vector<int>& columns, const std::vector<bool>& atUpper) {
    const ColumnBlock block(lp_, columns);
    const int first = master_->numberColumns();
    master_->addColumns(block.size(), block.lower.data(), block.upper.data(), block.cost.data(), block.starts.data(),
                        block.rows.data(), block.values.data());
    for (size_t c = 0; c < columns.size(); ++c) {
        const int j = columns[c];
        const int at = first + static_cast<int>(c);
        master_->setColumnStatus(at, atUpper[c] ? ClpSimplex::atUpperBound : ClpSimplex::atLowerBound);
        master_->primalColumnSolution()[at] = atUpper[c] ? lp_.upper[j] : lp_.lower[j];
        // Only columns held at their upper bound were counted in heldActivity_; those held at
        // their lower bound add nothing there.
        if (state_[j] == ColumnStart::upper)
            for (int k = lp_.starts[j]; k < lp_.starts[j + 1]; ++k)
                heldActivity_[lp_.index[k]] -= lp_.value[k] * lp_.upper[j];
        state_[j] = ColumnStart::subset;
        members_.push_back(j);
    }
    // Every row bound is set again because heldActivity_ changed.
    for (int i = 0; i < lp_.rows(); ++i)
        master_->setRowBounds(i, masterRowBound(i, lp_.rowLower[i]), masterRowBound(i, lp_.rowUpper[i]));
}

// d_j = c_j - sum_i a_ij y_i over every column, held or not.
std::vector<double> ColumnSubsetLp::reducedCosts(const std::vector<double>& duals) const {
    std::vector<double> d(lp_.objective);
    for (int j = 0; j < lp_.columns(); ++j)
        for (int k = lp_.starts[j]; k < lp_.starts[j + 1]; ++k) d[j] -= lp_.value[k] * duals[lp_.index[k]];
    return d;
}

// Held columns whose reduced cost asks them off their bound, the most
// attractive first, as many as join in one round.
std::vector<int> ColumnSubsetLp::pricedOut(const std::vector<double>& duals) const {
    const double tolerance = kDualTolerance;
    std::vector<std::pair<double, int>> out;
    for (int j = 0; j < lp_.columns(); ++j) {
        if (state_[j] == ColumnStart::subset || lp_.upper[j] <= lp_.lower[j]) continue;
        double d = lp_.objective[j];
        for (int k = lp_.starts[j]; k < lp_.starts[j + 1]; ++k) d -= lp_.value[k] * duals[lp_.index[k]];
        // A column held at its lower bound improves a minimum by rising (d < 0), one at its upper
        // bound by falling (d > 0).
        const double gain = state_[j] == ColumnStart::lower ? -d : d;
        if (gain > tolerance) out.emplace_back(-gain, j);
    }
    const size_t keep = static_cast<size_t>(std::max(kJoinPerRound, kJoinPerRow * lp_.rows()));
    if (out.size() > keep) {
        // The pairs store -gain, so the smallest `keep` are the largest gains, and sorting puts
        // the best first.
        std::nth_element(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(keep), out.end());
        out.resize(keep);
    }
    std::sort(out.begin(), out.end());
    std::vector<int> columns;
    columns.reserve(out.size());
    for (const auto& entry : out) columns.push_back(entry.second);
    return columns;
}

// The subset has no feasible point when the columns held at their upper
// bound break a row (after a row bound was lowered): those the last duals
// value least join it, a doubling number at a time, until it has an
// optimum; as a last resort every column joins, the whole program.
bool ColumnSubsetLp::restoreOptimum() {
    std::vector<std::pair<double, int>> held;  // least attractive first
    // Before any solve there are no duals, so the plain costs order the columns.
    const std::vector<double> d = duals_.empty() ? lp_.objective : reducedCosts(duals_);
    for (int j = 0; j < lp_.columns(); ++j)
        if (state_[j] == ColumnStart::upper) held.emplace_back(-d[j], j);
    std::sort(held.begin(), held.end());
    size_t next = 0;
    // Chunks of 2000, 4000, 8000 and so on; each joins at its upper bound, where it was held, so
    // the point stays the same and only the master gains freedom to lower it.
    for (size_t chunk = kJoinPerRound; next < held.size(); chunk *= 2) {
        std::vector<int> columns;
        for (; next < held.size() && columns.size() < chunk; ++next) columns.push_back(held[next].second);
        moveIntoSubset(columns, std::vector<bool>(columns.size(), true));
        master_->dual();
        if (master_->isProvenOptimal()) return true;
    }
    std::vector<int> rest;
    std::vector<bool> atUpper;
    for (int j = 0; j < lp_.columns(); ++j)
        if (state_[j] != ColumnStart::subset) {
            rest.push_back(j);
            atUpper.push_back(false);
        }
    // With nothing left to add, the whole program has no optimum.
    if (rest.empty()) return false;
    moveIntoSubset(rest, atUpper);
    master_->dual();
    return master_->isProvenOptimal();
}

bool ColumnSubsetLp::solve() {
    // A warm re-solve from the last basis after bounds or rows changed.
    if (boundsChanged_) master_->dual();
    boundsChanged_ = false;
    for (;;) {
        if (!master_->isProvenOptimal() && !restoreOptimum()) return false;
        const double* y = master_->dualRowSolution();
        const std::vector<int> joining = pricedOut(std::vector<double>(y, y + lp_.rows()));
        // No held column prices out, so the subset's optimum is the whole program's, within
        // kDualTolerance.
        if (joining.empty()) break;
        // Each joins at the bound its reduced cost favours: the basis stays
        // dual feasible, and the dual simplex mends the rows.
        std::vector<bool> atUpper;
        atUpper.reserve(joining.size());
        // A column held at its lower bound has d < 0 and joins at its upper bound, and the other
        // way round, so the bound each joins at flips.
        for (int j : joining) atUpper.push_back(state_[j] == ColumnStart::lower);
        moveIntoSubset(joining, atUpper);
        master_->dual();
    }
    collect();
    return true;
}

void ColumnSubsetLp::collect() {
    values_.resize(lp_.columns());
    // Held columns report the bound they sit at; members overwrite with the master's values.
    for (int j = 0; j < lp_.columns(); ++j) values_[j] = state_[j] == ColumnStart::upper ? lp_.upper[j] : lp_.lower[j];
    const double* x = master_->primalColumnSolution();
    for (size_t c = 0; c < members_.size(); ++c) values_[members_[c]] = x[c];
    const double* y = master_->dualRowSolution();
    duals_.assign(y, y + lp_.rows());
}

// The cost over every column, since the master leaves out the held columns' part.
double ColumnSubsetLp::objective() const {
    double sum = 0;
    for (int j = 0; j < lp_.columns(); ++j) sum += lp_.objective[j] * values_[j];
    return sum;
}

void ColumnSubsetLp::setColumnUpper(int column, double upper) {
    // A column held at its upper bound joins first, so its held activity leaves the rows before
    // that bound changes; one held at its lower bound stays held.
    if (state_[column] == ColumnStart::upper) moveIntoSubset({column}, {true});
    lp_.upper[column] = upper;
    const auto at = std::find(members_.begin(), members_.end(), column);
    // Linear search of members_, as master indices follow join order.
    if (at != members_.end()) master_->setColumnUpper(static_cast<int>(at - members_.begin()), upper);
    boundsChanged_ = true;
}

void ColumnSubsetLp::setRowUpper(int row, double upper) {
    lp_.rowUpper[row] = upper;
    master_->setRowUpper(row, masterRowBound(row, upper));
    boundsChanged_ = true;
}

// Holds for any duals y, so solver tolerance cannot make it too high: c x = y A x + d x, and each
// term is bounded by the row or column bound its sign picks. With y = {2} on a row with lower
// bound 3 and d = {-1} for a column of upper bound 1, the bound is 6 - 1 = 5.
double ColumnSubsetLp::dualBound() const {
    std::vector<double> y = duals_;
    double bound = 0;
    for (int i = 0; i < lp_.rows(); ++i) {
        // A dual whose sign needs an infinite row bound would make the sum unbounded, so it is
        // dropped.
        if (y[i] > 0 && infinite(lp_.rowLower[i])) y[i] = 0;
        if (y[i] < 0 && infinite(lp_.rowUpper[i])) y[i] = 0;
        if (y[i] != 0) bound += y[i] * (y[i] > 0 ? lp_.rowLower[i] : lp_.rowUpper[i]);
    }
    const std::vector<double> d = reducedCosts(y);
    for (int j = 0; j < lp_.columns(); ++j) {
        // Skipping zero avoids multiplying zero by an infinite bound.
        if (d[j] == 0) continue;
        const double at = d[j] > 0 ? lp_.lower[j] : lp_.upper[j];
        // A needed infinite column bound leaves no finite bound.
        if (infinite(at)) return -HUGE_VAL;
        bound += d[j] * at;
    }
    return bound;
}
