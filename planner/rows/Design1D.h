#pragma once

#include <string>
#include <vector>

#include "model/Design.h"
#include "rows/Column.h"

// A partial left-to-right order of some of a row's characters (row refinement).
struct PartialRowOrder {
    long long length = 0;
    int lblank = 0;
    int rblank = 0;
    std::vector<int> ordering;
};

// Largest blank first (row refinement enumerates characters in this order).
struct SortByLargerBlank {
    bool operator()(const Cell* a, const Cell* b) const;
};

// Shortest first; of equal length, the larger right blank first.
struct SortByLength {
    bool operator()(const PartialRowOrder& a, const PartialRowOrder& b) const;
};

// The row-based (1D) design: characters of one height in stencil rows.
class Design1D : public Design {
public:
    // Reads "<bench>.blocks" and "<bench>.times" (common::Failure when they
    // cannot be read).
    explicit Design1D(const std::string& bench);
    explicit Design1D(const RowBenchmark& benchmark);
    ~Design1D();

    int getStencilHeight() override;
    void warnTallCharacters() const;
    void solve();

    // Rows: swaps and best fit.
    void BetweenColumnSwap();
    int FindBestFitColumnID(const Cell* c) const;
    // Puts each character of the list that is off the stencil, in list order,
    // into its best-fit row.
    void BestFitInsert(const std::vector<Cell*>& order);

    // Tentative assignment and the pre-steps.
    void initTentativeState();
    bool canInsertCelltoRow(const Cell* c, int r) const;
    void TmpInsertCell(int r, int i);
    int GetMostRemainColumnID() const;
    void PreRemoval();
    void PreSelection();

    // Linear programs and their solutions.
    void WriteSymmLP_Iter(const std::string& fileName) const;
    void WriteSymmILP(const std::string& fileName) const;
    void parseFileSolutionGurobi();
    // Stores the value of a variable "a<i>_<j>"; other names and indices
    // outside the design are ignored.
    void SetLpValue(const std::string& name, double value);

    // Strategy 1.
    void SolveLP_Iter();
    void SuccRounding();
    // Fixes the pairs of the current solution within 90 percent of its best
    // fitting pair; true when a new solver run is wanted.
    bool FixRoundedPairs(int& budget);
    void LocalRefinement();
    void LocalRefinement(int r);
    void Refine(int r, int k);
    void SolutionPruning(int r);
    void InsertCellsToRows();
    void InsertCellsToRow(int r);
    double RepetitionValue(const Cell* c) const;
    void greedyPostInsertion();

    // Strategies 3 and 4, and the working files.
    void initFiles();
    void cleanFiles();
    void DecreasingBestFit();

    // Strategy 5: selection by the relaxation that weighs every region, exact
    // row orders, improvement on the system shots; never worse than greedy.
    void RepetitionWeighted();
    std::vector<int> tallCharacters(const std::vector<Cell*>& byId) const;

    // Strategy 2.
    void SolveILP();
    // Gives every character the row of its largest positive solution value.
    void AssignBySolution();

    std::vector<Column*> columns_;
    int numRows_ = 0;
    std::vector<std::vector<Cell*>> rowCells_;
    std::vector<int> cellRow_;
    std::vector<std::vector<double>> lpValues_;
    std::vector<int> rowMaxBlank_;
    std::vector<int> rowRemain_;
    std::vector<std::vector<PartialRowOrder>> rowOrders_;
    int maxSolutions_ = 20;

private:
    long long stencilLength() const;
};
