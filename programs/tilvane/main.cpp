// tilvane: the 2D stencil packer for the planner's clustering and packing
// strategies. It reads the planner's exchange files with the database of
// boxlay and writes the placement in the same form.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "common/Failure.h"
#include "common/Version.h"
#include "db/BlockInfo.h"
#include "db/DB.h"
#include "tilvane/Blocks.h"
#include "tilvane/Options.h"
#include "tilvane/Search.h"

namespace {

const char* const kPlacementFile = "out.fp";

int fail(const std::string& message, int status = 1) {
    return common::printFailure(std::cerr, "tilvane: ", message, status);
}

int run(const tilvane::Options& options) {
    // A run that stops early must not leave an earlier placement behind.
    std::error_code ignored;
    std::filesystem::remove(kPlacementFile, ignored);
    if (std::filesystem::exists(kPlacementFile, ignored))
        return fail(std::string("cannot remove the earlier ") + kPlacementFile);

    // boxlay's readers stop the run over missing inputs, with their messages and statuses.
    const tarselfp::MixedBlockInfoType check(options.baseName + ".blocks", "blocks");
    tarselfp::DB db(options.baseName);
    db.readStencilSize();

    const tilvane::Problem problem = tilvane::problemOf(db);
    const tilvane::Packing packing = tilvane::pack(problem, tilvane::defaultLimits());
    tilvane::applyPacking(db, problem, packing);
    db.printResult();
    std::cout << "tilvane| placed profit " << packing.profit << " on a " << problem.width << " x " << problem.height
              << " stencil\n";

    db.saveTxt(kPlacementFile);
    if (!std::filesystem::is_regular_file(kPlacementFile, ignored))
        return fail(std::string("cannot write ") + kPlacementFile);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string program = argc > 0 ? argv[0] : "tilvane";
    const tilvane::ParsedOptions parsed =
        tilvane::parseOptions(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    if (!parsed.error.empty()) {
        fail(parsed.error, 2);
        std::cerr << tilvane::usageText(program);
        return 2;
    }
    if (parsed.options.help) {
        std::cout << tilvane::usageText(program);
        return 0;
    }
    if (parsed.options.version) {
        std::cout << common::versionLine("tilvane") << "\n";
        return 0;
    }
    try {
        return run(parsed.options);
    } catch (const common::Failure& failure) {
        return common::printFailure(std::cout, "", failure);
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    }
}
