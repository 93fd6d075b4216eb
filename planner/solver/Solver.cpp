#include "solver/Solver.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "solver/Helpers.h"
#include "solver/Shell.h"
#include "solver/WorkingFiles.h"

std::string noSolutionMessage() { return std::string("ERROR| can NOT open \"") + files::kSolution + "\""; }

void SolveByGurobi(const std::string& lpFile) {
    const std::string solver = helperCommand(files::kSolverScript);
    // A solution left by an earlier run must not pass for this one's.
    std::remove(files::kSolution);
    runShell(solver + " " + lpFile + " | grep ^yb ");
}

namespace {
// A line holding a variable name and its value.
bool readVariable(const std::string& line, std::string& name, double& value) {
    std::istringstream fields(line);
    return static_cast<bool>(fields >> name >> value);
}
}  // namespace

bool readSolutionFile(const std::function<void(const std::string& name, double value)>& visit) {
    std::ifstream in(files::kSolution);
    std::string line;
    std::string name;
    double value = 0.0;
    // The first line is the objective line; a file that starts with a
    // variable, or has no line at all, is no solution.
    const bool objective = std::getline(in, line) && !readVariable(line, name, value);
    bool variables = false;
    while (objective && std::getline(in, line)) {
        if (!readVariable(line, name, value)) continue;
        visit(name, value);
        variables = true;
    }
    return objective && variables;
}

namespace {
// Reads a run of decimal digits at `pos` into `value`; false when there is
// none or it does not fit an int.
bool readIndex(const std::string& text, size_t& pos, int& value) {
    const size_t start = pos;
    long long v = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        v = v * 10 + (text[pos] - '0');
        if (v > 2147483647LL) return false;
        ++pos;
    }
    value = static_cast<int>(v);
    return pos > start;
}
}  // namespace

bool parseIndexedName(const std::string& name, const std::string& prefix, int& i) {
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    size_t pos = prefix.size();
    return readIndex(name, pos, i) && pos == name.size();
}

bool parseIndexedName(const std::string& name, const std::string& prefix, int& i, int& j) {
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    size_t pos = prefix.size();
    if (!readIndex(name, pos, i) || pos >= name.size() || name[pos] != '_') return false;
    ++pos;
    return readIndex(name, pos, j) && pos == name.size();
}
