#include "Fatal.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace tarselfp {

void reportFatal(const std::string& message, const char* unit, int line) {
    // Everything printed so far must survive the abort.
    std::cout.flush();
    std::cerr << '\n'
              << message << "  (Fatal error in " << unit << ':' << line << ")\n"
              << "The random seed for this run was " << seedRecord << '\n';
    std::cerr.flush();
    std::fflush(nullptr);
    std::abort();
}

}  // namespace tarselfp
