// The planner's readers of what outside programs leave: the solver's
// solution file and a packer's placement. Input: problem.sol, form feed,
// out.fp (read against a fixed three-character 2D design).
#include <string>

#include "FuzzInput.h"
#include "common/Failure.h"
#include "solver/Solver.h"
#include "solver/WorkingFiles.h"
#include "twod/Design2D.h"
#include "twod/PackerHandoff.h"

namespace {

Benchmark2D smallBenchmark() {
    Benchmark2D b;
    b.side = 100;
    b.blocks = {{40, 40, 5, 5, 10, 1}, {40, 40, 3, 3, 8, 1}, {20, 30, 2, 6, 6, 1}};
    b.times.regions = 2;
    b.times.counts = {{2, 1}, {1, 0}, {3, 3}};
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterScratchDirectory();
    const std::vector<std::string> parts = fuzz::split(data, size, 2);
    fuzz::writeFile(files::kSolution, parts[0]);
    fuzz::writeFile(files::kPlacement, parts[1]);
    (void)readSolutionFile([](const std::string&, double) {});
    try {
        Design2D design(smallBenchmark());
        readPlacement(files::kPlacement, characterBlocks(design.cells()), design.cells(), 100);
    } catch (const common::Failure&) {
        // An unreadable placement is refused with its line.
    }
    return 0;
}
