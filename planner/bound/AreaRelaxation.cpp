#include "bound/AreaRelaxation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include <coin/CoinFinite.hpp>

#include "bound/ColumnSubsetLp.h"

namespace {

// Region rows are divided by the largest region total so that Clp works on
// values near one whatever the benchmark's shot counts.
double rowScale(const AreaProblem& p) {
    const double largest = p.base.empty() ? 1.0 : *std::max_element(p.base.begin(), p.base.end());
    return std::max(1.0, largest);
}

// The subset of characters that the relaxation's first solve starts with,
// either side of where the greedy guess stops.
constexpr int kStartWindow = 1000;

// Columns: the characters, then T. Rows: the regions
// (base_r - sum_i gain_ir x_i <= T), the area budget, then the cuts.
ColumnLp modelOf(const AreaProblem& p, double scale, const std::vector<AreaCut>& cuts) {
    const int regions = static_cast<int>(p.base.size());
    const int n = static_cast<int>(p.area.size());
    ColumnLp lp;
    for (int r = 0; r < regions; ++r) lp.addRow(-COIN_DBL_MAX, -p.base[r] / scale);
    lp.addRow(-COIN_DBL_MAX, p.budget);
    for (const AreaCut& cut : cuts) lp.addRow(-COIN_DBL_MAX, cut.limit);
    for (int i = 0; i < n; ++i) {
        lp.addColumn(0.0, 0.0, p.usable[i] ? 1.0 : 0.0);
        for (int r = 0; r < regions; ++r)
            if (p.gain[i][r] != 0) lp.addEntry(r, -p.gain[i][r] / scale);
        lp.addEntry(regions, p.area[i]);
        for (size_t c = 0; c < cuts.size(); ++c)
            if (cuts[c].coef[i] != 0) lp.addEntry(regions + 1 + static_cast<int>(c), cuts[c].coef[i]);
    }
    lp.addColumn(1.0, 0.0, COIN_DBL_MAX);
    for (int r = 0; r < regions; ++r) lp.addEntry(r, -1.0);
    return lp;
}

// The greedy guess the subset starts from: characters by their gain over
// all regions per unit of area, as many as the budget holds.
std::vector<ColumnStart> greedyStart(const AreaProblem& p) {
    std::vector<double> value(p.area.size(), 0.0);
    for (size_t i = 0; i < value.size(); ++i)
        if (p.usable[i])
            for (double g : p.gain[i]) value[i] += g;
    std::vector<ColumnStart> start = knapsackStart(value, p.area, p.budget, kStartWindow);
    start.push_back(ColumnStart::subset);  // T
    return start;
}

// The cut along one axis: characters whose extent along it is more than half
// its room overlap pairwise along it, so a line across it crosses them all,
// and their line extents along the other axis fit that room.
AreaCut stackingCut(const std::vector<double>& along, double room, const std::vector<double>& across, double acrossRoom,
                    const std::vector<bool>& usable) {
    AreaCut cut;
    cut.coef.assign(along.size(), 0.0);
    cut.limit = acrossRoom;
    for (size_t i = 0; i < along.size(); ++i)
        if (usable[i] && 2 * along[i] > room) cut.coef[i] = across[i];
    return cut;
}

// What the 0/1 search starts from: characters already on, those still open.
struct Settled {
    std::vector<int> on;
    std::vector<int> open;
};

// Rounding the relaxation's part-taken characters down is a 0/1 choice, so
// the 0/1 optimum lies within `room` of the relaxation's optimum. A 0/1
// choice that moves a character away from its relaxed value pays at least
// its reduced cost, so a character whose reduced cost exceeds the room keeps
// its relaxed value in every 0/1 optimum.
Settled settle(const AreaProblem& p, const AreaSolution& relaxed) {
    Settled settled;
    const int n = static_cast<int>(p.area.size());
    if (!relaxed.solved) {
        for (int i = 0; i < n; ++i)
            if (p.usable[i]) settled.open.push_back(i);
        return settled;
    }
    double room = 0;
    for (int i = 0; i < n; ++i) {
        const double x = relaxed.x[i];
        if (x > 0 && x < 1) room += x * *std::max_element(p.gain[i].begin(), p.gain[i].end());
    }
    // Past Clp's tolerances, which hold in rows scaled to values near one.
    room += 1e-5 * rowScale(p);
    for (int i = 0; i < n; ++i) {
        const double reduced = relaxed.reducedCost[i];
        if (!p.usable[i] || reduced > room) continue;
        if (reduced < -room)
            settled.on.push_back(i);
        else
            settled.open.push_back(i);
    }
    return settled;
}

// Nodes of the 0/1 search, a count so that every machine gives the same bound.
constexpr long long kZeroOneNodes = 20'000'000;

// The 0/1 choices of the open characters beside the settled ones, depth
// first, each open character in or out. Every row's coefficients are at
// least zero, so a character that no longer fits a row is only left out:
// every choice that keeps the rows is reached. Rows are kept within a hair
// of their limits, which can only let more choices in, so that the sums'
// rounding never shuts out one that keeps them.
class ZeroOneSearch {
public:
    ZeroOneSearch(const AreaProblem& p, const std::vector<AreaCut>& cuts, const Settled& settled, long long nodes)
        : p_(p), cuts_(cuts), open_(settled.open), nodesLeft_(nodes), shots_(p.base), used_(cuts.size() + 1, 0.0) {
        for (int i : settled.on) take(i, 1.0);
        // rest_[k][r]: what the open characters from k on could save region r at most.
        rest_.assign(open_.size() + 1, std::vector<double>(p.base.size(), 0.0));
        for (std::size_t k = open_.size(); k-- > 0;)
            for (std::size_t r = 0; r < p.base.size(); ++r)
                rest_[k][r] = rest_[k + 1][r] + std::max(0.0, p.gain[open_[k]][r]);
    }

    // The least busiest-region shots, infinity when no choice keeps the rows
    // or the search needs more nodes than it has.
    double least() {
        for (std::size_t row = 0; row < used_.size(); ++row)
            if (!within(row, used_[row])) return std::numeric_limits<double>::infinity();
        search(0);
        return nodesLeft_ < 0 ? std::numeric_limits<double>::infinity() : best_;
    }

private:
    double coef(std::size_t row, int i) const { return row == 0 ? p_.area[i] : cuts_[row - 1].coef[i]; }
    // Whether a row's use keeps its limit, less a hair.
    bool within(std::size_t row, double use) const {
        const double most = row == 0 ? p_.budget : cuts_[row - 1].limit;
        return use <= most + 1e-9 * std::max(1.0, std::fabs(most));
    }

    bool fits(int i) const {
        for (std::size_t row = 0; row < used_.size(); ++row)
            if (!within(row, used_[row] + coef(row, i))) return false;
        return true;
    }

    void take(int i, double sign) {
        for (std::size_t row = 0; row < used_.size(); ++row) used_[row] += sign * coef(row, i);
        for (std::size_t r = 0; r < shots_.size(); ++r) shots_[r] -= sign * p_.gain[i][r];
    }

    // The least shots the choices below can reach: every saving left taken.
    double reachable(std::size_t k) const {
        double busiest = 0;
        for (std::size_t r = 0; r < shots_.size(); ++r) busiest = std::max(busiest, shots_[r] - rest_[k][r]);
        return busiest;
    }

    void search(std::size_t k) {
        const double reach = reachable(k);
        if (--nodesLeft_ < 0 || reach >= best_) return;
        if (k == open_.size()) {  // nothing left to take: the choice's own shots
            best_ = reach;
            return;
        }
        const int i = open_[k];
        if (fits(i)) {
            take(i, 1.0);
            search(k + 1);
            take(i, -1.0);
        }
        search(k + 1);
    }

    const AreaProblem& p_;
    const std::vector<AreaCut>& cuts_;
    const std::vector<int>& open_;
    long long nodesLeft_;
    std::vector<double> shots_;  // per region, with the characters taken
    std::vector<double> used_;   // per row: the area, then every cut
    std::vector<std::vector<double>> rest_;
    double best_ = std::numeric_limits<double>::infinity();
};

// A cut is kept only where all characters together would break it.
void addIfBinding(std::vector<AreaCut>& cuts, AreaCut cut) {
    const double stacked = std::accumulate(cut.coef.begin(), cut.coef.end(), 0.0);
    if (stacked > cut.limit) cuts.push_back(std::move(cut));
}

}  // namespace

std::vector<AreaCut> lineCuts(const AreaProblem& p) {
    std::vector<AreaCut> cuts;
    addIfBinding(cuts, stackingCut(p.shrunkLength, p.roomLength, p.lineWidth, p.roomWidth, p.usable));
    addIfBinding(cuts, stackingCut(p.shrunkWidth, p.roomWidth, p.lineLength, p.roomLength, p.usable));
    return cuts;
}

namespace {

// u_k(x) = floor((k + 1) x) / k where (k + 1) x is not whole, x where it is.
// Shares x_i adding up to at most 1 keep sum_i u_k(x_i) <= 1: with
// y_i = (k + 1) x_i, the whole y_i add up to A, the floors of the others to
// B, and A + B is whole and, when some y_i is not whole, below sum_i y_i <=
// k + 1, so at most k; then sum_i u_k(x_i) = A / (k + 1) + B / k <=
// (A + B) / k <= 1. When every y_i is whole the sum is sum_i x_i <= 1.
// Whole extents (shrunk extents of whole sizes and blanks in a whole room)
// are rounded exactly; others a hair low, which only lowers u_k.
double roundedShare(double extent, double room, int k) {
    if (extent != std::floor(extent)) return std::floor((k + 1) * (extent / room) * (1 - 1e-9)) / k;
    const auto scaled = static_cast<long long>(extent) * (k + 1);
    const auto whole = static_cast<long long>(room);
    if (scaled % whole == 0) return extent / room;
    const long long floored = scaled / whole;
    return static_cast<double>(floored) / k;
}

// The cut of shareCuts for one axis and k.
AreaCut shareCut(const std::vector<double>& along, double room, const std::vector<double>& across, double acrossRoom,
                 const std::vector<bool>& usable, int k) {
    AreaCut cut;
    cut.coef.assign(along.size(), 0.0);
    cut.limit = acrossRoom;
    for (size_t i = 0; i < along.size(); ++i)
        if (usable[i]) cut.coef[i] = roundedShare(along[i], room, k) * across[i];
    return cut;
}

// Lines that hold more characters than this get no cut of their own: their
// characters are small for the room, where the area bound is close already.
constexpr long long kMostInALine = 32;

// The roundings worth a cut along one axis: k = 2 and 3, and every count n
// of characters of one extent e that a line holds (n = floor(room / e), up
// to kMostInALine), for which u_n(e / room) = 1 / n: then the cut counts
// the lines such characters need, where the area counts less when n e falls
// short of the room (cells of one height in rows, say).
std::vector<int> roundingsAlong(const std::vector<double>& along, double room, const std::vector<bool>& usable) {
    std::vector<int> ks{2, 3};
    for (size_t i = 0; i < along.size(); ++i) {
        if (!usable[i] || along[i] < 1) continue;
        const auto n = static_cast<long long>(std::floor(room / along[i]));
        if (n > 3 && n <= kMostInALine) ks.push_back(static_cast<int>(n));
    }
    std::sort(ks.begin(), ks.end());
    ks.erase(std::unique(ks.begin(), ks.end()), ks.end());
    return ks;
}

// The share cuts of one axis that all characters together would break.
void addShareCuts(std::vector<AreaCut>& cuts, const std::vector<double>& along, double room,
                  const std::vector<double>& across, double acrossRoom, const std::vector<bool>& usable) {
    for (int k : roundingsAlong(along, room, usable))
        addIfBinding(cuts, shareCut(along, room, across, acrossRoom, usable, k));
}

}  // namespace

std::vector<AreaCut> shareCuts(const AreaProblem& p) {
    std::vector<AreaCut> cuts;
    if (p.roomLength < 1 || p.roomWidth < 1) return cuts;
    addShareCuts(cuts, p.lineLength, p.roomLength, p.shrunkWidth, p.roomWidth, p.usable);
    addShareCuts(cuts, p.lineWidth, p.roomWidth, p.shrunkLength, p.roomLength, p.usable);
    return cuts;
}

namespace {

// The cut of blankCuts across one axis; none where line extents are the
// shrunk ones.
void addBlankCut(std::vector<AreaCut>& cuts, const AreaProblem& p, const std::vector<double>& line,
                 const std::vector<double>& shrunk, const std::vector<double>& across) {
    AreaCut cut;
    cut.coef.assign(p.area.size(), 0.0);
    cut.limit = p.budget;
    bool weighed = false;
    for (std::size_t i = 0; i < p.area.size(); ++i) {
        if (!p.usable[i]) continue;
        cut.coef[i] = line[i] * across[i];
        weighed = weighed || line[i] > shrunk[i];
    }
    if (weighed) addIfBinding(cuts, std::move(cut));
}

}  // namespace

std::vector<AreaCut> blankCuts(const AreaProblem& p) {
    std::vector<AreaCut> cuts;
    addBlankCut(cuts, p, p.lineLength, p.shrunkLength, p.shrunkWidth);
    addBlankCut(cuts, p, p.lineWidth, p.shrunkWidth, p.shrunkLength);
    return cuts;
}

double integerAreaBound(const AreaProblem& p, const std::vector<AreaCut>& cuts, const AreaSolution& relaxed,
                        int maxUnsettled) {
    if (p.base.empty()) return 0.0;
    const Settled settled = settle(p, relaxed);
    if (static_cast<int>(settled.open.size()) > maxUnsettled) return 0.0;
    // No 0/1 choice fits when the settled ones alone break a limit, which the
    // relaxation rules out; there is then no bound to give, nor when the
    // search runs out of nodes.
    const double best = ZeroOneSearch(p, cuts, settled, kZeroOneNodes).least();
    return std::isfinite(best) ? best : 0.0;
}

namespace {

// The Lagrangian form for a budget, with the cuts priced by lambda >= 0:
// for x in [0,1] within the budget and the cuts, the busiest region's shots
// are at least sum_r y_r shots_r(x), which is at least itself plus mu
// (area(x) - budget) plus sum_c lambda_c (cut_c(x) - limit_c), as both are
// at most zero; that sum is constant - sum_i x_i saving_i.
LinearFloor floorOf(const AreaProblem& p, const std::vector<double>& y, double mu, double budget,
                    const std::vector<AreaCut>& cuts, const std::vector<double>& lambda) {
    LinearFloor floor;
    floor.constant = -mu * budget;
    for (size_t r = 0; r < p.base.size(); ++r) floor.constant += y[r] * p.base[r];
    for (size_t c = 0; c < cuts.size(); ++c) floor.constant -= lambda[c] * cuts[c].limit;
    floor.saving.assign(p.area.size(), 0.0);
    for (size_t i = 0; i < p.area.size(); ++i) {
        if (!p.usable[i]) continue;
        double g = 0;
        for (size_t r = 0; r < p.base.size(); ++r) g += y[r] * p.gain[i][r];
        double price = mu * p.area[i];
        for (size_t c = 0; c < cuts.size(); ++c) price += lambda[c] * cuts[c].coef[i];
        floor.saving[i] = g - price;
    }
    return floor;
}

// The least of the form, each x_i at 0 or 1 by the sign of its saving.
double lagrangianValue(const AreaProblem& p, const std::vector<double>& y, double mu, double budget,
                       const std::vector<AreaCut>& cuts, const std::vector<double>& lambda) {
    const LinearFloor floor = floorOf(p, y, mu, budget, cuts, lambda);
    double value = floor.constant;
    for (double saving : floor.saving) value -= std::max(0.0, saving);
    return value;
}

}  // namespace

LinearFloor linearFloor(const AreaProblem& p, const std::vector<AreaCut>& cuts, const AreaSolution& solved) {
    return floorOf(p, solved.regionWeight, solved.areaPrice, p.budget, cuts, solved.cutPrice);
}

double lagrangianBound(const AreaProblem& p, const std::vector<double>& y, double mu) {
    return lagrangianValue(p, y, mu, p.budget, {}, {});
}

AreaSolver::AreaSolver(const AreaProblem& problem, const std::vector<AreaCut>& cuts) : problem_(problem), cuts_(cuts) {
    if (problem.base.empty()) return;
    scale_ = rowScale(problem);
    model_ = std::make_unique<ColumnSubsetLp>(modelOf(problem, scale_, cuts), greedyStart(problem));
}

AreaSolver::~AreaSolver() = default;

AreaSolution AreaSolver::solve(double budget) {
    AreaSolution s;
    const int regions = static_cast<int>(problem_.base.size());
    const int n = static_cast<int>(problem_.area.size());
    if (!model_) {
        s.solved = true;
        s.x.assign(n, 0.0);
        return s;
    }
    model_->setRowUpper(regions, budget);
    if (!model_->solve()) return s;

    s.solved = true;
    s.value = model_->values()[static_cast<size_t>(n)] * scale_;
    s.x.assign(model_->values().begin(), model_->values().begin() + n);
    for (double& v : s.x) v = std::clamp(v, 0.0, 1.0);
    s.reducedCost = model_->reducedCosts(model_->rowDuals());
    s.reducedCost.resize(static_cast<size_t>(n));
    for (double& d : s.reducedCost) d *= scale_;
    s.regionWeight = regionPrices(model_->rowDuals().data(), regions);
    s.areaPrice = std::max(0.0, -model_->rowDuals()[static_cast<size_t>(regions)]) * scale_;
    for (size_t c = 0; c < cuts_.size(); ++c)
        s.cutPrice.push_back(std::max(0.0, -model_->rowDuals()[static_cast<size_t>(regions) + 1 + c]) * scale_);
    s.bound = lagrangianValue(problem_, s.regionWeight, s.areaPrice, budget, cuts_, s.cutPrice);
    return s;
}

AreaSolution solveAreaRelaxation(const AreaProblem& p, const std::vector<AreaCut>& cuts) {
    return AreaSolver(p, cuts).solve(p.budget);
}

namespace {

// Why the characters a line across x holds (y fixed; along y the same with
// the axes swapped) take at most its room, side - m, with their line
// lengths s_i (side - m) / (side - h_i), s_i the shrunk length, h_i the
// blank (at most the length, as the readers check) and m the least blank:
// those whose shrunk extent across the line holds y overlap across it by
// more than the mean, so more than the smaller, of their vertical blanks,
// and stand legally only when along x they overlap by at most the smaller
// of their horizontal blanks. In the order of x, each shares at most
// min(h_a, h_b) with the next, inside [0, side]. Charging every share to
// the one of the pair farther from the character of the line's largest
// blank H charges every other character once at most, so the shares add up
// to at most sum h - H and sum (length - h) + H <= side: sum s_i <= side -
// H. As h_i <= H, sum s_i / (side - h_i) <= sum s_i / (side - H) <= 1.
std::vector<double> lineExtents(const std::vector<double>& shrunk, const std::vector<int>& blank, int side, int least) {
    std::vector<double> line = shrunk;
    // A character with a shrunk extent has a blank below its extent, at most the side.
    for (std::size_t i = 0; i < shrunk.size(); ++i)
        if (shrunk[i] > 0 && blank[i] < side)
            line[i] = shrunk[i] * (side - least) / static_cast<double>(side - blank[i]);
    return line;
}

}  // namespace

double shrunkArea(int length, int width, int hblank, int vblank) {
    const double l = std::max(0.0, static_cast<double>(length) - hblank);
    const double w = std::max(0.0, static_cast<double>(width) - vblank);
    return l * w;
}

// The stencil is a character of the stencil's side with the least blanks.
double shrunkBudget(int side, int minH, int minV) { return shrunkArea(side, side, minH, minV); }

AreaProblem areaProblemOf(const std::vector<Cell*>& cells, int regions, int side) {
    AreaProblem p;
    std::vector<int> hblanks;
    std::vector<int> vblanks;
    p.base.assign(regions, 0.0);
    int minH = side;
    int minV = side;
    for (const Cell* c : cells) {
        std::vector<double> gain(regions, 0.0);
        for (int r = 0; r < regions; ++r) {
            const double times = r < static_cast<int>(c->times().size()) ? c->times()[r] : 0;
            p.base[r] += times * c->vsbShots();
            gain[r] = times * c->GetProfit();
        }
        const bool usable = c->length() >= 0 && c->width() >= 0 && c->length() <= side && c->width() <= side;
        const double area = shrunkArea(c->length(), c->width(), c->hblank(), c->vblank());
        p.shrunkLength.push_back(std::max(0, c->length() - c->hblank()));
        p.shrunkWidth.push_back(std::max(0, c->width() - c->vblank()));
        hblanks.push_back(c->hblank());
        vblanks.push_back(c->vblank());
        if (usable && area > 0) {
            minH = std::min(minH, c->hblank());
            minV = std::min(minV, c->vblank());
        }
        p.gain.push_back(std::move(gain));
        p.area.push_back(area);
        p.usable.push_back(usable);
    }
    p.roomLength = std::max(0, side - minH);
    p.roomWidth = std::max(0, side - minV);
    p.lineLength = lineExtents(p.shrunkLength, hblanks, side, minH);
    p.lineWidth = lineExtents(p.shrunkWidth, vblanks, side, minV);
    p.budget = shrunkBudget(side, minH, minV);
    return p;
}
