#include <algorithm>
#include <string>

#include "common/Failure.h"
#include "model/Progress.h"
#include "rows/Design1D.h"
#include "solver/Solver.h"
#include "solver/WorkingFiles.h"

namespace {
// A pair is fixed while its value is at least this share of the run's best.
constexpr double kRoundingShare = 0.9;
}  // namespace

void Design1D::SolveLP_Iter() {
    initTentativeState();
    PreRemoval();
    PreSelection();
    SuccRounding();
    LocalRefinement();
    InsertCellsToRows();
    greedyPostInsertion();
}

void Design1D::SuccRounding() {
    int budget = candidateCount();
    if (budget <= 0) return;
    Progress progress("successive rounding");
    int run = 0;
    do {
        const long decided = std::count_if(cellRow_.begin(), cellRow_.end(), [](int row) { return row >= 0; });
        progress.update("solver run " + std::to_string(++run) + ", " + std::to_string(decided) + "/" +
                        std::to_string(candidateCount()) + " characters decided");
        WriteSymmLP_Iter(files::kRelaxedProgram);
        SolveByGurobi(files::kRelaxedProgram);
        parseFileSolutionGurobi();
    } while (FixRoundedPairs(budget));
}

bool Design1D::FixRoundedPairs(int& budget) {
    bool first = true;
    double threshold = 0.0;
    while (true) {
        double best = 0.0;
        int bestCell = -1;
        int bestRow = -1;
        for (int i = 0; i < candidateCount(); ++i) {
            if (cellRow_[i] >= 0) continue;
            for (int r = 0; r < numRows_; ++r) {
                if (canInsertCelltoRow(cells()[i], r) && lpValues_[i][r] > best) {
                    best = lpValues_[i][r];
                    bestCell = i;
                    bestRow = r;
                }
            }
        }
        if (first) threshold = kRoundingShare * best;
        if (bestCell < 0) return false;
        if (!first && threshold > best) return budget > 0;
        TmpInsertCell(bestRow, bestCell);
        --budget;
        first = false;
    }
}

void Design1D::parseFileSolutionGurobi() {
    const bool found = readSolutionFile([this](const std::string& name, double value) { SetLpValue(name, value); });
    if (found) return;
    cleanFiles();
    throw common::Failure(noSolutionMessage() + "\nERROR| please install GUROBI solver (https://www.gurobi.com)", 1);
}

void Design1D::SetLpValue(const std::string& name, double value) {
    int i = 0;
    int j = 0;
    if (!parseIndexedName(name, "a", i, j)) return;
    if (i >= static_cast<int>(lpValues_.size()) || j >= static_cast<int>(lpValues_[i].size())) return;
    lpValues_[i][j] = value;
}
