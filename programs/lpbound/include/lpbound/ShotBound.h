#pragma once

#include <optional>

// A lower bound on the system shots: the relaxation's optimum, for rows the
// relaxation with whole characters and the one with whole rows where they are
// cheap, and, where few characters can help, the exact optimum, which is the
// tightest bound there is, or for 2D what the exact search showed where it
// did not finish.
struct ShotBound {
    double relaxation = 0;
    std::optional<double> wholeCharacters;
    std::optional<double> wholeRows;
    std::optional<long long> optimum;
    long long searchFloor = 0;
};
