#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/Cell.h"
#include "model/OverlapTable.h"

// Strategy 2: the whole 2D problem as one integer program for the MILP solver.

// The program's items: the characters that fit a stencil of this side at
// all, in list order (item i is the i-th of them).
std::vector<Cell*> floorplanItems(const std::vector<Cell*>& cells, int side);

// Writes the program over these items: a_i puts item i on the stencil at
// (x_i, y_i); items i < j keep apart unless they share blanks (the overlap
// tables, read by character id).
void writeFloorplanProgram(const std::vector<Cell*>& items, const OverlapTable& hOverlaps,
                           const OverlapTable& vOverlaps, int side, const std::string& fileName);

// The solver's values of the items' variables; 0 for those its solution
// does not name.
struct ItemValues {
    explicit ItemValues(size_t items) : chosen(items, 0.0), x(items, 0.0), y(items, 0.0) {}

    // Keeps the value of a_i, x_i or y_i; any other name, or an index of no
    // item, is ignored.
    void take(const std::string& name, double value);

    std::vector<double> chosen;  // a_i
    std::vector<double> x;
    std::vector<double> y;
};

// Reads the values from the solver's solution file (common::Failure when it
// left none).
ItemValues readItemValues(size_t items);

// Writes the program, runs the solver and puts on the stencil the chosen
// items that form a legal stencil at the solver's positions.
void planFloorplanProgram(const std::vector<Cell*>& cells, const OverlapTable& hOverlaps, const OverlapTable& vOverlaps,
                          int side);
