#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace common {

// A run that cannot go on. It travels up to the program's main, which alone
// prints `what()` (the exact text, possibly empty) and exits with `status()`.
class Failure : public std::runtime_error {
public:
    Failure(std::string message, int status) : std::runtime_error(std::move(message)), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

}  // namespace common
