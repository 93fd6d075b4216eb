#include "Torvel.h"

int main(int argc, char** argv) {
    printWelcome();
    TORVEL torvel;
    if (!torvel.parseCommands(argc, argv)) {
        printUsage();
        return 255;
    }
    torvel.go();
    return 0;
}
