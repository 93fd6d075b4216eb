#pragma once

#include <memory>
#include <vector>

#include "model/Cell.h"

class ColumnSubsetLp;

// The selection relaxation of the 2D stencil: every character may be taken
// in part (0 <= x <= 1), takes its shared-blank area from an area budget, and
// the busiest region's shots are minimised.
struct AreaProblem {
    std::vector<double> base;               // shots of every region with an empty stencil
    std::vector<std::vector<double>> gain;  // gain[i][r]: shots region r saves with character i
    std::vector<double> area;               // area character i takes, its blanks shared
    std::vector<double> shrunkLength;       // its extents once shrunk by half its blanks
    std::vector<double> shrunkWidth;
    // What it takes of a line across the stencil along each axis: its shrunk
    // extent scaled by the room over what a line keeps once its largest
    // blank is the character's own (see lineExtents in AreaRelaxation.cpp).
    std::vector<double> lineLength;
    std::vector<double> lineWidth;
    std::vector<bool> usable;  // false: the character cannot stand on the stencil
    double roomLength = 0;     // room of the shrunk characters along each axis
    double roomWidth = 0;
    double budget = 0;  // area for all characters together
};

// A further row every stencil satisfies: sum_i coef[i] x_i <= limit.
struct AreaCut {
    std::vector<double> coef;
    double limit = 0;
};

struct AreaSolution {
    bool solved = false;
    double value = 0;                  // the relaxation's optimum T
    std::vector<double> x;             // share of every character
    std::vector<double> regionWeight;  // region prices, summing to 1
    double areaPrice = 0;              // shots saved per unit of area at the margin
    std::vector<double> cutPrice;      // the same for every further row
    double bound = 0;                  // a lower bound that holds whatever the solver's tolerance
    std::vector<double> reducedCost;   // least shots a character's move away from x costs, per unit
};

// The relaxation held in Clp, with further rows when `cuts` are given (the
// Lagrangian bound prices them too). Solving it again for another budget
// starts from the last optimal basis. The problem must outlive the solver.
class AreaSolver {
public:
    explicit AreaSolver(const AreaProblem& problem, const std::vector<AreaCut>& cuts = {});
    ~AreaSolver();
    AreaSolver(const AreaSolver&) = delete;
    AreaSolver& operator=(const AreaSolver&) = delete;

    // The relaxation with this area budget in place of the problem's.
    AreaSolution solve(double budget);

private:
    const AreaProblem& problem_;
    std::vector<AreaCut> cuts_;
    double scale_ = 1;
    std::unique_ptr<ColumnSubsetLp> model_;
};

// The relaxation with the problem's own budget, solved once.
AreaSolution solveAreaRelaxation(const AreaProblem& problem, const std::vector<AreaCut>& cuts = {});

// A lower bound on the busiest region of every stencil, linear in the
// characters on it: busiest(S) >= constant - sum over i in S of saving[i].
// Empty `saving`: none known.
struct LinearFloor {
    double constant = 0;
    std::vector<double> saving;  // per character; 0 for one that cannot stand on the stencil
};

// The floor from a relaxation's prices (of regions, area and cuts) with the
// problem's own budget; `cuts` as the relaxation was solved with.
LinearFloor linearFloor(const AreaProblem& problem, const std::vector<AreaCut>& cuts, const AreaSolution& solved);

// The Lagrangian value for region prices y (summing to 1) and area price mu:
// for every x in [0,1] within the budget, max_r shots_r(x) >= sum_r y_r
// shots_r(x) >= this value, so it bounds every stencil.
double lagrangianBound(const AreaProblem& problem, const std::vector<double>& y, double mu);

// The area a character of the given size and blanks covers once shrunk by
// half its blank on every side (zero when a blank is at least its extent).
double shrunkArea(int length, int width, int hblank, int vblank);

// Characters longer than half the room along one axis cannot stand side by
// side along it, so they are stacked along the other axis: their extents
// there add up to at most its room. One cut per axis that has such characters.
std::vector<AreaCut> lineCuts(const AreaProblem& problem);

// Characters standing side by side along one axis take at most its room, so
// their shares u_k(extent / room) add up to at most 1 (u_k a rounding up
// proved in AreaRelaxation.cpp; k = 2, 3 and how many characters of one
// extent a line holds); summed over every line across the other axis:
// sum_i u_k(extent_i / room) across_i <= acrossRoom. One cut per axis and k
// that all characters together would break.
std::vector<AreaCut> shareCuts(const AreaProblem& problem);

// The characters a line across the stencil holds take at most its room with
// their line extents, so over the lines across each axis: sum_i
// lineLength_i shrunkWidth_i <= budget, and the same along y. One cut per
// axis where some line extent exceeds the shrunk one.
std::vector<AreaCut> blankCuts(const AreaProblem& problem);

// The least busiest-region shots over the 0/1 choices that satisfy the
// budget and the cuts: a lower bound on the system shots of every stencil.
// Characters are settled by the relaxation's reduced costs and the rest are
// tried in every combination that keeps the rows (depth first, within a
// node count), which is done only when at most `maxUnsettled` remain;
// otherwise, or when the nodes run out, there is no bound (returns 0).
// `relaxed` is the relaxation with these cuts, already solved.
double integerAreaBound(const AreaProblem& problem, const std::vector<AreaCut>& cuts, const AreaSolution& relaxed,
                        int maxUnsettled);

// Room on a stencil of this side for shrunk characters whose horizontal and
// vertical blanks are at least minH and minV: each shrunk character lies at
// least half its blank away from every edge.
double shrunkBudget(int side, int minH, int minV);

// The relaxation of choosing among these characters for a square stencil of
// this side, with `regions` regions of the layout.
AreaProblem areaProblemOf(const std::vector<Cell*>& cells, int regions, int side);
