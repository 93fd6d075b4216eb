#pragma once

#include <optional>
#include <vector>

#include "bound/RowSequencing.h"

// Which of a few characters go into which of `rows` identical rows, chosen
// exactly. Shots are counted per region: `base` with none of the pieces on
// the stencil, less the gains of those placed.
struct RowChoiceProblem {
    std::vector<RowPiece> pieces;
    std::vector<std::vector<long long>> gain;  // per piece and region
    std::vector<long long> base;               // per region
    int rows = 0;
    long long capacity = 0;
};

struct RowChoice {
    std::vector<int> rowOf;        // per piece: its row, -1 off the stencil
    std::vector<long long> shots;  // per region
};

// Pieces, at most, that can help (fit a row and save shots) for the exact choice.
constexpr int kExactRowPieces = 14;

// The choice of fewest system shots (the busiest region), then fewest shots
// over all regions; ties go to the first in a fixed order. Every subset of
// the helpful pieces gets its shortest row (exact); the sets that r rows can
// take are built row by row, each step splitting off the row that holds the
// lowest piece, so the work is fixed by the count of helpful pieces (about
// 3^k per row). Nothing when more than `maxPieces` pieces could help.
std::optional<RowChoice> bestRowChoice(const RowChoiceProblem& problem, int maxPieces = kExactRowPieces);

// A window of a plan: a few rows, each keeping its fixed pieces, and free
// pieces that may go into any of them or stay off.
struct RowWindowProblem {
    std::vector<std::vector<RowPiece>> fixed;  // per row
    std::vector<RowPiece> pieces;              // the free ones
    std::vector<std::vector<long long>> gain;  // per free piece and region
    std::vector<long long> base;               // per region, with every free piece off
    long long capacity = 0;
};

// The choice of the free pieces with fewest system shots, then fewest shots
// over all regions (ties to the first in a fixed order): rowOf per free
// piece, -1 off. Takes 2^k shortest-order solves per row and about 3^k steps
// per row for k free pieces; at most kExactRowPieces of them.
RowChoice bestWindowChoice(const RowWindowProblem& problem);
