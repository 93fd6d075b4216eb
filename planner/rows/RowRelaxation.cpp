/*
 * Builds and solves a linear relaxation of row selection with Clp. Each character gets a share
 * between 0 and 1, and a minimized column T bounds every region's shots left after the shares'
 * gains, scaled by the largest base. One room row caps the shares' total length, less the blank
 * that right and left blanks share at each level, by the rows' capacity less the smallest blank.
 * Chain rows count the blanks reaching each level and cap the shared part by both counts. After
 * solve, the readers use the primal and dual solutions, and exclude fixes a share at zero for the
 * next solve.
 */
#include "rows/RowRelaxation.h"

#include <algorithm>
#include <numeric>

#include <coin/ClpSimplex.hpp>
#include <coin/CoinPackedMatrix.hpp>

#include "model/Cell.h"

namespace {

// Columns, in this order: x per character, T, then per blank level s the
// counts A_s and B_s and their common part o_s.
struct Layout {
    // Characters take columns 0 to n-1, so n is both their count and T's column.
    int n = 0;
    int regions = 0;
    std::vector<int> levels;  // distinct positive blanks, ascending
    int t() const { return n; }
    // Each level takes three adjacent columns after T: with n = 4, A_0, B_0 and o_0 are 5, 6 and
    // 7, and A_1 is 8.
    int a(int s) const { return n + 1 + 3 * s; }
    int b(int s) const { return a(s) + 1; }
    int o(int s) const { return a(s) + 2; }
    int columns() const { return n + 1 + 3 * static_cast<int>(levels.size()); }
};

// Zero blanks are left out and repeats collapse, so each distinct positive blank becomes one
// level.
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

// Least min(lblank, rblank) over characters that fit a row, or 0 when none fits. Each non-empty
// row pays it once beyond the merged measure.
int smallestBlank(const RowSelectionProblem& p) {
    int smallest = -1;
    for (const RowPiece& piece : p.pieces) {
        if (piece.length > p.capacity) continue;
        const int m = std::min(piece.lblank, piece.rblank);
        smallest = smallest < 0 ? m : std::min(smallest, m);
    }
    return std::max(0, smallest);
}

// Rows: the regions, the room, then per level the chains
// A_s - A_{s+1} - (x of right blank v_s) = 0, the same for B, o_s <= A_s and
// o_s <= B_s.
class ModelBuilder {
public:
    ModelBuilder(const RowSelectionProblem& p, const Layout& layout, double scale)
        : p_(p), layout_(layout), scale_(scale), columns_(layout.columns()) {}

    void build(ClpSimplex& model) {
        const int levels = static_cast<int>(layout_.levels.size());
        const int regions = layout_.regions;
        int row = regions + 1;
        // Region r reads -T - (sum of gain times x)/scale <= -base/scale, i.e. T >= (base_r -
        // gains)/scale, so the minimized T is the busiest region's scaled shots.
        for (int r = 0; r < regions; ++r) addRow(r, {{layout_.t(), -1.0}}, -COIN_DBL_MAX, -p_.base[r] / scale_);
        for (int i = 0; i < layout_.n; ++i) {
            for (int r = 0; r < regions; ++r)
                if (p_.gain[i][r] != 0.0) entries_.push_back({r, i, -p_.gain[i][r] / scale_});
            entries_.push_back({regions, i, static_cast<double>(p_.pieces[i].length)});
        }
        // Each level's shared count is weighted by its gap to the level below. With levels 2 and
        // 5, o_0 weighs 2 and o_1 weighs 3, so a blank of 5 shared at both levels saves 5.
        for (int s = 0; s < levels; ++s) {
            const double width = layout_.levels[s] - (s == 0 ? 0 : layout_.levels[s - 1]);
            entries_.push_back({regions, layout_.o(s), -width});
        }
        rowLower_.push_back(-COIN_DBL_MAX);
        rowUpper_.push_back(static_cast<double>(p_.rows) * (p_.capacity - smallestBlank(p_)));
        for (int s = 0; s < levels; ++s) {
            chainRow(row++, s, &RowPiece::rblank, &Layout::a);
            chainRow(row++, s, &RowPiece::lblank, &Layout::b);
            addRow(row++, {{layout_.o(s), 1.0}, {layout_.a(s), -1.0}}, -COIN_DBL_MAX, 0.0);
            addRow(row++, {{layout_.o(s), 1.0}, {layout_.b(s), -1.0}}, -COIN_DBL_MAX, 0.0);
        }
        load(model);
    }

private:
    struct Entry {
        int row;
        int column;
        double value;
    };

    void addRow(int row, std::initializer_list<std::pair<int, double>> terms, double lower, double upper) {
        for (const auto& [column, value] : terms) entries_.push_back({row, column, value});
        rowLower_.push_back(lower);
        rowUpper_.push_back(upper);
    }

    // Sets A_s = A_{s+1} + the x of characters whose blank is exactly level s, so A_s sums the x
    // of blanks reaching level s; the last level has no A_{s+1} term.
    void chainRow(int row, int s, int RowPiece::*blank, int (Layout::*count)(int) const) {
        const int levels = static_cast<int>(layout_.levels.size());
        entries_.push_back({row, (layout_.*count)(s), 1.0});
        if (s + 1 < levels) entries_.push_back({row, (layout_.*count)(s + 1), -1.0});
        for (int i = 0; i < layout_.n; ++i) {
            const int value = p_.pieces[i].*blank;
            if (value > 0 && levelOf(layout_, value) == s) entries_.push_back({row, i, -1.0});
        }
        rowLower_.push_back(0.0);
        rowUpper_.push_back(0.0);
    }

    void load(ClpSimplex& model) {
        std::vector<int> rowIndex, columnIndex;
        std::vector<double> values;
        for (const Entry& e : entries_) {
            rowIndex.push_back(e.row);
            columnIndex.push_back(e.column);
            values.push_back(e.value);
        }
        const CoinPackedMatrix matrix(true, rowIndex.data(), columnIndex.data(), values.data(),
                                      static_cast<CoinBigIndex>(values.size()));
        std::vector<double> lower(columns_, 0.0), upper(columns_, COIN_DBL_MAX), objective(columns_, 0.0);
        // Shares run from 0 to 1, and a character longer than the capacity is held at 0; T and the
        // level counts have no upper bound.
        for (int i = 0; i < layout_.n; ++i) upper[i] = p_.pieces[i].length <= p_.capacity ? 1.0 : 0.0;
        objective[layout_.t()] = 1.0;
        model.loadProblem(matrix, lower.data(), upper.data(), objective.data(), rowLower_.data(), rowUpper_.data());
    }

    const RowSelectionProblem& p_;
    const Layout& layout_;
    double scale_;
    int columns_;
    std::vector<Entry> entries_;
    std::vector<double> rowLower_, rowUpper_;
};

}  // namespace

// Characters are numbered by ascending id, so index i is the i-th cell by id; a region past a
// cell's times list counts as zero repetitions.
RowSelectionProblem selectionProblemOf(const std::vector<Cell*>& cells, int regions, int rows, int capacity) {
    RowSelectionProblem p;
    p.rows = rows;
    p.capacity = capacity;
    p.base.assign(regions, 0.0);
    std::vector<const Cell*> byId(cells.begin(), cells.end());
    std::sort(byId.begin(), byId.end(), [](const Cell* a, const Cell* b) { return a->m_id < b->m_id; });
    for (const Cell* c : byId) {
        p.pieces.push_back({c->m_length, c->m_lblank, c->m_rblank});
        std::vector<double> gain(regions, 0.0);
        for (int r = 0; r < regions; ++r) {
            const double times = r < static_cast<int>(c->m_times.size()) ? c->m_times[r] : 0.0;
            gain[r] = times * c->GetProfit();
            p.base[r] += times * c->m_vsbShots;
        }
        p.gain.push_back(gain);
    }
    return p;
}

RowRelaxation::RowRelaxation(const RowSelectionProblem& problem)
    : model_(std::make_unique<ClpSimplex>()),
      characters_(static_cast<int>(problem.pieces.size())),
      regions_(static_cast<int>(problem.base.size())) {
    // Dividing gains and bases by the largest base, at least 1, keeps the region bounds near unit
    // size: bases 400 and 1000 give bounds -0.4 and -1.
    const double largest = problem.base.empty() ? 1.0 : *std::max_element(problem.base.begin(), problem.base.end());
    scale_ = std::max(1.0, largest);
    Layout layout;
    layout.n = characters_;
    layout.regions = regions_;
    layout.levels = blankLevels(problem.pieces);
    ModelBuilder(problem, layout, scale_).build(*model_);
    model_->setLogLevel(0);
}

RowRelaxation::~RowRelaxation() = default;

// Returns whether Clp proved the dual simplex result optimal.
bool RowRelaxation::solve() {
    model_->dual();
    return model_->isProvenOptimal();
}

// Multiplying T by scale_ gives the busiest region's shots in the cells' units.
double RowRelaxation::busiest() const { return model_->primalColumnSolution()[characters_] * scale_; }

double RowRelaxation::share(int i) const { return model_->primalColumnSolution()[i]; }

// Negated region-row duals, clamped at zero and normalized to sum 1: duals -0.3, 0 and -0.1 give
// 0.75, 0 and 0.25. All zero gives equal weights.
std::vector<double> RowRelaxation::regionWeights() const {
    std::vector<double> y(regions_, 0.0);
    const double* duals = model_->dualRowSolution();
    for (int r = 0; r < regions_; ++r) y[r] = std::max(0.0, -duals[r]);
    const double sum = std::accumulate(y.begin(), y.end(), 0.0);
    if (sum <= 0.0) return std::vector<double>(regions_, regions_ > 0 ? 1.0 / regions_ : 0.0);
    for (double& v : y) v /= sum;
    return y;
}

// Fixes character i's share at 0 in the loaded model, which is changed rather than rebuilt.
void RowRelaxation::exclude(int i) { model_->setColumnUpper(i, 0.0); }
