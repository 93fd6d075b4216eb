#pragma once

#include <string>

// Coefficients, bounds and right-hand sides of the LP files are integers and
// are written in full: a six-digit float format would turn 1234567 into
// 1.23457e+06 and change the program. Below one million both texts agree.
inline std::string lpInteger(long long value) { return std::to_string(value); }
