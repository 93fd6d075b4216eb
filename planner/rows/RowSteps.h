#pragma once

#include <string>
#include <vector>

#include "rows/Design1D.h"

// The steps of the row strategies 1 to 5, each in the source file of its step.

// The tentative assignment of the successive rounding and the exact program,
// before any row is laid out: the row given to each character, each row's
// characters, free length and largest blank under the symmetric-blank model,
// and the solver's value of each character in each row.
struct TentativeRows {
    // Per character id: -1 undecided, a row, or the row count when removed.
    std::vector<int> rowOf;
    std::vector<std::vector<double>> values;  // [character id][row]
    std::vector<int> largestBlank;            // per row
    std::vector<int> freeLength;              // per row
    std::vector<std::vector<Cell*>> members;  // per row, in the order given
};

// Tentative.cpp: the tentative state and the pre-steps.
TentativeRows emptyTentativeRows(const Design1D& design);
// Whether c still fits into row r under the symmetric-blank model.
bool fitsTentatively(const TentativeRows& rows, const Cell* c, int r);
// Gives c row r (the character is on the stencil from now on).
void assignTentatively(TentativeRows& rows, Cell* c, int r);
// The row of most free length; the lowest of equal ones (0 without rows).
int roomiestRow(const TentativeRows& rows);
// Removes the share of the characters beyond the stencil length of least
// profit per unit length (their row becomes the row count).
void preRemove(const Design1D& design, TentativeRows& rows);
// Assigns the share of the characters within the stencil length of least
// profit per unit length, each to the roomiest row.
void preSelect(const Design1D& design, TentativeRows& rows);

// LpWriters.cpp: the programs of the symmetric-blank model. The relaxed one
// chooses among the undecided characters (strategy 1), the exact one among
// all characters (strategy 2).
void writeRelaxedProgram(const std::string& fileName, const Design1D& design, const TentativeRows& tentative);
void writeExactProgram(const std::string& fileName, const Design1D& design);

// SuccRounding.cpp: strategy 1.
void planBySuccessiveRounding(Design1D& design);
// Solves the relaxed program and fixes its best pairs until every
// character is decided or no pair fits.
void roundSuccessively(const Design1D& design, TentativeRows& rows);
// Fixes the pairs of the current solution within 90 percent of its best
// fitting pair; true when a new solver run is wanted.
bool fixRoundedPairs(const Design1D& design, TentativeRows& rows, int& budget);
// Reads the solver's solution file into the values (common::Failure without one).
void readSolution(TentativeRows& rows);
// Stores the value of a variable "a<i>_<j>"; other names and indices outside
// the design are ignored.
void storeValue(TentativeRows& rows, const std::string& name, double value);

// Refinement.cpp: the order within each row and the placement of the rows.
// A partial left-to-right order of some of a row's characters.
struct PartialRowOrder {
    long long length = 0;
    int lblank = 0;
    int rblank = 0;
    std::vector<int> ordering;
};
// Largest blank first (the refinement enumerates characters in this order).
struct SortByLargerBlank {
    bool operator()(const Cell* a, const Cell* b) const;
};
// Shortest first; of equal length, the larger right blank first.
struct SortByLength {
    bool operator()(const PartialRowOrder& a, const PartialRowOrder& b) const;
};
// Partial orders kept for a row between two characters.
constexpr int kMaxPartialOrders = 20;
// Every partial order of the row kept after pruning, each character in turn
// at either end of every order so far (none for an empty row).
std::vector<PartialRowOrder> partialOrders(const std::vector<Cell*>& row);
// Drops the orders that another one dominates once there are more than
// `maxOrders`, and keeps the `maxOrders` shortest.
void pruneOrders(std::vector<PartialRowOrder>& orders, int maxOrders = kMaxPartialOrders);
// Puts the row's characters in the order of its shortest partial order
// (largest blank first before) and returns the orders.
std::vector<PartialRowOrder> refineRow(std::vector<Cell*>& row);
void refineRows(TentativeRows& rows);
// Profit times repetitions, each region weighted by its share of the
// busiest region's shots with an empty stencil.
double repetitionValue(const Design& design, const Cell* c);
// Lays the tentative rows out: the rounding's keep their characters of most
// value, the exact program's are placed as they stand.
void placeRowsByValue(Design1D& design, const TentativeRows& rows);
void placeRowsAsTheyStand(Design1D& design, const TentativeRows& rows);
// Offers every character off the stencil to its best-fit row: first those
// that the tentative rows held, by decreasing value, then the others by
// profit per unit length.
void insertOffStencil(Design1D& design, const TentativeRows& rows);

// BestFit.cpp: strategies 3 and 4.
void planByBestFit(Design1D& design);
// The row left fullest by c among those with room for it; -1 for none.
int bestFitRow(const Design1D& design, const Cell* c);
// Puts each character of the list that is off the stencil, in list order,
// into its best-fit row.
void bestFitInsert(Design1D& design, const std::vector<Cell*>& order);
// Exchanges characters between rows while an exchange shares more blank.
void swapBetweenRows(Design1D& design);

// ExactIlp.cpp: strategy 2.
void planByExactProgram(Design1D& design);
// Gives every character the row of its largest positive solution value.
void assignBySolution(const Design1D& design, TentativeRows& rows);

// Strategy5.cpp: selection by the relaxation that weighs every region, exact
// row orders, improvement on the system shots; never worse than greedy.
void planByRegionWeights(Design1D& design);

// Strategies.cpp: removes the working files of the outside programs.
void removeWorkingFiles();
