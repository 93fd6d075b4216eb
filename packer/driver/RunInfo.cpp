/*
 * Keeps every registered text in one function-local static multimap and writes them out in key
 * order, with nothing between them.
 */
#include "RunInfo.h"

#include <utility>

RunInfo& RunInfo::instance() {
    static RunInfo info;
    return info;
}

void RunInfo::add(int priority, std::string text) { entries_.emplace(priority, std::move(text)); }

void RunInfo::print(std::ostream& out) const {
    for (const auto& entry : entries_) out << entry.second;
}
