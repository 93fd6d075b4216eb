#pragma once

#include <string>

#include "lpbound/ShotBound.h"

class Design1D;

// A lower bound on the system shots of a row benchmark that holds for every
// legal stencil with the real left and right blanks: the value of the
// selection relaxation (planner/bound/RowRelaxation.h, where the argument is
// written out) at the dual point of its optimum, solved in-process, where
// the characters are few the same with every character whole
// (planner/bound/WholeCharacterBound.h) and the pattern bound that keeps
// every row whole (planner/bound/RowPatternBound.h), and the exact optimum
// where few characters can help. False when the relaxation has
// no optimum.
bool rowLowerBound(const std::string& bench, ShotBound& bound);
bool rowLowerBound(const Design1D& design, ShotBound& bound);
