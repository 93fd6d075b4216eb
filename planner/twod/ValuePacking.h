#pragma once

#include <vector>

#include "model/Cell.h"
#include "tilvane/Problem.h"

// The pieces the second packer sees for these characters: every character
// that saves shots and fits the stencil on its own, with the given value as
// its profit. A piece's block is the character's index in `cells`, and its
// allowances are its blanks, each at most half its extent.
tilvane::Problem valueProblem(const std::vector<Cell*>& cells, const std::vector<double>& value, int side);

// Which characters a packing puts on the stencil, by index in `cells`.
std::vector<bool> placedCells(const tilvane::Problem& problem, const tilvane::Packing& packing, size_t cells);

// Puts the characters where the packing placed them and takes the others
// off the stencil.
void applyPacking(const std::vector<Cell*>& cells, const tilvane::Problem& problem, const tilvane::Packing& packing);
