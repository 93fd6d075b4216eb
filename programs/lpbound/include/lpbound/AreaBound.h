#pragma once

#include <string>

#include "lpbound/ShotBound.h"

class Design2D;

// A lower bound on the system shots of a 2D benchmark that holds for every
// legal stencil: the optimum T of a relaxation in which every character,
// shrunk by half its blank on every side, takes its area from the stencil's,
// and the exact optimum where few characters can help. Solved in-process.
// The benchmark is read as the planner reads it (a bad one ends the process
// with the planner's message); false with a one-line reason in `error` when
// the relaxation has no optimum.
bool areaLowerBound(const std::string& bench, ShotBound& bound, std::string& error);
bool areaLowerBound(const Design2D& design, ShotBound& bound, std::string& error);
