#include "bound/WholeCharacterBound.h"

#include <iterator>
#include <string>
#include <vector>

#include <coin/CbcModel.hpp>
#include <coin/CoinPackedMatrix.hpp>
#include <coin/OsiClpSolverInterface.hpp>

namespace {

OsiClpSolverInterface solverOf(const ColumnLp& lp, int characters) {
    std::vector<int> lengths(static_cast<std::size_t>(lp.columns()));
    for (int j = 0; j < lp.columns(); ++j) lengths[j] = lp.starts[j + 1] - lp.starts[j];
    const CoinPackedMatrix matrix(true, lp.rows(), lp.columns(), static_cast<CoinBigIndex>(lp.value.size()),
                                  lp.value.data(), lp.index.data(), lp.starts.data(), lengths.data());
    OsiClpSolverInterface solver;
    solver.messageHandler()->setLogLevel(0);
    solver.loadProblem(matrix, lp.lower.data(), lp.upper.data(), lp.objective.data(), lp.rowLower.data(),
                       lp.rowUpper.data());
    for (int i = 0; i < characters; ++i) solver.setInteger(i);
    return solver;
}

}  // namespace

std::optional<double> wholeCharacterBound(const RowSelectionProblem& problem, const WholeCharacterLimits& limits) {
    // In whole shots: divided by the busiest region's shots, gains of a few
    // shots become coefficients near Cbc's tolerances, and its search then
    // claimed bounds above the optimum.
    const ColumnLp lp = selectionProgram(problem, 1.0);
    OsiClpSolverInterface solver = solverOf(lp, static_cast<int>(problem.pieces.size()));
    CbcModel model(solver);
    CbcMain0(model);
    // One thread and a node count: the same search, and bound, on every run.
    // No cuts: every bound of a branch is then an optimum of Clp.
    const std::string nodes = std::to_string(limits.nodes);
    const char* arguments[] = {"lpbound",     "-log",  "0",   "-threads", "0",    "-maxNodes",
                               nodes.c_str(), "-cuts", "off", "-solve",   "-quit"};
    CbcMain1(static_cast<int>(std::size(arguments)), arguments, model);
    const double best = model.getBestPossibleObjValue();
    if (!(best > -1e30 && best < 1e30)) return std::nullopt;
    return best;
}
