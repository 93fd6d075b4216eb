#pragma once

#include <climits>
#include <optional>
#include <string_view>

namespace common {

// The whole word as a decimal integer from lo to hi: an optional minus sign
// and digits, nothing before or after; nothing for anything else.
std::optional<long long> parseInteger(std::string_view word, long long lo = LLONG_MIN, long long hi = LLONG_MAX);

// The same, reading the word as strtol does: white space and a plus sign may
// also lead the number.
std::optional<long long> parseIntegerAsStrtol(std::string_view word, long long lo = LLONG_MIN,
                                              long long hi = LLONG_MAX);

}  // namespace common
