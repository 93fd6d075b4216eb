#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

namespace common {

// A run that cannot go on. It travels up to the program's main, which alone
// prints `what()` (the exact text, possibly empty) and exits with `status()`.
class Failure : public std::runtime_error {
public:
    Failure(const std::string& message, int status) : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

// Prints the one line "<lead><message>" on `out` and returns `status`, so
// that a main can `return printFailure(...)`. An empty message prints nothing:
// its reason was printed before.
int printFailure(std::ostream& out, std::string_view lead, std::string_view message, int status);
int printFailure(std::ostream& out, std::string_view lead, const Failure& failure);

}  // namespace common
