#pragma once

#include <string>

// A lower bound on the system shots of a 2D benchmark that holds for every
// legal stencil: the optimum T of a relaxation in which every character,
// shrunk by half its blank on every side, takes its area from the stencil's.
// Solved in-process. The benchmark is read as the planner reads it (a bad
// one ends the process with the planner's message); false with a one-line
// reason in `error` when the relaxation has no optimum.
bool areaLowerBound(const std::string& bench, double& bound, std::string& error);
