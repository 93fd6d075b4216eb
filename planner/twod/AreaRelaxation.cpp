/*
 * Solves the linear relaxation of picking characters under a stencil area budget so that the
 * largest per-region remainder (base minus gains taken) is as small as possible. Clp's duals then
 * give region weights, an area price and a Lagrangian lower bound. areaProblemOf builds the data
 * from the cells, solveAreaRelaxation loads it into Clp and runs the dual simplex, and
 * lagrangianBound evaluates the bound for any weights and price.
 */
#include "twod/AreaRelaxation.h"

#include <algorithm>
#include <numeric>

#include <coin/ClpSimplex.hpp>
#include <coin/CoinPackedMatrix.hpp>

namespace {

// Region rows are divided by the largest region total so that Clp works on
// values near one whatever the benchmark's shot counts.
double rowScale(const AreaProblem& p) {
    // Example: region totals 250 and 4000 give a scale of 4000, so the region right-hand sides
    // become -0.0625 and -1; the scale never drops below one.
    const double largest = p.base.empty() ? 1.0 : *std::max_element(p.base.begin(), p.base.end());
    return std::max(1.0, largest);
}

// Columns: the characters, then T. Rows: the regions
// (base_r - sum_i gain_ir x_i <= T), then the area budget.
void loadModel(const AreaProblem& p, double scale, ClpSimplex& model) {
    const int regions = static_cast<int>(p.base.size());
    const int n = static_cast<int>(p.area.size());
    CoinPackedMatrix matrix(true, 0, 0);
    matrix.setDimensions(regions + 1, 0);
    std::vector<int> rows;
    std::vector<double> values;
    for (int i = 0; i < n; ++i) {
        rows.clear();
        values.clear();
        for (int r = 0; r < regions; ++r) {
            // Zero gains are left out of the sparse column, but the area entry in the budget row
            // is always added.
            if (p.gain[i][r] == 0) continue;
            rows.push_back(r);
            values.push_back(-p.gain[i][r] / scale);
        }
        rows.push_back(regions);
        values.push_back(p.area[i]);
        matrix.appendCol(static_cast<int>(rows.size()), rows.data(), values.data());
    }
    std::vector<int> tRows(regions);
    std::iota(tRows.begin(), tRows.end(), 0);
    const std::vector<double> tValues(regions, -1.0);
    // T enters every region row with -1, so each row reads T >= (base_r - sum gain_ir x_i) /
    // scale, and T is the scaled largest remainder.
    matrix.appendCol(regions, tRows.data(), tValues.data());

    std::vector<double> lower(n + 1, 0.0), upper(n + 1, 1.0), objective(n + 1, 0.0);
    for (int i = 0; i < n; ++i)
        if (!p.usable[i]) upper[i] = 0.0;
    upper[n] = COIN_DBL_MAX;
    objective[n] = 1.0;
    std::vector<double> rowLower(regions + 1, -COIN_DBL_MAX), rowUpper(regions + 1);
    for (int r = 0; r < regions; ++r) rowUpper[r] = -p.base[r] / scale;
    rowUpper[regions] = p.budget;
    model.loadProblem(matrix, lower.data(), upper.data(), objective.data(), rowLower.data(), rowUpper.data());
}

// Region prices from the duals of the region rows, made to sum to one.
std::vector<double> regionPrices(const ClpSimplex& model, int regions) {
    std::vector<double> y(regions, 0.0);
    const double* duals = model.dualRowSolution();
    // The duals of these <= rows are negated and cut at zero; if all of them are zero, equal
    // weights of 1/regions are used instead.
    for (int r = 0; r < regions; ++r) y[r] = std::max(0.0, -duals[r]);
    const double sum = std::accumulate(y.begin(), y.end(), 0.0);
    for (double& v : y) v = sum > 0 ? v / sum : 1.0 / regions;
    return y;
}

}  // namespace

double lagrangianBound(const AreaProblem& p, const std::vector<double>& y, double mu) {
    // For weights summing to one and mu >= 0, this is the minimum over 0 <= x <= 1 of sum_r
    // y_r(base_r - gain_r·x) + mu(area·x - budget). A usable character takes x_i = 1 exactly when
    // its weighted gain beats mu times its area, so the value never exceeds the relaxation's
    // optimum.
    double value = -mu * p.budget;
    for (size_t r = 0; r < p.base.size(); ++r) value += y[r] * p.base[r];
    for (size_t i = 0; i < p.area.size(); ++i) {
        if (!p.usable[i]) continue;
        double g = 0;
        for (size_t r = 0; r < p.base.size(); ++r) g += y[r] * p.gain[i][r];
        value -= std::max(0.0, g - mu * p.area[i]);
    }
    return value;
}

AreaSolution solveAreaRelaxation(const AreaProblem& p) {
    AreaSolution s;
    const int regions = static_cast<int>(p.base.size());
    const int n = static_cast<int>(p.area.size());
    // With no regions, every character stays out, and value and bound keep their initial values.
    if (regions == 0) {
        s.solved = true;
        s.x.assign(n, 0.0);
        return s;
    }
    const double scale = rowScale(p);
    ClpSimplex model;
    model.setLogLevel(0);
    loadModel(p, scale, model);
    model.dual();
    // An LP that is not proven optimal returns s as constructed.
    if (!model.isProvenOptimal()) return s;

    s.solved = true;
    // T was solved in scaled units, so both the objective and the budget row's price are
    // multiplied back by the scale.
    s.value = model.objectiveValue() * scale;
    const double* columns = model.primalColumnSolution();
    s.x.assign(columns, columns + n);
    for (double& v : s.x) v = std::clamp(v, 0.0, 1.0);
    s.regionWeight = regionPrices(model, regions);
    s.areaPrice = std::max(0.0, -model.dualRowSolution()[regions]) * scale;
    s.bound = lagrangianBound(p, s.regionWeight, s.areaPrice);
    return s;
}

double shrunkArea(int length, int width, int hblank, int vblank) {
    // Example: length 40, width 30, hblank 6 and vblank 4 give 34 * 26 = 884; each side is cut at
    // zero.
    const double l = std::max(0.0, static_cast<double>(length) - hblank);
    const double w = std::max(0.0, static_cast<double>(width) - vblank);
    return l * w;
}

double shrunkBudget(int side, int minH, int minV) {
    const double l = std::max(0.0, static_cast<double>(side) - minH);
    const double w = std::max(0.0, static_cast<double>(side) - minV);
    return l * w;
}

AreaProblem areaProblemOf(const std::vector<Cell*>& cells, int regions, int side) {
    AreaProblem p;
    p.base.assign(regions, 0.0);
    int minH = side;
    int minV = side;
    for (const Cell* c : cells) {
        std::vector<double> gain(regions, 0.0);
        for (int r = 0; r < regions; ++r) {
            const double times = r < static_cast<int>(c->m_times.size()) ? c->m_times[r] : 0;
            p.base[r] += times * c->m_vsbShots;
            gain[r] = times * c->GetProfit();
        }
        const bool usable = c->m_length >= 0 && c->m_width >= 0 && c->m_length <= side && c->m_width <= side;
        const double area = shrunkArea(c->m_length, c->m_width, c->m_hblank, c->m_vblank);
        if (usable && area > 0) {
            minH = std::min(minH, c->m_hblank);
            minV = std::min(minV, c->m_vblank);
        }
        p.gain.push_back(std::move(gain));
        p.area.push_back(area);
        p.usable.push_back(usable);
    }
    // The budget subtracts the smallest blanks among usable characters of positive area; if there
    // are none, both minima stay at side and the budget is zero.
    p.budget = shrunkBudget(side, minH, minV);
    return p;
}
