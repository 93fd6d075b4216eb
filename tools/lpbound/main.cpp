// lpbound: a lower bound on the system shots of a benchmark that holds for
// every legal stencil, computed in-process: the selection relaxation for a
// row benchmark, the area relaxation for a 2D one.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "AreaBound.h"
#include "RowBound.h"
#include "common/CommandLine.h"
#include "common/Failure.h"

namespace {

// A row benchmark's blocks file names NUM_ROW on its second line.
bool isRowBenchmark(const std::string& bench) {
    std::ifstream in(bench + ".blocks");
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    return line.find("NUM_ROW") != std::string::npos;
}

int fail(const std::string& message) { return common::printFailure(std::cout, "ERROR| ", message, 1); }

// Prints the bound of the benchmark; a failure line and its status when
// there is none.
int printBound(const std::string& bench) {
    double bound = 0.0;
    if (!std::ifstream(bench + ".blocks") || isRowBenchmark(bench)) {
        if (!rowLowerBound(bench, bound)) return fail("the row relaxation has no optimum");
        std::printf("relaxation optimum (rows, real blanks) : %.6f\n", bound);
    } else {
        std::string error;
        if (!areaLowerBound(bench, bound, error)) return fail(error);
        std::printf("relaxation optimum (2D area) : %.6f\n", bound);
    }
    std::printf("lower bound on system shots : %lld\n", integralBound(bound));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app(
        "Prints a lower bound on the system shots of a row or 2D benchmark that holds for every legal\n"
        "stencil, from a relaxation solved in-process.",
        "lpbound");
    std::string benchmark;
    app.add_option("benchmark", benchmark, "path prefix of <prefix>.blocks and <prefix>.times")->required();
    common::describeCommandLine(app, "lpbound <benchmark prefix>   (row or 2D benchmark)");
    if (const auto status = common::parseCommandLine(app, argc, argv, 2)) return *status;
    try {
        return printBound(benchmark);
    } catch (const common::Failure& failure) {
        // The planner's readers refuse the benchmark with their own line and status.
        return common::printFailure(std::cout, "", failure);
    }
}
