#pragma once

#include <vector>

#include "bound/AreaRelaxation.h"
#include "model/Cell.h"

// Two characters i and j stand legally only apart along x or along y. Apart
// along x (i on the left) means x_j >= x_i + length_i - min(hblank_i,
// hblank_j), and both inside the stencil means x_i >= 0 and x_j + length_j
// <= side, so length_i + length_j - min(hblank_i, hblank_j) <= side; along
// y the same with widths and vertical blanks. A pair that fails both can
// never stand together. The characters are grouped greedily (largest area
// first) into sets of pairwise such conflicts, and each set of two or more
// gives the cut sum x_i <= 1 that every stencil meets.
std::vector<AreaCut> conflictCuts(const std::vector<Cell*>& cells, int side);

// Every kind of cut above and in AreaRelaxation.h, for the relaxation of
// choosing among these characters (`problem`, of areaProblemOf) for a
// stencil of this side.
std::vector<AreaCut> everyAreaCut(const std::vector<Cell*>& cells, const AreaProblem& problem, int side);
