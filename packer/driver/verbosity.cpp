/*
 * Looks up -h, -help and -verb through Param. A help request prints the -verb usage line and keeps
 * three levels of 1. Otherwise a given -verb text is parsed, and parse appends its numbers to the
 * empty vector.
 */
#include "verbosity.h"

#include <iostream>

#include "db/Fatal.h"
#include "paramproc.h"

using tarselfp::reportFatal;

namespace {
constexpr std::size_t kMinLevels = 3;
constexpr std::size_t kMaxLevels = 100;
constexpr unsigned long long kMaxLevel = 2147483647;
}  // namespace

Verbosity::Verbosity(int argc, const char* const argv[]) {
    const Param help("help", Param::FLAG, argc, argv);
    const Param h("h", Param::FLAG, argc, argv);
    const Param verb("verb", Param::STRING, argc, argv);
    if (h.found() || help.found()) {
        std::cout << " -verb 1_1_1 | silent \n";
        levels = {1, 1, 1};
    } else if (verb.stringGiven()) {
        parse(verb.getString());
    } else {
        levels = {1, 1, 1};
    }
}

void Verbosity::parse(const std::string& text) {
    // Only the exact texts "0" and "silent" mean silence; "00" goes to the number scan, yields one
    // level and stops the run.
    if (text == "0" || text == "silent") {
        levels = {0, 0, 0};
        return;
    }
    // Underscores separate levels like spaces; a character that starts no
    // number is skipped.
    for (std::size_t k = 0; k < text.size();) {
        if (text[k] < '0' || text[k] > '9') {
            ++k;
            continue;
        }
        unsigned long long value = 0;
        for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k)
            if (value <= kMaxLevel) value = value * 10 + static_cast<unsigned>(text[k] - '0');
        if (value > kMaxLevel) reportFatal("Verbosity levels can't be >INT_MAX", "verbosity", __LINE__);
        if (levels.size() == kMaxLevels)
            reportFatal("This ctor can't work with 100+ verbosity levels", "verbosity", __LINE__);
        levels.push_back(static_cast<unsigned>(value));
    }
    // Fewer than three numbers, as in "1_1", end the run.
    if (levels.size() < kMinLevels)
        reportFatal(" Can't ctruct Verbosity: need at least 3 levels\n ", "verbosity", __LINE__);
}
