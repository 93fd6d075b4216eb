#include "solver/Shell.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

void runShell(const std::string& command) {
    std::cout.flush();
    std::fflush(stdout);
    const int status = std::system(command.c_str());
    static_cast<void>(status);
}

void removeFiles(std::initializer_list<const char*> names) {
    std::string command = "rm -rf";
    for (const char* name : names) command += std::string(" ") + name;
    runShell(command);
}
