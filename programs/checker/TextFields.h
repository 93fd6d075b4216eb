#pragma once

#include <string>
#include <vector>

// Splits a line at every run of the given separator characters.
std::vector<std::string> splitFields(const std::string& line, const std::string& separators);

// Converts a whole field to an integer from -hi - 1 to hi; false when it is
// not a decimal integer in that range.
bool parseInteger(const std::string& field, long long hi, long long& value);
