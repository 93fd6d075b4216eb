#pragma once

#include <iosfwd>
#include <vector>

#include "model/OverlapTable.h"

class Cell;

// The travelling-salesman problem of one row (node k = the k-th character from
// the left): equal-width characters, so the shortest tour shares most blank.
void WriteTourProblem(std::ostream& out, const std::vector<const Cell*>& row, const OverlapTable& hOverlaps);

// Reads a tour of nodes 1..n as 0-based indices into `order`. False, with
// `order` unspecified, when the first n integers are not a permutation of 1..n.
bool ReadTour(std::istream& in, int n, std::vector<int>& order);
