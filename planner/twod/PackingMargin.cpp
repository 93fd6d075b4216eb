#include "twod/PackingMargin.h"

#include <cmath>

// The placed characters' grown areas add up to n m^2 + S m + A for n
// characters of shrunk extents summing to S and shrunk areas to A; m is the
// positive root of that equal to the budget.
double packingMargin(const AreaProblem& relaxation, const std::vector<bool>& placed) {
    double n = 0;
    double extents = 0;
    double area = 0;
    for (size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i] || !(relaxation.area[i] > 0)) continue;
        n += 1;
        extents += relaxation.shrunkLength[i] + relaxation.shrunkWidth[i];
        area += relaxation.area[i];
    }
    const double rest = relaxation.budget - area;
    if (n == 0 || rest <= 0) return 0;
    return (std::sqrt(extents * extents + 4 * n * rest) - extents) / (2 * n);
}

AreaProblem withPackingMargin(const AreaProblem& relaxation, double margin) {
    AreaProblem grown = relaxation;
    for (size_t i = 0; i < grown.area.size(); ++i)
        if (grown.area[i] > 0) grown.area[i] = (grown.shrunkLength[i] + margin) * (grown.shrunkWidth[i] + margin);
    return grown;
}
