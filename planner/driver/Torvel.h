#pragma once

#include <string>

#include "StencilGds.h"

struct StencilPlan;

void printWelcome();
void printUsage();

// The run driver: options of one run, and the run itself.
class TORVEL {
public:
    bool parseCommands(int argc, char** argv);
    void go();
    void outputInputStat() const;
    // Writes the plan file and the picture asked for; false if one failed.
    bool writeResults(const StencilPlan& plan) const;

    int type_ = 1;
    int algo_ = 1;
    std::string bench_ = "benchmark/1D_60";
    double preRemoveRatio_ = 0.0;
    double preSelectRatio_ = 0.2;
    std::string planFile_;  // "-plan": empty for none
    std::string svgFile_;   // "-svg": empty for none
    std::string gdsFile_;   // "-gds": empty for none
    std::string oasFile_;   // "-oas": empty for none
    LayoutOptions layout_;  // units and layers of both
};
