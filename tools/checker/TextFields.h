#pragma once

#include <string>
#include <vector>

// Splits a line at every run of the given separator characters.
std::vector<std::string> splitFields(const std::string& line, const std::string& separators);

// Converts a whole field to an int; false when it is not a decimal integer
// that fits.
bool parseInt(const std::string& field, int& value);
