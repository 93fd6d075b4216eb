/*
 * Parses whole words as bounded decimal integers with from_chars, which accepts a minus sign but
 * no leading plus or space. The strtol-like variant skips leading space and one plus before a
 * digit, then hands the rest to the strict parse.
 */
#include "common/Integer.h"

#include <cctype>
#include <charconv>

namespace common {

std::optional<long long> parseInteger(std::string_view word, long long lo, long long hi) {
    const char* end = word.data() + word.size();
    long long value = 0;
    const auto [stop, fault] = std::from_chars(word.data(), end, value);
    // Empty, overflowing, partly read or out-of-range words give nothing, so "7 " fails because
    // the trailing space is left unread.
    if (word.empty() || fault != std::errc() || stop != end || value < lo || value > hi) return std::nullopt;
    return value;
}

std::optional<long long> parseIntegerAsStrtol(std::string_view word, long long lo, long long hi) {
    std::size_t start = 0;
    while (start < word.size() && std::isspace(static_cast<unsigned char>(word[start]))) ++start;
    // A plus sign counts only right before a digit ("+-5" is no number).
    const bool plus =
        start + 1 < word.size() && word[start] == '+' && std::isdigit(static_cast<unsigned char>(word[start + 1]));
    return parseInteger(word.substr(plus ? start + 1 : start), lo, hi);
}

}  // namespace common
