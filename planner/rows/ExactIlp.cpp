/*
 * Plans the rows with an exact integer program: it writes the program, solves it with Gurobi,
 * reads the solution into tentative rows, assigns each cell to its row, and then places the rows
 * in that order.
 */
#include "rows/RowSteps.h"
#include "solver/Solver.h"
#include "solver/WorkingFiles.h"

void planByExactProgram(Design1D& design) {
    writeExactProgram(files::kExactProgram, design);
    TentativeRows rows = emptyTentativeRows(design);
    SolveByGurobi(files::kExactProgram);
    readSolution(rows);
    assignBySolution(design, rows);
    placeRowsAsTheyStand(design, rows);
}

void assignBySolution(const Design1D& design, TentativeRows& rows) {
    const std::vector<Cell*>& cells = design.cells();
    for (size_t i = 0; i < rows.values.size() && i < cells.size(); ++i) {
        const std::vector<double>& values = rows.values[i];
        int row = -1;
        for (size_t j = 0; j < values.size() && j < rows.members.size(); ++j)
            if (values[j] > 0.0 && (row < 0 || values[j] > values[row])) row = static_cast<int>(j);
        if (row < 0) continue;
        rows.members[row].push_back(cells[i]);
        cells[i]->SetRowID(row);
    }
}
