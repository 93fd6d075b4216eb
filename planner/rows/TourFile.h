#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "model/OverlapTable.h"

class Cell;
class Column;

// The travelling-salesman problem of one row (node k = the k-th character from
// the left): equal-width characters, so the shortest tour shares most blank.
void WriteTourProblem(std::ostream& out, const std::vector<const Cell*>& row, const OverlapTable& hOverlaps);

// The text of the tour filter script that the planner writes: it copies the
// lines of the tour file that begin with a digit or a minus sign (the tour's
// nodes, then -1) into the node file.
std::string tourFilterScript();

// That filter's job done in the planner, line by line as the script does: a
// last line without a line feed is copied without one.
void copyTourNodes(std::istream& tour, std::ostream& nodes);

// Reads a tour of nodes 1..n as 0-based indices into `order`. False, with
// `order` unspecified, when the first n integers are not a permutation of 1..n.
bool ReadTour(std::istream& in, int n, std::vector<int>& order);

// Reorders the row along the tour solver's tour of it. True when the solver
// answered (a tour file was there, usable or not); a row without a tour
// keeps its order, unless no tour was read before in the run
// (`tourReadBefore`): then the solver cannot work at all (common::Failure).
// While the filter script in the directory is the planner's own, the solver
// runs without a shell and its filtering is done here: two processes fewer
// per row, the same files.
bool orderAlongTour(Column& row, const OverlapTable& hOverlaps, bool tourReadBefore);
