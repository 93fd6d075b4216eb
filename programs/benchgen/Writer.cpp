/*
 * Turns a generated benchmark into the texts of the planner's two input files and writes them as a
 * pair. blocksText writes a count header, then one six-number record per candidate in the column
 * order of the chosen model. timesText writes its own header, then each candidate's per-region
 * counts. writeBenchmark builds both texts, writes them into pending files, and commits blocks
 * before times.
 */
#include "benchgen/Writer.h"

#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

#include "common/AtomicFile.h"

namespace benchgen {
namespace {

// One record: the numbers separated by single spaces.
void writeLine(std::ostream& out, const std::vector<int>& values) {
    // Starting empty keeps a leading space off the first value, so {3, 4} becomes "3 4\n".
    const char* separator = "";
    for (int value : values) {
        out << separator << value;
        separator = " ";
    }
    out << '\n';
}

}  // namespace

std::string blocksText(const Options& options, const Benchmark& benchmark) {
    const bool rows = options.model == Model::Rows;
    std::ostringstream text;
    text << "NUM_CELLS : " << options.cells << '\n';
    // Only the row model gets NUM_ROW, and the checker's reader treats a file without it as 2D.
    if (rows) text << "NUM_ROW : " << options.rows << '\n';
    text << "NUM_CAPACITY : " << options.capacity << '\n';
    for (const Candidate& c : benchmark.candidates) {
        if (rows)
            writeLine(text, {c.length, c.width, c.firstBlank, c.secondBlank, c.cpShots, c.vsbShots});
        else
            writeLine(text, {c.width, c.length, c.firstBlank, c.secondBlank, c.vsbShots, c.cpShots});
    }
    return text.str();
}

std::string timesText(const Options& options, const Benchmark& benchmark) {
    std::ostringstream text;
    text << "NUM_CELLS : " << options.cells << '\n';
    text << "NUM_CP : " << options.regions << '\n';
    for (const std::vector<int>& counts : benchmark.times) writeLine(text, counts);
    return text.str();
}

std::string writeBenchmark(const Options& options, const Benchmark& benchmark) {
    const std::string blocks = options.out + ".blocks";
    const std::string times = options.out + ".times";
    common::PendingFile blocksFile(blocks);
    common::PendingFile timesFile(times);
    // The && chain stops at the first failure, so blocks is committed only after both texts were
    // written.
    if (blocksFile.write(blocksText(options, benchmark)) && timesFile.write(timesText(options, benchmark)) &&
        blocksFile.commit()) {
        if (timesFile.commit()) return {};
        // A new blocks file without its times file would be a mismatched pair.
        std::error_code ignored;
        // This overload reports a failed removal through `ignored` instead of throwing, and the
        // failure message below is returned either way.
        std::filesystem::remove(blocks, ignored);
    }
    return "cannot write " + blocks + " and " + times;
}

}  // namespace benchgen
