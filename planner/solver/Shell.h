#pragma once

#include <initializer_list>
#include <string>

// Runs a command through the system shell and waits for it. The planner's
// own output is flushed first so that it keeps its place before the
// command's. The outside programs' exit statuses are not examined: their
// result files are what the planner checks.
void runShell(const std::string& command);

// Removes the files, as the working files of the outside programs are
// cleaned up: one "rm -rf" command with the names in their order.
void removeFiles(std::initializer_list<const char*> names);
