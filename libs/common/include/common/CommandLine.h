#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

namespace common {

// A tool's command line read by CLI11 under the tools' conventions: the help
// opens with "usage: <synopsis>", "--version" prints the release line.
void describeCommandLine(CLI::App& app, const std::string& synopsis);

// Reads the command line. Nothing when the run goes on; otherwise the status
// to exit with: 0 after "--help" or "--version" (printed on standard output),
// `usageStatus` after a bad command line, told on standard error in one line:
// "<name>: error: <reason> (see <name> --help)", as every tool of ours tells it.
std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv, int usageStatus);

}  // namespace common
