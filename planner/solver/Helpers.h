#pragma once

#include <string>

// Where torvel finds its outside programs: in the working directory first,
// then beside its own executable (an installed torvel keeps them there), by
// the same relative name ("rungrb.csh", "bin/LKH"): "./<name>" in the
// working directory, the absolute path otherwise. A program found in neither
// place is a failure (255) that names it and both places.
std::string helperPath(const std::string& relativeName);
// The same as a shell word for a command line (the absolute path quoted).
std::string helperCommand(const std::string& relativeName);

// Whether a program is on the PATH.
bool onPath(const std::string& program);

// Checks that a program is on the PATH (the tour filter's perl); a failure
// (255) naming it otherwise.
void requireOnPath(const std::string& program);

// The directory of the running executable, empty when it cannot be told.
std::string executableDirectory();
