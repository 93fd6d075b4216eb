#include "RunPacker.h"

#include <iostream>

#include "Steiner.h"
#include "db/BlockInfo.h"
#include "db/DB.h"
#include "ovktimer.h"

int runPacker(const PackerOptions& options) {
    std::cout << "/*{{{*/\n";
    if (options.useSteiner || options.printSteiner) loadSteinerTables();

    // Only the packing and the report after it are timed.
    Timer timer(0);
    timer.stop();

    // The checking pass stops the run over a missing or overfull blocks file;
    // its tables are not needed afterwards.
    const tarselfp::MixedBlockInfoType check(options.baseName + ".blocks", "blocks");
    tarselfp::DB db(options.baseName);
    if (options.cluster) db.nodes.mergeSimilarBlocks();
    db.printResult();
    db.readStencilSize();

    timer.start(0);
    db.packSkyline();
    std::cout << "/*}}}*/\n";
    db.printResult();
    timer.stop();
    float totalTime = 0;
    totalTime += static_cast<float>(timer.userTime());
    std::cout << "totalTime = " << totalTime << "\n\n\n\n";

    std::cout << "DEBUG| prepare to write out.plt\n";
    db.saveTxt("out.fp");
    return 0;
}
