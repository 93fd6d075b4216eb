// The tour solver's readers, and the solver on what they accept. Input:
// parameter file, form feed, problem file.
#include <sstream>
#include <string>

#include "FuzzInput.h"
#include "tour/Reader.h"
#include "tour/Solver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> parts = fuzz::split(data, size, 2);
    std::istringstream parameterText(parts[0]);
    std::istringstream problemText(parts[1]);
    tour::Parameters parameters;
    tour::Problem problem;
    std::string error;
    (void)tour::readParameters(parameterText, parameters, error);
    // The heuristic's work grows with the cube of the size: small problems only.
    if (tour::readProblem(problemText, problem, error) && problem.weights.size() <= 64)
        (void)tour::solve(problem.weights);
    return 0;
}
