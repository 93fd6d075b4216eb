#pragma once

#include <string>

// The optimum T of the relaxed row program over all characters of a row
// benchmark (symmetric-blank capacity model, nothing fixed), solved once with
// ./rungrb.csh in the current directory. False when the solver left no
// solution or no value of T; the working files are removed either way.
bool relaxedRowBound(const std::string& bench, double& t);

// The smallest integer not below t, forgiving the solver's tolerance: shot
// counts are integral, so this is still a lower bound.
long long integralBound(double t);
