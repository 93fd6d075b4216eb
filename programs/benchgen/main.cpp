// benchgen: writes a random, reproducible benchmark (blocks and times file).
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "benchgen/Generator.h"
#include "benchgen/Options.h"
#include "benchgen/Writer.h"
#include "common/Failure.h"

namespace {

int fail(const std::string& reason, int status) {
    return common::printFailure(std::cerr, "benchgen: error: ", reason, status);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace benchgen;
    const ParsedCommand command = parseCommand(argc, argv);
    // Help or version text wins over any parse error and ends the run with status 0.
    if (!command.help.empty()) {
        std::cout << command.help;
        return 0;
    }
    // Status 2 marks a bad command line, and status 1 marks a failed write.
    if (!command.error.empty()) return fail(command.error + " (see benchgen --help)", 2);

    const Options& options = command.options;
    const Benchmark benchmark = generate(options);
    const std::string reason = writeBenchmark(options, benchmark);
    if (!reason.empty()) return fail(reason, 1);

    // stencilShare returns a fraction that is printed as a percentage with one decimal, so 0.4567
    // shows as 45.7%.
    std::cout << "benchgen: wrote " << options.out << ".blocks and " << options.out << ".times: " << options.cells
              << " candidates, " << options.regions << " region(s); the stencil holds " << std::fixed
              << std::setprecision(1) << 100.0 * stencilShare(options, benchmark) << "% of the candidates' plain "
              << (options.model == Model::Rows ? "length" : "area") << '\n';
    return 0;
}
