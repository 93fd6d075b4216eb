#pragma once

#include <functional>
#include <string>

// Name of the solution file the solver script leaves in the working directory.
extern const char* const kSolutionFile;

// Reads the solver's solution file: the first line is skipped, then every
// line holding a variable name and a value is passed to `visit`; lines that
// do not hold both are skipped. When the file cannot be opened or read, is
// empty, starts with a variable instead of the objective line, or names no
// variable, prints "ERROR| can NOT open "problem.sol"" and returns false.
bool readSolutionFile(const std::function<void(const std::string& name, double value)>& visit);

// Parses "<prefix><i>" (for example "a_3") or "<prefix><i>_<j>" (for
// example "a3_0") into its non-negative indices; false for any other name.
bool parseIndexedName(const std::string& name, const std::string& prefix, int& i);
bool parseIndexedName(const std::string& name, const std::string& prefix, int& i, int& j);
