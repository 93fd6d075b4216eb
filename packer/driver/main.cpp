#include <iostream>

#include "PackerOptions.h"
#include "RunInfo.h"
#include "RunPacker.h"
#include "common/Failure.h"
#include "common/Version.h"

// Exit statuses of boxlay (each failure's message goes to standard output):
//   0    a complete run, the usage text (-h, -help or no argument), the release
//        line (-version), and the stops
//        "areaWeight should be : 0 <= areaWeight <= 1",
//        "wireWeight should be : 0 <= wireWeight <= 1",
//        "Sorry| .txt format isn't supported now.",
//        "ERROR: .blocks file could not be opened successfully" (database reader)
//   1    "ERROR: cannot open file <base>.blocks", "ERROR: too many hard block specified.",
//        "ERROR| format should be blocks or txt, format = <format>",
//        "Error in opening POWV9.dat|PORT9.dat" with the advice where to find both,
//        "Error in reading POWV9.dat|PORT9.dat: ..." (a malformed table file)
//   255  "ERROR: .blanks file could not be opened successfully"
//   SIGABRT  a fatal report on the error stream (a bad -verb or -outline text, or a
//        condition that must never happen; see db/Fatal.h)
int main(int argc, char* argv[]) {
    RunInfo::instance().print(std::cout);
    std::cout << '\n';
    try {
        const PackerOptions options(argc, argv);
        options.printAnnealerParams(std::cout);
        if (options.helpRequested) {
            PackerOptions::printUsage(std::cerr, argc > 0 ? argv[0] : "boxlay");
            return 0;
        }
        if (options.versionRequested) {
            std::cout << common::versionLine("boxlay") << '\n';
            return 0;
        }
        return runPacker(options);
    } catch (const common::Failure& failure) {
        return common::printFailure(std::cout, "", failure);
    }
}
