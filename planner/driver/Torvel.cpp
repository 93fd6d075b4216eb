#include "Torvel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../model/DigitRule.h"
#include "../model/Globals.h"
#include "StencilOasis.h"
#include "StencilPlan.h"
#include "StencilSvg.h"
#include "../rows/Design1D.h"
#include "../twod/Design2D.h"

void printWelcome() {
    std::printf("\n");
    std::printf("========================   TORVEL - Version 2.1   ======================== \n");
    std::printf("  Overlapping-aware stencil planning for character projection\n");
    std::printf("  electron-beam lithography: row-based (1D) and two-dimensional (2D)\n");
    std::printf("  stencils, five strategies each.\n");
    std::printf("  Run with an unknown option (e.g. -help) to see the usage.\n");
    std::printf("========================================================================== \n");
}

void printUsage() {
    std::printf("\n");
    std::printf("========================     Command-Line Usage    ======================= \n");
    std::printf("\"-type\"          : Type of problem, i.e, \"1\":1D-OSP; \"2\":2D-OSP. \n");
    std::printf("\"-bench\"         : Benchmark name, e.g., \"benchmark/1D_1000_1_38\".\n");
    std::printf("\"-algo\"          : followed by int, different strategies. \n");
    std::printf("                 : 1 -- TORVEL \n");
    std::printf("                 : 2 -- TORVEL (ILP based, VERY VERY SLOW!!) \n");
    std::printf("                 : 3 -- TCAD'12 \n");
    std::printf("                 : 4 -- Greedy \n");
    std::printf("                 : 5 -- Repetition-weighted (rows and 2D) \n");
    std::printf("\"-plan\"          : followed by a file name, writes the stencil plan. \n");
    std::printf("\"-svg\"           : followed by a file name, draws the stencil as SVG. \n");
    std::printf("\"-gds\", \"-oas\"   : followed by a file name, writes the stencil as GDSII / OASIS. \n");
    std::printf("\"-dbu\"           : database unit in micrometres (one benchmark unit), default 0.001. \n");
    std::printf("\"-charLayer\", \"-blankLayer\", \"-outlineLayer\": layer numbers, default 1, 2, 10. \n");
    std::printf("========================================================================== \n");
    std::printf("\n");
}

bool TORVEL::parseCommands(int argc, char** argv) {
    std::printf("STAT | parameters = ");
    for (int i = 1; i < argc; ++i) std::printf("%s ", argv[i]);
    std::printf("\n");

    for (int i = 1; i < argc; i += 2) {
        const char* option = argv[i];
        if (i + 1 >= argc) {
            // An option without its value is refused like an unknown one.
            std::printf("ERROR| can NOT parse: %s\n", option);
            return false;
        }
        const char* value = argv[i + 1];
        bool inRange = true;  // a numeric value out of range is a parse error
        if (std::strcmp(option, "-type") == 0) {
            inRange = optionInteger(value, type_);
        } else if (std::strcmp(option, "-algo") == 0) {
            inRange = optionInteger(value, algo_);
        } else if (std::strcmp(option, "-preRemoveRatio") == 0) {
            inRange = optionReal(value, preRemoveRatio_);
        } else if (std::strcmp(option, "-preSelectRatio") == 0) {
            inRange = optionReal(value, preSelectRatio_);
            preSelectRatio_ = std::min(preSelectRatio_, 0.5);
        } else if (std::strcmp(option, "-bench") == 0) {
            bench_ = value;
        } else if (std::strcmp(option, "-clusterdist") == 0) {
            inRange = optionReal(value, g_thr_dist);
        } else if (std::strcmp(option, "-clusternum") == 0) {
            inRange = optionTruncated(value, g_thr_num);
        } else if (std::strcmp(option, "-plan") == 0) {
            planFile_ = value;
        } else if (std::strcmp(option, "-svg") == 0) {
            svgFile_ = value;
        } else if (std::strcmp(option, "-gds") == 0) {
            gdsFile_ = value;
        } else if (std::strcmp(option, "-oas") == 0) {
            oasFile_ = value;
        } else if (!setLayoutOption(layout_, option, value, inRange)) {
            std::printf("ERROR| can NOT parse: %s\n", option);
            return false;
        }
        if (!inRange) {
            std::printf("ERROR| can NOT parse: %s %s\n", option, value);
            return false;
        }
    }
    return true;
}

void TORVEL::outputInputStat() const {
    std::printf("\n");
    std::printf("============================  Input Statistics  ========================== \n");
    std::printf(" # of Total Character Candidates                     : %d\n", NUM_CELLS);
    std::printf(" Each Character Size                                 : %d x %d\n", WIDTHUNIT, LENGTHUNIT);
    if (type_ == 1) std::printf(" # of Stencil Rows                                   : %d\n", NUM_ROW);
    std::printf(" # of Each Row Capacity                              : %d\n", NUM_CAPACITY);
    std::printf("========================================================================== \n");
}

void TORVEL::go() {
    if (type_ == 1) {
        Design1D design(bench_);
        outputInputStat();
        design.algo_ = algo_;
        design.tuneParameters();
        design.preRemoveRatio_ = preRemoveRatio_;
        design.preSelectRatio_ = preSelectRatio_;
        design.solve();
        design.ResultStat();
        if (!writeResults(collectPlan(design, bench_, algo_))) std::exit(255);
    } else if (type_ == 2) {
        Design2D design(bench_);
        outputInputStat();
        design.algo_ = algo_;
        design.tuneParameters();
        design.solve();
        design.ResultStat();
        if (!writeResults(collectPlan(design, bench_, algo_))) std::exit(255);
    } else {
        std::printf("WARNING| type_ = %d, should be either 1 or 2\n", type_);
    }
}

bool TORVEL::writeResults(const StencilPlan& plan) const {
    bool ok = true;
    if (!planFile_.empty()) ok = writeFileAtomically(planFile_, planText(plan)) && ok;
    if (!svgFile_.empty()) ok = writeFileAtomically(svgFile_, stencilSvg(plan)) && ok;
    if (gdsFile_.empty() && oasFile_.empty()) return ok;
    const std::string gds = stencilGds(plan, layout_);
    if (gds.empty()) {
        std::printf("ERROR| stencil coordinates exceed the layout's 32-bit range\n");
        return false;
    }
    if (!gdsFile_.empty()) ok = writeFileAtomically(gdsFile_, gds) && ok;
    if (!oasFile_.empty()) ok = writeOasisAtomically(oasFile_, gds) && ok;
    return ok;
}
