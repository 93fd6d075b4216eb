/*
 * Reads the planner's argument list from left to right into Options or an error. Help and version
 * return at once. -f and -FPrep each take the next word, and a later -f replaces an earlier one.
 */
#include "tilvane/Options.h"

namespace tilvane {

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    bool baseGiven = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (arg == "-h" || arg == "-help" || arg == "--help") {
            parsed.options.help = true;
            return parsed;
        }
        if (arg == "--version") {
            parsed.options.version = true;
            return parsed;
        }
        // Any word that is neither flag ends the parse at once, so a help or version word after it
        // is never seen.
        if (arg != "-f" && arg != "-FPrep") {
            parsed.error = "unknown argument " + arg;
            return parsed;
        }
        if (k + 1 == args.size()) {
            parsed.error = "missing value after " + arg;
            return parsed;
        }
        // The word after -FPrep is consumed and never read.
        const std::string& value = args[++k];
        if (arg == "-f") {
            parsed.options.baseName = value;
            baseGiven = true;
        }
    }
    // A -f whose value is the empty word counts as missing too.
    if (!baseGiven || parsed.options.baseName.empty()) parsed.error = "missing -f <base name>";
    return parsed;
}

std::string usageText(const std::string& programName) {
    return "usage: " + programName +
           " -f BASE [-FPrep REPRESENTATION]\n"
           "Packs the blocks of BASE.blocks with the overlap allowances of BASE.blanks\n"
           "into the stencil of floorsize.input and writes their places to out.fp;\n"
           "blocks left off the stencil are written at the stencil's width and height.\n"
           "  --help     this text\n"
           "  --version  the release\n";
}

}  // namespace tilvane
