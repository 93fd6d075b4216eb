#pragma once

#include <vector>

#include "rows/RowPlan.h"

// Fills an empty plan as a whole instead of character by character. A row
// shares blank at level t only as far as its right blanks and left blanks
// that reach t pair up, so rows whose blank mixes lean different ways lose
// sharing that the rows merged into one would have: the step first chooses
// from `order` (most wanted first) what the merged rows hold, keeping
// `reserve` of every row free, then deals it across the rows so that every
// row gets about the same blank mix, balances the row lengths by exchanging
// characters of equal blanks (which moves core length only), and leaves off
// the least wanted characters of a row still too long.
void partitionRows(RowPlan& plan, const std::vector<int>& order, int reserve);
