// bin/stencilcheck's readers and checks. Input: plan file, form feed, blocks
// file, form feed, times file.
#include <string>

#include "FuzzInput.h"
#include "checker/Benchmark.h"
#include "checker/Checker.h"
#include "checker/Plan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterScratchDirectory();
    // Missing parts become empty files.
    const std::vector<std::string> parts = fuzz::split(data, size, 3);
    fuzz::writeFile("plan.txt", parts[0]);
    fuzz::writeFile("b.blocks", parts[1]);
    fuzz::writeFile("b.times", parts[2]);
    Plan plan;
    Benchmark bench;
    std::string error;
    // The benchmark is read only when the plan reads; either refusal ends the run.
    if (!readPlan("plan.txt", plan, error) || !readBenchmark("b", bench, error)) return 0;
    const Violations violations = checkPlan(bench, plan);
    (void)violations.summary();
    // System shots are computed only for a plan that passed every check.
    if (violations.empty()) (void)systemShots(bench, plan);
    return 0;
}
