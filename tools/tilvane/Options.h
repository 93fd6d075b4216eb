#pragma once

#include <string>
#include <vector>

namespace tilvane {

// The command line the planner uses: "-f <base> -FPrep <representation>".
// The representation is accepted for compatibility and does not change the run.
struct Options {
    std::string baseName;
    bool help = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line is sound
};

ParsedOptions parseOptions(const std::vector<std::string>& args);

std::string usageText(const std::string& programName);

}  // namespace tilvane
