#pragma once

#include <string>

// A lower bound on the system shots of a row benchmark that holds for every
// legal stencil with the real left and right blanks: the value of the
// selection relaxation (planner/rows/RowRelaxation.h, where the argument is
// written out) at the dual point of its optimum, solved in-process. False
// when it has no optimum.
bool rowLowerBound(const std::string& bench, double& bound);

// The smallest integer not below t, forgiving the solver's tolerance: shot
// counts are integral, so this is still a lower bound.
long long integralBound(double t);
