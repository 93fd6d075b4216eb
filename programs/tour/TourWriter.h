#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tour/Matrix.h"

namespace tour {

// The TSPLIB tour layout: a header (NAME, COMMENT with the length, TYPE,
// DIMENSION), TOUR_SECTION, the 1-based nodes one per line, -1 and EOF.
// Only the node lines and the -1 begin with a digit or a minus sign.
void writeTour(std::ostream& out, const std::string& name, const Tour& tour, Weight length);

// False, with `error`, when the tour may not go to `path`: something other
// than a regular file is there, or one of the inputs is (under any name or
// link), which writing the tour would destroy.
bool checkTourTarget(const std::string& path, const std::vector<std::string>& inputs, std::string& error);

// Writes the tour file under a temporary name beside `path` and renames it,
// so `path` is either complete or untouched. False, with `error`, on failure.
bool saveTour(const std::string& path, const std::string& name, const Tour& tour, Weight length, std::string& error);

}  // namespace tour
