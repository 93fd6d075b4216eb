/*
 * Computes the row relaxation bound of a benchmark and rounds a bound up to whole shots.
 */
#include "RowBound.h"

#include <algorithm>
#include <cmath>

#include "rows/Design1D.h"
#include "rows/RowRelaxation.h"

bool rowLowerBound(const std::string& bench, double& bound) {
    Design1D design(bench);
    RowRelaxation relaxation(selectionProblemOf(design.cells_, design.numCP_, design.numRows_, design.capacity_));
    if (!relaxation.solve()) return false;
    bound = relaxation.lowerBound();
    return true;
}

long long integralBound(double t) {
    // The tolerance grows with |t| and is at least 1e-6: t = 12.0000001 gives ceil(12.0000001 -
    // 0.000012) = 12, not 13.
    const double tolerance = 1e-6 * std::max(1.0, std::fabs(t));
    return static_cast<long long>(std::ceil(t - tolerance));
}
