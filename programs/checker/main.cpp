// stencilcheck: verifies a stencil plan against its benchmark.
// Exit status 0 legal, 1 illegal, 2 unreadable input or bad usage.
#include <iostream>

#include "checker/Benchmark.h"
#include "checker/Checker.h"
#include "checker/Plan.h"
#include "common/CommandLine.h"
#include "common/Failure.h"

// Declaring the command line throws only on a fault of these lines (CLI11's
// construction errors, which every run shows) or when memory runs out; either
// may end the program.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    CLI::App app(
        "Checks that a stencil plan is legal for its benchmark and that its shot counts are right.\n"
        "Exit status 0 legal, 1 illegal, 2 unreadable input or bad command line.",
        "stencilcheck");
    std::string benchmark;
    std::string planFile;
    // The two names alone, without --bench and --plan, are read too:
    // bench/compare.sh runs the same command lines on older revisions, which
    // take them so.
    app.add_option("--bench,benchmark", benchmark, "path prefix of <prefix>.blocks and <prefix>.times")
        ->type_name("PREFIX")
        ->required();
    app.add_option("--plan,plan", planFile, "plan file written by torvel -plan")->type_name("FILE")->required();
    common::describeCommandLine(app, "stencilcheck --bench PREFIX --plan FILE");
    if (const auto status = common::parseCommandLine(app, argc, argv, 2)) return *status;

    Plan plan;
    Benchmark bench;
    std::string error;
    if (!readPlan(planFile, plan, error) || !readBenchmark(benchmark, bench, error)) {
        return common::printFailure(std::cout, "error: ", error, 2);
    }
    const Violations violations = checkPlan(bench, plan);
    for (const std::string& v : violations.shown()) std::cout << v << "\n";
    for (const std::string& v : violations.summary()) std::cout << v << "\n";
    if (!violations.empty()) {
        std::cout << "illegal: " << violations.total() << " violation(s)\n";
        return 1;
    }
    std::cout << "legal: " << plan.entries.size() << " characters, system shots " << systemShots(bench, plan) << "\n";
    return 0;
}
