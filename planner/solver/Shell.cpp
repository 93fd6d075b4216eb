#include "Shell.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

void runShell(const std::string& command) {
    std::cout.flush();
    std::fflush(stdout);
    const int status = std::system(command.c_str());
    static_cast<void>(status);
}
