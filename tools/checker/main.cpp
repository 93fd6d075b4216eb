// stencilcheck: verifies a stencil plan against its benchmark.
// Exit status 0 legal, 1 illegal, 2 unreadable input or bad usage.
#include <iostream>

#include "Benchmark.h"
#include "Checker.h"
#include "Plan.h"
#include "common/Failure.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: stencilcheck <benchmark prefix> <plan file>\n";
        return 2;
    }
    Plan plan;
    Benchmark bench;
    std::string error;
    // The plan is read before the benchmark, and the || stops at the first reader that fails, so
    // error carries only that reader's message, printed with status 2.
    if (!readPlan(argv[2], plan, error) || !readBenchmark(argv[1], bench, error)) {
        return common::printFailure(std::cout, "error: ", error, 2);
    }
    const Violations violations = checkPlan(bench, plan);
    for (const std::string& v : violations.shown()) std::cout << v << "\n";
    for (const std::string& v : violations.summary()) std::cout << v << "\n";
    // Any violation makes the plan illegal with status 1; system shots are computed only for a
    // legal plan.
    if (!violations.empty()) {
        std::cout << "illegal: " << violations.total() << " violation(s)\n";
        return 1;
    }
    std::cout << "legal: " << plan.entries.size() << " characters, system shots " << systemShots(bench, plan) << "\n";
    return 0;
}
