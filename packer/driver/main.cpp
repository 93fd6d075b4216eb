#include <iostream>

#include "PackerOptions.h"
#include "RunInfo.h"
#include "RunPacker.h"

int main(int argc, char* argv[]) {
    RunInfo::instance().print(std::cout);
    std::cout << '\n';

    const PackerOptions options(argc, argv);
    options.printAnnealerParams(std::cout);
    if (options.helpRequested) {
        PackerOptions::printUsage(std::cerr, argc > 0 ? argv[0] : "boxlay");
        return 0;
    }
    return runPacker(options);
}
