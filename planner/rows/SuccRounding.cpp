/*
 * Strategy 1 runs the tentative state through the pre-steps, then alternates between writing the
 * relaxed program, solving it with Gurobi, reading each a<i>_<j> value into TentativeRows and
 * fixing the best-valued fitting pairs, until no pair fits or the budget runs out; refinement and
 * placement follow. Every step works on one shared TentativeRows, so the order in
 * planBySuccessiveRounding matters: values must be read before pairs are fixed, and the rows must
 * be complete before they are refined and laid out.
 */
#include <algorithm>
#include <string>

#include "common/Failure.h"
#include "model/Progress.h"
#include "rows/RowSteps.h"
#include "solver/Solver.h"
#include "solver/WorkingFiles.h"

namespace {
// A pair is fixed while its value is at least this share of the run's best.
constexpr double kRoundingShare = 0.9;
}  // namespace

void planBySuccessiveRounding(Design1D& design) {
    TentativeRows rows = emptyTentativeRows(design);
    preRemove(design, rows);
    preSelect(design, rows);
    roundSuccessively(design, rows);
    refineRows(rows);
    placeRowsByValue(design, rows);
    insertOffStencil(design, rows);
}

void roundSuccessively(const Design1D& design, TentativeRows& rows) {
    const int characters = design.candidateCount();
    // The budget counts fixed pairs, one per candidate, so the loop ends after at most that many
    // assignments.
    int budget = characters;
    if (budget <= 0) return;
    Progress progress("successive rounding");
    int run = 0;
    do {
        const long decided = std::count_if(rows.rowOf.begin(), rows.rowOf.end(), [](int row) { return row >= 0; });
        progress.update("solver run " + std::to_string(++run) + ", " + std::to_string(decided) + "/" +
                        std::to_string(characters) + " characters decided");
        writeRelaxedProgram(files::kRelaxedProgram, design, rows);
        SolveByGurobi(files::kRelaxedProgram);
        readSolution(rows);
    } while (fixRoundedPairs(design, rows, budget));
}

bool fixRoundedPairs(const Design1D& design, TentativeRows& rows, int& budget) {
    const std::vector<Cell*>& cells = design.cells();
    bool first = true;
    double threshold = 0.0;
    while (true) {
        double best = 0.0;
        int bestCell = -1;
        int bestRow = -1;
        for (int i = 0; i < design.candidateCount(); ++i) {
            if (rows.rowOf[i] >= 0) continue;
            for (int r = 0; r < design.rowCount(); ++r) {
                // Since best starts at 0, a pair whose value is 0 or below is never fixed.
                if (fitsTentatively(rows, cells[i], r) && rows.values[i][r] > best) {
                    best = rows.values[i][r];
                    bestCell = i;
                    bestRow = r;
                }
            }
        }
        // The threshold comes from the first pass only: with a best of 0.8, later picks in this
        // call need at least 0.72.
        if (first) threshold = kRoundingShare * best;
        if (bestCell < 0) return false;
        // The first pass always fixes a pair when one fits, so each solver run decides at least
        // one character.
        if (!first && threshold > best) return budget > 0;
        assignTentatively(rows, cells[bestCell], bestRow);
        --budget;
        first = false;
    }
}

void readSolution(TentativeRows& rows) {
    const bool found =
        readSolutionFile([&rows](const std::string& name, double value) { storeValue(rows, name, value); });
    if (found) return;
    removeWorkingFiles();
    throw common::Failure(noSolutionMessage() + "\nERROR| please install GUROBI solver (https://www.gurobi.com)", 1);
}

void storeValue(TentativeRows& rows, const std::string& name, double value) {
    int i = 0;
    int j = 0;
    if (!parseIndexedName(name, "a", i, j)) return;
    if (i >= static_cast<int>(rows.values.size()) || j >= static_cast<int>(rows.values[i].size())) return;
    rows.values[i][j] = value;
}
