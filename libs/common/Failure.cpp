/*
 * Prints a failure's message after a lead unless it is empty, and returns the exit status for main
 * to return.
 */
#include "common/Failure.h"

#include <ostream>

namespace common {

int printFailure(std::ostream& out, std::string_view lead, std::string_view message, int status) {
    if (!message.empty()) out << lead << message << '\n';
    return status;
}

int printFailure(std::ostream& out, std::string_view lead, const Failure& failure) {
    return printFailure(out, lead, failure.what(), failure.status());
}

}  // namespace common
