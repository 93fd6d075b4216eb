#include "RowBound.h"

#include <algorithm>
#include <cmath>

#include "rows/Design1D.h"
#include "solver/Shell.h"
#include "solver/Solver.h"

namespace {
const char* const kProgram = "ILP_iter.lp";
}

bool relaxedRowBound(const std::string& bench, double& t) {
    Design1D design(bench);
    design.initTentativeState();
    design.WriteSymmLP_Iter(kProgram);
    runShell(std::string("./rungrb.csh ") + kProgram + " > /dev/null");
    bool found = false;
    const bool read = readSolutionFile([&](const std::string& name, double value) {
        if (name != "T") return;
        t = value;
        found = true;
    });
    runShell(std::string("rm -rf problem.lp problem.sol gurobi.log ") + kProgram);
    return read && found;
}

long long integralBound(double t) {
    const double tolerance = 1e-6 * std::max(1.0, std::fabs(t));
    return static_cast<long long>(std::ceil(t - tolerance));
}
