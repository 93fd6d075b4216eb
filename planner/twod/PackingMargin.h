#pragma once

#include <vector>

#include "bound/AreaRelaxation.h"

// What a packing takes around its characters beyond their shrunk areas
// (blanks a neighbour does not share, slivers, the strip left at the top),
// as one margin m added to every shrunk extent: the placed characters'
// (length + m) x (width + m) add up to the whole budget. It weighs more on
// small characters, whose edges are long for their area. Zero when the
// placed characters take the budget already; `placed` by character index.
double packingMargin(const AreaProblem& relaxation, const std::vector<bool>& placed);

// The relaxation with every character that takes area grown by the margin
// on each shrunk extent: choosing in it prices characters by what they take
// in a packing.
AreaProblem withPackingMargin(const AreaProblem& relaxation, double margin);
