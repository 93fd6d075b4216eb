#include "bound/RowRelaxation.h"

#include <algorithm>

#include <coin/CoinFinite.hpp>

#include "bound/ColumnSubsetLp.h"
#include "model/Cell.h"

namespace {

// The subset of characters that the relaxation's first solve starts with,
// either side of where the greedy guess stops.
constexpr int kStartWindow = 1000;

// Columns, in this order: x per character, T, then per blank level s the
// counts A_s and B_s and their common part o_s.
struct Layout {
    int n = 0;
    int regions = 0;
    std::vector<int> levels;  // distinct positive blanks, ascending
};

std::vector<int> blankLevels(const std::vector<RowPiece>& pieces) {
    std::vector<int> levels;
    for (const RowPiece& p : pieces)
        for (int blank : {p.lblank, p.rblank})
            if (blank > 0) levels.push_back(blank);
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return levels;
}

int levelOf(const Layout& layout, int blank) {
    return static_cast<int>(std::lower_bound(layout.levels.begin(), layout.levels.end(), blank) -
                            layout.levels.begin());
}

// The first of the four rows of blank level s.
int levelRow(int regions, int s) { return regions + 1 + 4 * s; }

// Rows: the regions, the room, then per level s the chains
// A_s - A_{s+1} - (x of right blank v_s) = 0, the same for B, o_s <= A_s and
// o_s <= B_s. Every column is bounded (the subset solver and the dual bound
// need it): T by the busiest region with no character taken, a count by the
// characters whose blank reaches its level; no stencil passes those bounds.
ColumnLp modelOf(const RowSelectionProblem& p, const Layout& layout, double scale) {
    const int levels = static_cast<int>(layout.levels.size());
    const int regions = layout.regions;
    ColumnLp lp;
    double busiestEmpty = 0;
    for (int r = 0; r < regions; ++r) {
        lp.addRow(-COIN_DBL_MAX, -p.base[r] / scale);
        double most = p.base[r];
        for (const std::vector<double>& gain : p.gain) most -= std::min(0.0, gain[r]);
        busiestEmpty = std::max(busiestEmpty, most / scale);
    }
    lp.addRow(-COIN_DBL_MAX, static_cast<double>(p.rows) * (p.capacity - smallestBlank(p)));
    for (int s = 0; s < levels; ++s) {
        lp.addRow(0.0, 0.0);
        lp.addRow(0.0, 0.0);
        lp.addRow(-COIN_DBL_MAX, 0.0);
        lp.addRow(-COIN_DBL_MAX, 0.0);
    }
    std::vector<int> reachRight(levels + 1, 0), reachLeft(levels + 1, 0);
    for (int i = 0; i < layout.n; ++i) {
        const RowPiece& piece = p.pieces[i];
        lp.addColumn(0.0, 0.0, piece.length <= p.capacity ? 1.0 : 0.0);
        for (int r = 0; r < regions; ++r)
            if (p.gain[i][r] != 0.0) lp.addEntry(r, -p.gain[i][r] / scale);
        lp.addEntry(regions, static_cast<double>(piece.length));
        if (piece.rblank > 0) {
            const int s = levelOf(layout, piece.rblank);
            lp.addEntry(levelRow(regions, s), -1.0);
            ++reachRight[s];
        }
        if (piece.lblank > 0) {
            const int s = levelOf(layout, piece.lblank);
            lp.addEntry(levelRow(regions, s) + 1, -1.0);
            ++reachLeft[s];
        }
    }
    for (int s = levels - 1; s > 0; --s) {
        reachRight[s - 1] += reachRight[s];
        reachLeft[s - 1] += reachLeft[s];
    }
    lp.addColumn(1.0, 0.0, busiestEmpty);
    for (int r = 0; r < regions; ++r) lp.addEntry(r, -1.0);
    for (int s = 0; s < levels; ++s) {
        const int row = levelRow(regions, s);
        for (int side = 0; side < 2; ++side) {  // A_s, then B_s
            lp.addColumn(0.0, 0.0, side == 0 ? reachRight[s] : reachLeft[s]);
            if (s > 0) lp.addEntry(levelRow(regions, s - 1) + side, -1.0);
            lp.addEntry(row + side, 1.0);
            lp.addEntry(row + 2 + side, -1.0);
        }
        const double width = layout.levels[s] - (s == 0 ? 0 : layout.levels[s - 1]);
        lp.addColumn(0.0, 0.0, std::min(reachRight[s], reachLeft[s]));
        lp.addEntry(regions, -width);
        lp.addEntry(row + 2, 1.0);
        lp.addEntry(row + 3, 1.0);
    }
    return lp;
}

// The greedy guess the subset starts from: characters by their gain over
// all regions per unit of length, as many as the room holds at full length.
std::vector<ColumnStart> greedyStart(const RowSelectionProblem& p, const ColumnLp& lp) {
    std::vector<double> value(p.pieces.size(), 0.0), weight(p.pieces.size(), 0.0);
    for (size_t i = 0; i < p.pieces.size(); ++i) {
        if (p.pieces[i].length > p.capacity) continue;
        for (double g : p.gain[i]) value[i] += g;
        weight[i] = p.pieces[i].length;
    }
    std::vector<ColumnStart> start = knapsackStart(value, weight, lp.rowUpper[p.base.size()], kStartWindow);
    start.resize(static_cast<size_t>(lp.columns()), ColumnStart::subset);
    return start;
}

}  // namespace

int smallestBlank(const RowSelectionProblem& p) {
    int smallest = -1;
    for (const RowPiece& piece : p.pieces) {
        if (piece.length > p.capacity) continue;
        const int m = std::min(piece.lblank, piece.rblank);
        smallest = smallest < 0 ? m : std::min(smallest, m);
    }
    return std::max(0, smallest);
}

RowSelectionProblem selectionProblemOf(const std::vector<Cell*>& cells, int regions, int rows, int capacity) {
    RowSelectionProblem p;
    p.rows = rows;
    p.capacity = capacity;
    p.base.assign(regions, 0.0);
    std::vector<const Cell*> byId(cells.begin(), cells.end());
    std::sort(byId.begin(), byId.end(), [](const Cell* a, const Cell* b) { return a->id() < b->id(); });
    for (const Cell* c : byId) {
        p.pieces.push_back({c->length(), c->lblank(), c->rblank()});
        std::vector<double> gain(regions, 0.0);
        for (int r = 0; r < regions; ++r) {
            const double times = r < static_cast<int>(c->times().size()) ? c->times()[r] : 0.0;
            gain[r] = times * c->GetProfit();
            p.base[r] += times * c->vsbShots();
        }
        p.gain.push_back(gain);
    }
    return p;
}

double shotScale(const RowSelectionProblem& problem) {
    const double largest = problem.base.empty() ? 1.0 : *std::max_element(problem.base.begin(), problem.base.end());
    return std::max(1.0, largest);
}

ColumnLp selectionProgram(const RowSelectionProblem& problem, double scale) {
    Layout layout;
    layout.n = static_cast<int>(problem.pieces.size());
    layout.regions = static_cast<int>(problem.base.size());
    layout.levels = blankLevels(problem.pieces);
    return modelOf(problem, layout, scale);
}

RowRelaxation::RowRelaxation(const RowSelectionProblem& problem)
    : characters_(static_cast<int>(problem.pieces.size())),
      regions_(static_cast<int>(problem.base.size())),
      scale_(shotScale(problem)) {
    ColumnLp lp = selectionProgram(problem, scale_);
    const std::vector<ColumnStart> start = greedyStart(problem, lp);
    model_ = std::make_unique<ColumnSubsetLp>(std::move(lp), start);
}

RowRelaxation::~RowRelaxation() = default;

bool RowRelaxation::solve() { return model_->solve(); }

double RowRelaxation::busiest() const { return model_->values()[characters_] * scale_; }

double RowRelaxation::lowerBound() const { return model_->dualBound() * scale_; }

double RowRelaxation::share(int i) const { return model_->values()[i]; }

std::vector<double> RowRelaxation::regionWeights() const { return regionPrices(model_->rowDuals().data(), regions_); }

void RowRelaxation::exclude(int i) { model_->setColumnUpper(i, 0.0); }
