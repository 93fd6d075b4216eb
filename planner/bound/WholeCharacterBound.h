#pragma once

#include <optional>

#include "bound/RowRelaxation.h"

// Work limit of the whole-character bound: a count, so that every machine
// gives the same bound.
struct WholeCharacterLimits {
    int nodes = 2000;  // branch-and-bound nodes of Cbc
};

// The selection relaxation (RowRelaxation.h) with every character whole
// (x in {0, 1}), solved by Cbc in-process; returns its best bound, the
// least T of the branches still open when the search ends or its node count
// runs out, in shots. Every legal stencil is a 0/1 point of the relaxation,
// so the bound holds for each of them. Without cuts, the branches' T are
// Clp's optima of the branches, in shots, within its tolerances (about 1e-7
// of a shot per row), far below the whole shot that integralBound may round
// up. Nothing when Cbc has no bound to give.
std::optional<double> wholeCharacterBound(const RowSelectionProblem& problem, const WholeCharacterLimits& limits);
