#pragma once

#include <memory>
#include <vector>

#include "bound/ColumnSubsetLp.h"
#include "bound/RowSequencing.h"

class Cell;

// What the selection relaxation needs of a row benchmark.
struct RowSelectionProblem {
    std::vector<RowPiece> pieces;           // per character
    std::vector<std::vector<double>> gain;  // per character and region: repetitions times profit
    std::vector<double> base;               // per region: its shots with an empty stencil
    int rows = 0;
    int capacity = 0;
};

RowSelectionProblem selectionProblemOf(const std::vector<Cell*>& cells, int regions, int rows, int capacity);

// The programs of a problem count shots in units of its busiest region's
// shots with an empty stencil (at least one), so Clp's tolerances are relative.
double shotScale(const RowSelectionProblem& p);

// The smallest blank, the lesser of its two, of any character a row holds:
// every row that holds something loses at least that much to its ends.
int smallestBlank(const RowSelectionProblem& p);

// The selection relaxation, merged over the identical rows: minimise T with
// every region's shots (base minus the gains of the chosen shares x) at most
// T, 0 <= x <= 1, and the chosen shares no longer than the rows allow.
//
// Why every legal stencil is a 0/1 point of it: with core = length - both
// blanks, a row is the sum of its cores plus a cycle through its characters
// and an empty one (blanks 0), each step costing max(right blank of the one,
// left blank of the next). Counted level by level (t = 1, 2, ...), a step
// costs at level t when either blank is >= t. Pairing every right blank
// with a left blank (a relaxation of the cycle), sorted with sorted is the
// cheapest pairing, and then the steps that cost at level t are max(A_t,
// B_t), A_t (B_t) the number of characters whose right (left) blank is >= t.
// So a row is at least sum(length) - sum_t min(A_t, B_t), and min is
// superadditive over rows. At every level up to m, the smallest blank of
// any character, all steps of a non-empty row cost, one more than the
// pairing counts: each used row loses m more, and an empty row gives all
// its room away, so sum(length) - sum_t min(A_t, B_t) <= rows * (capacity - m)
// over the whole stencil. Characters longer than a row are fixed at 0.
class RowRelaxation {
public:
    explicit RowRelaxation(const RowSelectionProblem& problem);
    ~RowRelaxation();
    RowRelaxation(const RowRelaxation&) = delete;
    RowRelaxation& operator=(const RowRelaxation&) = delete;

    // Solves, from the last basis when there is one; false without optimum.
    bool solve();
    // The busiest region's shots at the optimum.
    double busiest() const;
    // A lower bound on the busiest region's shots of every stencil: the
    // value of a dual feasible point of the relaxation (ColumnSubsetLp's
    // dualBound), which no solver tolerance can lift above the optimum.
    double lowerBound() const;
    double share(int i) const;
    // Region prices (the duals of the region rows), summing to one.
    std::vector<double> regionWeights() const;
    // Keeps character i off the stencil in later solves.
    void exclude(int i);

private:
    std::unique_ptr<ColumnSubsetLp> model_;
    int characters_ = 0;
    int regions_ = 0;
    double scale_ = 1.0;
};

// The selection relaxation's program, shots divided by `scale`: its columns
// are the shares x, one per character, then T, then the level counts.
ColumnLp selectionProgram(const RowSelectionProblem& problem, double scale);
