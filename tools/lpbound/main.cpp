// lpbound: a lower bound on the system shots of a benchmark that holds for
// every legal stencil, computed in-process: the selection relaxation for a
// row benchmark, the area relaxation for a 2D one.
#include <cstdio>
#include <iostream>
#include <string>

#include "AreaBound.h"
#include "RowBound.h"
#include "common/Failure.h"
#include "model/BenchmarkReader.h"

namespace {

int fail(const std::string& message) { return common::printFailure(std::cout, "ERROR| ", message, 1); }

// Prints the bound of the benchmark; a failure line and its status when
// there is none.
int printBound(const std::string& bench) {
    double bound = 0.0;
    // The form as the planner reads it; a file of neither form goes to the
    // row reader, which names what is missing.
    if (benchmarkForm(bench) != BenchmarkForm::twoD) {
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: lpbound <benchmark prefix>   (row or 2D benchmark)\n");
        return 2;
    }
    try {
        return printBound(argv[1]);
    } catch (const common::Failure& failure) {
        // The planner's readers refuse the benchmark with their own line and status.
        return common::printFailure(std::cout, "", failure);
    }
}
