#pragma once

#include <optional>
#include <vector>

#include "rows/RowPlan.h"

// Gives an empty plan the exact best choice (rows/ExactRows.h) when few
// characters can help; false, with the plan untouched, otherwise.
bool planExactly(RowPlan& plan);

// The least system shots of every legal stencil of these characters (any
// order), when few characters can help.
std::optional<long long> exactRowOptimum(const std::vector<Cell*>& cells, int regions, int rows, int capacity);

// Re-chooses two rows at a time (the one row of a one-row stencil) exactly: the characters of least gain in the
// busiest region of both rows and the off-stencil characters of most gain
// there are put back by bestWindowChoice, the other characters of the rows
// staying; a window is kept only when the system shots (then the total)
// fall. Pairs of rows in turn until a round finds nothing or `budget`
// shortest-order solves are spent.
void improveByExactWindows(RowPlan& plan, long long budget);
