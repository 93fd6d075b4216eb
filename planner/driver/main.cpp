#include <iostream>

#include "common/Failure.h"
#include "common/Version.h"
#include "driver/Torvel.h"
#include "solver/Shell.h"

// The one place where torvel ends early: a common::Failure from anywhere in
// the planner is printed here, on standard output, and gives the exit status
// (the statuses and their messages are listed in the README).
int main(int argc, char** argv) {
    if (argc == 2 && isVersionRequest(argv[1])) {
        std::cout << common::versionLine("torvel") << "\n";
        return 0;
    }
    stopOutsideProgramsWithPlanner();
    printWelcome();
    TORVEL torvel;
    try {
        if (!torvel.parseCommands(argc, argv)) {
            printUsage();
            return 0;
        }
    } catch (const common::Failure& failure) {
        common::printFailure(std::cout, "", failure);
        printUsage();
        return failure.status();
    }
    try {
        torvel.go();
    } catch (const common::Failure& failure) {
        return common::printFailure(std::cout, "", failure);
    }
    return 0;
}
