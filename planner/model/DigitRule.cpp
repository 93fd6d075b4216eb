/*
 * Reads label numbers and option values by the digit rule: an optional sign, then leading decimal
 * digits, with anything after them ignored. Small helpers move an index past blanks, a sign or
 * digits. leadingInteger adds up digits under a clamp, and realEnd finds the span that is handed
 * to strtod. The whole-value variants first check that the number runs to the end of the text,
 * then call the lenient readers, which skip the leading blanks again.
 */
#include "model/DigitRule.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

size_t skipDigits(const std::string& text, size_t pos) {
    while (pos < text.size() && isDigit(text[pos])) ++pos;
    return pos;
}

size_t skipSign(const std::string& text, size_t pos) {
    return pos < text.size() && (text[pos] == '+' || text[pos] == '-') ? pos + 1 : pos;
}

size_t skipBlanks(const std::string& text) {
    size_t pos = 0;
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    return pos;
}

// The signed integer at `pos`, held within [-limit, limit]; sets `exceeded`
// when the digits go beyond the limit.
long long leadingInteger(const std::string& text, size_t pos, long long limit, bool& exceeded) {
    const bool negative = pos < text.size() && text[pos] == '-';
    const size_t end = skipDigits(text, skipSign(text, pos));
    long long magnitude = 0;
    exceeded = false;
    for (size_t k = skipSign(text, pos); k < end; ++k) {
        magnitude = magnitude * 10 + (text[k] - '0');
        // The check after each digit, against a limit of INT_MAX + 1, keeps the magnitude far from
        // long long overflow however many digits follow.
        if (magnitude > limit) {
            exceeded = true;
            magnitude = limit;
            break;
        }
    }
    return negative ? -magnitude : magnitude;
}
}  // namespace

int labelInteger(const std::string& token) {
    bool exceeded = false;
    // With the limit at INT_MAX + 1, "-2147483648" reads exactly as INT_MIN, while "2147483648"
    // gives INT_MAX + 1 and is then held at INT_MAX.
    const long long value = leadingInteger(token, 0, 1LL + INT_MAX, exceeded);
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

bool optionInteger(const std::string& text, int& value) {
    bool exceeded = false;
    const long long v = leadingInteger(text, skipBlanks(text), 1LL + INT_MAX, exceeded);
    // exceeded rejects longer texts; v > INT_MAX catches "2147483648", which reaches the limit
    // without exceeding it.
    if (exceeded || v > INT_MAX || v < INT_MIN) return false;
    value = static_cast<int>(v);
    return true;
}

namespace {
// The end of the real number at `start` by the digit rule (sign, digits, an
// optional fraction and exponent); `start` when it has no digit.
size_t realEnd(const std::string& text, size_t start) {
    const size_t integerEnd = skipDigits(text, skipSign(text, start));
    size_t end = integerEnd;
    bool digits = integerEnd > skipSign(text, start);
    if (end < text.size() && text[end] == '.') {
        const size_t fractionEnd = skipDigits(text, end + 1);
        digits = digits || fractionEnd > end + 1;
        end = fractionEnd;
    }
    // A sign or a dot without a digit, such as "-", "." or "e5", is not a number. An exponent
    // counts only with digits, so "1e" and "1e+" end after the 1.
    if (!digits) return start;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        const size_t exponentDigits = skipSign(text, end + 1);
        const size_t exponentEnd = skipDigits(text, exponentDigits);
        if (exponentEnd > exponentDigits) end = exponentEnd;
    }
    return end;
}
}  // namespace

bool optionReal(const std::string& text, double& value) {
    const size_t start = skipBlanks(text);
    const size_t end = realEnd(text, start);
    // A text without leading digits reads as 0 and succeeds, by the digit rule.
    if (end == start) {
        value = 0.0;
        return true;
    }
    // Only the checked span goes to strtod, so "3.5x" reads 3.5 and "inf" or hexadecimal text
    // never reaches it.
    const double v = std::strtod(text.substr(start, end - start).c_str(), nullptr);
    // An overflowing exponent such as "1e999" gives an infinity and is rejected; underflow is
    // accepted.
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

bool wholeOptionReal(const std::string& text, double& value) {
    const size_t start = skipBlanks(text);
    const size_t end = realEnd(text, start);
    // end must reach the text's end, so trailing blanks fail as well: "1.5 " is rejected.
    return end > start && end == text.size() && optionReal(text, value);
}

bool wholeOptionInteger(const std::string& text, int& value) {
    const size_t start = skipBlanks(text);
    const size_t end = skipDigits(text, skipSign(text, start));
    // Only a sign and digits may stand here, so "1.0" is rejected for an integer.
    return end > skipSign(text, start) && end == text.size() && optionInteger(text, value);
}

bool optionTruncated(const std::string& text, int& value) {
    double real = 0.0;
    if (!optionReal(text, real)) return false;
    const double truncated = std::trunc(real);
    // The bounds are compared in double before the cast; "-2.7" truncates to -2.
    if (truncated < INT_MIN || truncated > INT_MAX) return false;
    value = static_cast<int>(truncated);
    return true;
}
