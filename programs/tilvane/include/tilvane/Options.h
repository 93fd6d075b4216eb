#pragma once

#include <string>
#include <vector>

namespace tilvane {

// The command line the planner uses: "-f <base> -FPrep <representation>".
// The representation is accepted for compatibility and does not change the run.
// The planner's fixed form, single-dash words, is read here rather than by an
// option library, which would take "-FPrep" for five short flags.
struct Options {
    std::string baseName;
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line is sound
};

ParsedOptions parseOptions(const std::vector<std::string>& args);

std::string usageText(const std::string& programName);

}  // namespace tilvane
