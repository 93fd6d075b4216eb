#pragma once

#include <functional>
#include <string>

// Runs the outside MILP solver script on an LP file; it leaves the solution
// file. A solution file of an earlier run is removed first.
void SolveByGurobi(const std::string& lpFile);

// The message of a run whose solver left no usable solution file.
std::string noSolutionMessage();

// Reads the solver's solution file: the first line is skipped, then every
// line holding a variable name and a value is passed to `visit`; lines that
// do not hold both are skipped. False when the file cannot be opened or read,
// is empty, starts with a variable instead of the objective line, or names no
// variable.
bool readSolutionFile(const std::function<void(const std::string& name, double value)>& visit);

// Parses "<prefix><i>" (for example "a_3") or "<prefix><i>_<j>" (for
// example "a3_0") into its non-negative indices; false for any other name.
bool parseIndexedName(const std::string& name, const std::string& prefix, int& i);
bool parseIndexedName(const std::string& name, const std::string& prefix, int& i, int& j);
