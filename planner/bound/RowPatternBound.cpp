#include "bound/RowPatternBound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <set>

#include <coin/ClpSimplex.hpp>

namespace {

// Sets found on the way to the best one join the master with it, at most
// this many per round.
constexpr int kPatternsPerRound = 8;
// A set joins the master only when it is worth this much more than the
// count row's dual: below it the master's own tolerance decides.
constexpr double kJoinGain = 1e-9;
// The pricing proves no set worth more than the count row's dual plus this
// many shots over all rows: the bound may stay that much below the optimum.
constexpr double kShotTolerance = 0.2;

// Prices of the master's rows, made valid for the bound: region weights
// y >= 0 summing to one, the count row's mu >= 0, per character pi >= 0.
struct Prices {
    std::vector<double> region, character;
    double count = 0;
};

// A set of characters one row holds and its value at the prices.
struct PricedSet {
    double value = 0;
    std::vector<int> members;
};

// The best set of characters one row holds at the given values.
struct Pricing {
    double best = 0;                // the value of the best set found
    double upper = 0;               // at least the value of every set
    std::vector<PricedSet> better;  // the sets that improved on the last, best last
    long long nodes = 0;
};

// The best value of the items from k on within a room, by the whole weights
// of one measure of the length they take at least (a 0/1 knapsack per k).
class KnapsackTable {
public:
    void build(const std::vector<int>& weight, const std::vector<double>& value, int room) {
        width_ = static_cast<std::size_t>(room) + 1;
        best_.assign((weight.size() + 1) * width_, 0.0);
        for (std::size_t k = weight.size(); k-- > 0;) {
            const double* next = &best_[(k + 1) * width_];
            double* here = &best_[k * width_];
            const std::size_t w = static_cast<std::size_t>(weight[k]);
            for (std::size_t c = 0; c < width_; ++c)
                here[c] = c < w ? next[c] : std::max(next[c], value[k] + next[c - w]);
        }
    }
    double best(std::size_t k, int room) const { return best_[k * width_ + static_cast<std::size_t>(room)]; }

private:
    std::size_t width_ = 0;
    std::vector<double> best_;
};

// A depth-first search over the characters by value per weight, each taken
// or left; see the header for its bounds. Every step of a row's cycle costs
// at least either blank that meets in it, or their mean, so a row of the set
// S is at least sum(length - blank) long with the blank all left, all
// right or both halved, plus the smallest blank for its ends (all three
// measures are doubled to be whole).
class RowPricer {
public:
    RowPricer(const std::vector<RowPiece>& pieces, int capacity, int smallestBlank)
        : pieces_(pieces), capacity_(capacity), room_(std::max(0, 2 * (capacity - smallestBlank))) {}

    Pricing price(const std::vector<double>& value, double floor, long long nodeLimit) {
        prepare(value);
        result_ = Pricing{};
        floor_ = floor;
        limit_ = nodeLimit;
        open_ = 0;
        chosen_.clear();
        row_.clear();
        search(0, 0.0, {0, 0, 0});
        result_.upper = std::max({result_.best, floor_, open_});
        return result_;
    }

private:
    static constexpr int kMeasures = 3;
    using Used = std::array<int, kMeasures>;

    static int weight(const RowPiece& p, int measure) {
        return 2 * p.length - (measure == 0 ? 2 * p.lblank : measure == 1 ? p.lblank + p.rblank : 2 * p.rblank);
    }

    // The characters worth something that fit a row alone, by value per
    // (halved-blank) weight, and their knapsack tables.
    void prepare(const std::vector<double>& value) {
        items_.clear();
        for (int i = 0; i < static_cast<int>(pieces_.size()); ++i)
            if (value[i] > 0 && pieces_[i].length <= capacity_ && weight(pieces_[i], 1) <= room_) items_.push_back(i);
        auto density = [&](int i) { return weight(pieces_[i], 1) > 0 ? value[i] / weight(pieces_[i], 1) : HUGE_VAL; };
        std::stable_sort(items_.begin(), items_.end(), [&](int a, int b) { return density(a) > density(b); });
        value_.clear();
        for (int i : items_) value_.push_back(value[i]);
        for (int m = 0; m < kMeasures; ++m) {
            std::vector<int> w;
            for (int i : items_) w.push_back(weight(pieces_[i], m));
            tables_[m].build(w, value_, room_);
        }
    }

    double branchBound(std::size_t k, double value, const Used& used) const {
        double best = HUGE_VAL;
        for (int m = 0; m < kMeasures; ++m) best = std::min(best, tables_[m].best(k, room_ - used[m]));
        return value + best;
    }

    void search(std::size_t k, double value, const Used& used) {
        const double bound = branchBound(k, value, used);
        if (bound <= std::max(result_.best, floor_)) return;
        if (result_.nodes >= limit_) {
            open_ = std::max(open_, bound);
            return;
        }
        ++result_.nodes;
        if (k == items_.size()) return;
        const int i = items_[k];
        Used more = used;
        bool fits = true;
        for (int m = 0; m < kMeasures; ++m) {
            more[m] += weight(pieces_[i], m);
            fits = fits && more[m] <= room_;
        }
        if (fits) {
            chosen_.push_back(i);
            row_.push_back(pieces_[i]);
            if (sequencer_.shortestLength(row_) <= capacity_) {
                const double taken = value + value_[k];
                if (taken > result_.best) {
                    result_.best = taken;
                    result_.better.push_back({taken, chosen_});
                }
                search(k + 1, taken, more);
            }
            chosen_.pop_back();
            row_.pop_back();
        }
        search(k + 1, value, used);
    }

    const std::vector<RowPiece>& pieces_;
    int capacity_;
    int room_;  // for the doubled measures of a row that holds something
    RowSequencer sequencer_;
    std::vector<int> items_;
    std::vector<double> value_;  // per item
    std::array<KnapsackTable, kMeasures> tables_;
    std::vector<int> chosen_;
    std::vector<RowPiece> row_;
    Pricing result_;
    long long limit_ = 0;
    double open_ = 0;
    double floor_ = 0;
};

// The configuration program over the patterns found so far. Rows: the
// regions (-gains - T <= -base), the count, one per character; columns: T,
// then the patterns. Shots are divided by the largest base.
class PatternMaster {
public:
    PatternMaster(const RowSelectionProblem& p, double scale) : problem_(p), scale_(scale) {
        const int regions = static_cast<int>(p.base.size());
        const int rows = regions + 1 + static_cast<int>(p.pieces.size());
        std::vector<double> lower(rows, -COIN_DBL_MAX), upper(rows, 1.0);
        for (int r = 0; r < regions; ++r) upper[r] = -p.base[r] / scale;
        upper[regions] = p.rows;
        model_.setLogLevel(0);
        model_.resize(rows, 0);
        for (int row = 0; row < rows; ++row) model_.setRowBounds(row, lower[row], upper[row]);
        std::vector<int> index(regions);
        std::iota(index.begin(), index.end(), 0);
        const std::vector<double> minusOne(regions, -1.0);
        const int start[2] = {0, regions};
        const double zero = 0.0, one = 1.0, unbounded = COIN_DBL_MAX;
        model_.addColumns(1, &zero, &unbounded, &one, start, index.data(), minusOne.data());
    }

    // False when the pattern is there already.
    bool add(std::vector<int> pattern) {
        std::sort(pattern.begin(), pattern.end());
        if (!known_.insert(pattern).second) return false;
        const int regions = static_cast<int>(problem_.base.size());
        std::vector<double> gain(regions, 0.0);
        for (int i : pattern)
            for (int r = 0; r < regions; ++r) gain[r] += problem_.gain[i][r];
        std::vector<int> index;
        std::vector<double> entry;
        for (int r = 0; r < regions; ++r)
            if (gain[r] != 0.0) {
                index.push_back(r);
                entry.push_back(-gain[r] / scale_);
            }
        index.push_back(regions);
        entry.push_back(1.0);
        for (int i : pattern) {
            index.push_back(regions + 1 + i);
            entry.push_back(1.0);
        }
        const int start[2] = {0, static_cast<int>(index.size())};
        // Unbounded but for its characters' rows, so that those rows' duals
        // carry every price a pattern at one would otherwise hide in its bound.
        const double zero = 0.0, unbounded = COIN_DBL_MAX;
        model_.addColumns(1, &zero, &unbounded, &zero, start, index.data(), entry.data());
        return true;
    }

    bool solve() {
        model_.primal(1);
        return model_.isProvenOptimal();
    }

    Prices prices() const {
        const int regions = static_cast<int>(problem_.base.size());
        const double* dual = model_.dualRowSolution();
        Prices p;
        p.region = regionPrices(dual, regions);
        p.count = std::max(0.0, -dual[regions]);
        for (std::size_t i = 0; i < problem_.pieces.size(); ++i)
            p.character.push_back(std::max(0.0, -dual[regions + 1 + static_cast<int>(i)]));
        return p;
    }

private:
    const RowSelectionProblem& problem_;
    double scale_;
    ClpSimplex model_;
    std::set<std::vector<int>> known_;
};

// Per character, its value to one row at the prices: w_i - pi_i.
std::vector<double> pieceValues(const RowSelectionProblem& p, const Prices& prices, double scale) {
    std::vector<double> value(p.pieces.size(), 0.0);
    for (std::size_t i = 0; i < p.pieces.size(); ++i) {
        for (std::size_t r = 0; r < p.base.size(); ++r) value[i] += prices.region[r] * p.gain[i][r];
        value[i] = value[i] / scale - prices.character[i];
    }
    return value;
}

// sum_r y_r base_r - sum_i pi_i - rows * P, in unscaled shots.
double lagrangianBound(const RowSelectionProblem& p, const Prices& prices, double upper, double scale) {
    double bound = 0;
    for (std::size_t r = 0; r < p.base.size(); ++r) bound += prices.region[r] * p.base[r] / scale;
    for (double pi : prices.character) bound -= pi;
    bound -= p.rows * std::max(0.0, upper);
    return bound * scale;
}

}  // namespace

RowPatternBound rowPatternBound(const RowSelectionProblem& problem, const RowPatternLimits& limits) {
    RowPatternBound result;
    if (problem.base.empty()) return result;
    const double scale = shotScale(problem);
    PatternMaster master(problem, scale);
    RowPricer pricer(problem.pieces, problem.capacity, smallestBlank(problem));
    bool quick = true;
    long long nodes = 0;
    for (int round = 0; round < limits.rounds && nodes < limits.nodes; ++round) {
        if (!master.solve()) break;
        const Prices prices = master.prices();
        const long long allowed = std::min(quick ? limits.quickNodes : limits.nodesPerRound, limits.nodes - nodes);
        const double floor = prices.count + kShotTolerance / (scale * std::max(1, problem.rows));
        const Pricing pricing = pricer.price(pieceValues(problem, prices, scale), floor, allowed);
        nodes += pricing.nodes;
        result.bound = std::max(result.bound, lagrangianBound(problem, prices, pricing.upper, scale));
        if (pricing.upper <= floor) {
            result.optimal = true;
            break;
        }
        int joined = 0;
        for (auto set = pricing.better.rbegin(); set != pricing.better.rend() && joined < kPatternsPerRound; ++set) {
            if (set->value <= prices.count + kJoinGain) break;
            joined += master.add(set->members) ? 1 : 0;
        }
        if (joined == 0 && !quick) break;
        quick = joined > 0;
    }
    return result;
}
