#include "lpbound/RowBound.h"

#include <algorithm>
#include <cmath>

#include "bound/RowRelaxation.h"
#include "rows/Design1D.h"
#include "rows/ExactRowMoves.h"

bool rowLowerBound(const Design1D& design, ShotBound& bound) {
    RowRelaxation relaxation(
        selectionProblemOf(design.cells(), design.regionCount(), design.rowCount(), design.capacity()));
    if (!relaxation.solve()) return false;
    bound.relaxation = relaxation.lowerBound();
    bound.optimum = exactRowOptimum(design.cells(), design.regionCount(), design.rowCount(), design.capacity());
    return true;
}

bool rowLowerBound(const std::string& bench, ShotBound& bound) { return rowLowerBound(Design1D(bench), bound); }

long long integralBound(double t) {
    const double tolerance = 1e-6 * std::max(1.0, std::fabs(t));
    return static_cast<long long>(std::ceil(t - tolerance));
}
