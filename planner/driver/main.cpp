#include <iostream>

#include "common/Failure.h"
#include "driver/Torvel.h"

// The one place where torvel ends early: a common::Failure from anywhere in
// the planner is printed here, on standard output, and gives the exit status
// (the statuses and their messages are listed in the README).
int main(int argc, char** argv) {
    printWelcome();
    TORVEL torvel;
    try {
        torvel.parseCommands(argc, argv);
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
