#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>

// The run-information block: texts that program units register while the
// program starts and that the main program prints before anything else,
// highest priority first, back to back.
class RunInfo {
public:
    // Built on first use, so units may register from their static initialisers.
    static RunInfo& instance();

    void add(int priority, std::string text);
    void print(std::ostream& out) const;

private:
    RunInfo() = default;

    // Equal priorities keep the order in which they were added.
    std::multimap<int, std::string, std::greater<int>> entries_;
};

// Registers a text while the program starts: a unit defines one at namespace scope.
struct RunInfoEntry {
    RunInfoEntry(int priority, std::string text) { RunInfo::instance().add(priority, std::move(text)); }
};
