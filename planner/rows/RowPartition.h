#pragma once

#include <vector>

#include "rows/RowPlan.h"

// Fills an empty plan as a whole instead of character by character. A row
// shares blank at level t only as far as its right and left blanks that
// reach t pair up, so rows filled one character at a time lose sharing that
// the rows merged into one would have. The step chooses from `order` (most
// wanted first) what the merged rows hold, keeping `reserve` of every row
// free; cuts the shortest order of that choice into one run per row, of
// about equal length, where neighbours share least (a run keeps the merged
// order's sharing but at its two ends); evens out the rows by exchanging
// characters of equal blanks; and leaves off the least wanted characters of
// a row still too long.
void partitionRows(RowPlan& plan, const std::vector<int>& order, int reserve);
