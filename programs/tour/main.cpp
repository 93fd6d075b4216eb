// Tour solver started by the planner as "./bin/LKH pr.par": reads the
// parameter file and the problem it names, writes the shortest tour it finds.
#include <cstdio>
#include <iostream>

#include "TourWriter.h"
#include "common/CommandLine.h"
#include "common/Failure.h"
#include "tour/Reader.h"
#include "tour/Solver.h"

namespace {

int fail(const std::string& message) { return common::printFailure(std::cerr, "LKH: ", message, 1); }

}  // namespace

// Declaring the command line throws only on a fault of these lines (CLI11's
// construction errors, which every run shows) or when memory runs out; either
// may end the program.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    CLI::App app(
        "Writes the shortest tour it finds through a TSPLIB ATSP/TSP explicit full matrix: PROBLEM_FILE\n"
        "and TOUR_FILE are named in the parameter file (KEY = value lines).",
        "LKH");
    std::string parameterFile;
    app.add_option("PARAMETER_FILE", parameterFile, "the parameter file")->required();
    common::describeCommandLine(app, "LKH PARAMETER_FILE");
    if (const auto status = common::parseCommandLine(app, argc, argv, 2)) return *status;

    std::string error;
    tour::Parameters parameters;
    if (!tour::loadParameters(parameterFile, parameters, error)) return fail(error);
    if (!tour::checkTourTarget(parameters.tourFile, {parameterFile, parameters.problemFile}, error)) return fail(error);
    // A failed run must not leave the tour of an earlier one behind.
    std::remove(parameters.tourFile.c_str());
    tour::Problem problem;
    if (!tour::loadProblem(parameters.problemFile, problem, error)) return fail(error);

    const tour::Tour best = tour::solve(problem.weights);
    const tour::Weight length = tour::tourLength(problem.weights, best);
    if (!tour::saveTour(parameters.tourFile, problem.name, best, length, error)) return fail(error);
    std::cout << "Tour length = " << length
              << (problem.weights.size() <= tour::kExactLimit ? " (optimal)" : " (heuristic)") << "\n";
    return 0;
}
