/*
 * Breaks a line into fields at runs of separator characters, so no empty field ever appears, and
 * converts a field to an int only when the whole field is a base-10 integer within int range.
 */
#include "TextFields.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

std::vector<std::string> splitFields(const std::string& line, const std::string& separators) {
    std::vector<std::string> fields;
    size_t pos = line.find_first_not_of(separators);
    while (pos != std::string::npos) {
        const size_t end = line.find_first_of(separators, pos);
        fields.push_back(line.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        // When end is npos, this search also gives npos, so the loop ends after the last field.
        pos = line.find_first_not_of(separators, end);
    }
    return fields;
}

bool parseInt(const std::string& field, int& value) {
    if (field.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(field.c_str(), &end, 10);
    // strtoll sets errno on overflow, and text left after the digits, as in 12x, leaves end short
    // of the terminator.
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}
