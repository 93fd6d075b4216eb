// lpbound: a lower bound on the system shots of a benchmark that holds for
// every legal stencil, computed in-process: the selection relaxation for a
// row benchmark, the area relaxation for a 2D one, and the exact optimum
// where few characters can help.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

#include "bound/ColumnSubsetLp.h"
#include "common/CommandLine.h"
#include "common/Failure.h"
#include "lpbound/AreaBound.h"
#include "lpbound/RowBound.h"
#include "model/BenchmarkReader.h"

namespace {

int fail(const std::string& message) { return common::printFailure(std::cout, "ERROR| ", message, 1); }

// Prints the bound of the benchmark; a failure line and its status when
// there is none.
int printBound(const std::string& bench) {
    ShotBound bound;
    // The form as the planner reads it; a file of neither form goes to the
    // row reader, which names what is missing.
    if (benchmarkForm(bench) != BenchmarkForm::twoD) {
        if (!rowLowerBound(bench, bound)) return fail("the row relaxation has no optimum");
        std::printf("relaxation optimum (rows, real blanks) : %.6f\n", bound.relaxation);
        if (bound.wholeCharacters) std::printf("relaxation with whole characters : %.6f\n", *bound.wholeCharacters);
        if (bound.wholeRows) std::printf("pattern bound (whole rows) : %.6f\n", *bound.wholeRows);
    } else {
        std::string error;
        if (!areaLowerBound(bench, bound, error)) return fail(error);
        std::printf("relaxation optimum (2D area) : %.6f\n", bound.relaxation);
    }
    if (bound.optimum) {
        std::printf("exact optimum (few characters) : %lld\n", *bound.optimum);
    } else if (bound.searchFloor > 0) {
        std::printf("bound of the unfinished exact search : %lld\n", bound.searchFloor);
    }
    // The exact optimum and the search's bound are whole already; only the
    // relaxation needs the tolerance forgiven.
    const double best = std::max({bound.relaxation, bound.wholeCharacters.value_or(bound.relaxation),
                                  bound.wholeRows.value_or(bound.relaxation)});
    const long long relaxed = std::max(integralBound(best), bound.searchFloor);
    std::printf("lower bound on system shots : %lld\n", bound.optimum ? std::max(*bound.optimum, relaxed) : relaxed);
    return 0;
}

}  // namespace

// Declaring the command line throws only on a fault of these lines (CLI11's
// construction errors, which every run shows) or when memory runs out; either
// may end the program.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    CLI::App app(
        "Prints a lower bound on the system shots of a row or 2D benchmark that holds for every legal\n"
        "stencil, from a relaxation solved in-process.",
        "lpbound");
    std::string benchmark;
    // The prefix alone, without --bench, is read too: bench/compare.sh runs
    // the same command lines on older revisions, which take it so.
    app.add_option("--bench,benchmark", benchmark, "path prefix of <prefix>.blocks and <prefix>.times")
        ->type_name("PREFIX")
        ->required();
    common::describeCommandLine(app, "lpbound --bench PREFIX   (row or 2D benchmark)");
    if (const auto status = common::parseCommandLine(app, argc, argv, 2)) return *status;
    try {
        return printBound(benchmark);
    } catch (const common::Failure& failure) {
        // The planner's readers refuse the benchmark with their own line and status.
        return common::printFailure(std::cout, "", failure);
    }
}
