#pragma once

#include "bound/RowRelaxation.h"

// Work limits of the pattern bound, counts rather than time so that every
// machine gives the same bound. Its pricing keeps three tables of
// characters by twice the row's length.
struct RowPatternLimits {
    int rounds = 200;                  // master solves
    long long nodes = 400000;          // search nodes of all pricings together
    long long quickNodes = 20000;      // per pricing while it finds sets to join
    long long nodesPerRound = 200000;  // per pricing that has to prove there are none
};

struct RowPatternBound {
    double bound = 0;      // on the busiest region's shots of every stencil
    bool optimal = false;  // within a fifth of a shot of the configuration program's optimum
};

// A lower bound that knows every row is whole: column generation over the
// sets of characters that one row holds in its shortest order (patterns).
// The master is the configuration program: minimise T with every region's
// shots at most T, at most `rows` patterns, each character in at most one.
//
// Why the bound holds at any stop: take any y >= 0 summing to 1 (the
// master's region duals, normalised) and any pi >= 0 (its character duals),
// and w_i = sum_r y_r gain_ir. A legal stencil puts disjoint sets S_1..S_rows
// (some empty) in its rows, each within the room in its shortest order, so
//   busiest >= sum_r y_r shots_r = sum_r y_r base_r - sum_k sum_{i in S_k} w_i
//           =  sum_r y_r base_r - sum_{i on} pi_i - sum_k sum_{i in S_k} (w_i - pi_i)
//           >= sum_r y_r base_r - sum_i pi_i - rows * P,
// P any number at least the value sum (w_i - pi_i) of every set one row
// holds (P >= 0: the empty set). The pricing finds P by a search over sets
// that checks every set by the exact shortest order (RowSequencer); a row
// only grows when a character joins it (a blank never exceeds its length),
// so a set that does not fit ends its branch. A branch is bounded by 0/1
// knapsacks of the characters left: a row is at least sum(length - lblank),
// sum(length - rblank) and sum(length - (lblank + rblank) / 2) long plus its
// smallest blank (every step of its cycle, the empty character's included,
// costs the larger of the two blanks that meet, at least either and their
// mean, and every blank meets one step; the steps at the ends cost a blank
// more). Branches bounded by at most the count row's dual and a fifth of a
// shot are left, and so is every branch once the node count runs out: P is
// the largest of the best set, that threshold and the bounds of the branches
// left. The master's duals are only a guess of y and pi: no solver
// tolerance can lift the bound. When
// the search is exact and finds no set worth more than the duals of the
// count row, the bound is the configuration program's optimum, at least the
// merged selection relaxation (RowRelaxation.h), whose rows it splits.
RowPatternBound rowPatternBound(const RowSelectionProblem& problem, const RowPatternLimits& limits);
