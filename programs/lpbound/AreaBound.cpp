#include "lpbound/AreaBound.h"

#include <algorithm>

#include "bound/AreaRelaxation.h"
#include "bound/ConflictCuts.h"
#include "twod/Design2D.h"
#include "twod/ExactPacking.h"

// Why the relaxation bounds every legal stencil: two characters stand
// legally when along x (or along y) they overlap by at most the smaller of
// their two blanks. The smaller blank is at most the mean of the two, so
// with each character shrunk by half its own blank on every side their
// extents along that axis no longer overlap: the shrunk rectangles of a
// legal stencil are disjoint. Each lies inside the stencil, at least half
// the least blank away from every edge, so their areas add up to at most the
// budget of shrunkBudget. A stencil thus meets the area budget; it moreover
// meets the stacking cuts of lineCuts, the share cuts of shareCuts, the
// blank cuts of blankCuts and the conflict cuts of conflictCuts, so it is a 0/1 point of
// the relaxation with those rows, whose Lagrangian value (taken with the
// solver's prices, so that its tolerance cannot loosen the bound) is at most
// the stencil's system shots; so is the least of the shots over such points.

namespace {

// The 0/1 strengthening searches the combinations of the characters that
// the relaxation leaves unsettled, up to this many: it matters on stencils
// that hold a few characters, where rounding moves the bound most.
constexpr int kMaxUnsettled = 64;

}  // namespace

bool areaLowerBound(const Design2D& design, ShotBound& bound, std::string& error) {
    const AreaProblem problem = areaProblemOf(design.cells(), design.regionCount(), design.capacity());
    const std::vector<AreaCut> cuts = everyAreaCut(design.cells(), problem, design.capacity());
    const AreaSolution s = solveAreaRelaxation(problem, cuts);
    if (!s.solved) {
        error = "the area relaxation has no optimum";
        return false;
    }
    bound.relaxation = std::max(s.bound, integerAreaBound(problem, cuts, s, kMaxUnsettled));
    const PlaneShots exact =
        exactPlaneShots(design.cells(), design.regionCount(), design.capacity(), linearFloor(problem, cuts, s));
    bound.optimum = exact.optimum;
    bound.searchFloor = exact.floor;
    return true;
}

bool areaLowerBound(const std::string& bench, ShotBound& bound, std::string& error) {
    // The planner's own reading, with its record checks and messages.
    return areaLowerBound(Design2D(bench), bound, error);
}
