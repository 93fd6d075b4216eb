#include "rows/Design1D.h"
#include "solver/Solver.h"
#include "solver/WorkingFiles.h"

void Design1D::SolveILP() {
    WriteSymmILP(files::kExactProgram);
    initTentativeState();
    SolveByGurobi(files::kExactProgram);
    parseFileSolutionGurobi();
    AssignBySolution();
    InsertCellsToRows();
}

void Design1D::AssignBySolution() {
    for (size_t i = 0; i < lpValues_.size() && i < cells().size(); ++i) {
        int row = -1;
        for (size_t j = 0; j < lpValues_[i].size() && j < rowCells_.size(); ++j)
            if (lpValues_[i][j] > 0.0 && (row < 0 || lpValues_[i][j] > lpValues_[i][row])) row = static_cast<int>(j);
        if (row < 0) continue;
        rowCells_[row].push_back(cells()[i]);
        cells()[i]->SetRowID(row);
    }
}
