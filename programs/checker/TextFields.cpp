/*
 * Splits text lines into fields at runs of separators and reads a field as an integer within a
 * limit the caller gives.
 */
#include "TextFields.h"

#include <optional>

#include "common/Integer.h"

std::vector<std::string> splitFields(const std::string& line, const std::string& separators) {
    std::vector<std::string> fields;
    // An empty or all-separator line gives no fields; "  a,,b " with separators " ," gives "a" and
    // "b".
    size_t pos = line.find_first_not_of(separators);
    while (pos != std::string::npos) {
        const size_t end = line.find_first_of(separators, pos);
        fields.push_back(line.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        pos = line.find_first_not_of(separators, end);
    }
    return fields;
}

bool parseInteger(const std::string& field, long long hi, long long& value) {
    const std::optional<long long> v = common::parseIntegerAsStrtol(field, -hi - 1, hi);
    // On failure, value keeps whatever it held before.
    if (v) value = *v;
    return v.has_value();
}
