#pragma once

#include <string>

namespace tarselfp {

// The seed that fatal reports show. The -s option seeds the C library
// generators directly, so this record never changes.
constexpr unsigned seedRecord = 4294967295u;

// Reports a condition that must never happen on the error stream and ends the
// process abnormally, without unwinding and without writing further files.
[[noreturn]] void reportFatal(const std::string& message, const char* unit, int line);

}  // namespace tarselfp
