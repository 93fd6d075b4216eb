#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// Outside programs run in a process group of their own. After this call an
// interrupt, terminate or hangup signal that stops the planner stops the
// outside program running at that moment too, with everything it started,
// instead of leaving it to run on alone.
void stopOutsideProgramsWithPlanner();

// Runs a command through the system shell and waits for it. The planner's
// own output is flushed first so that it keeps its place before the
// command's. The outside programs' exit statuses are not examined: their
// result files are what the planner checks.
void runShell(const std::string& command);

// Runs a program without a shell and waits for it, its standard output
// discarded and its errors on standard error; the program is looked for on
// the PATH unless its name holds a slash. The planner's own output is flushed
// first, as for runShell. Its exit status (128 plus the signal for a program
// ended by one); none when it could not be started or waited for.
std::optional<int> runQuietly(std::vector<std::string> arguments);

// Removes the files, as the working files of the outside programs are
// cleaned up: one "rm -rf" command with the names in their order.
void removeFiles(std::initializer_list<const char*> names);
