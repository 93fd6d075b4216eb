#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "common/Parallel.h"
#include "driver/StencilGds.h"

class Design;
struct StencilPlan;
struct RunRecord;

void printWelcome();
void printUsage();
// True for the words that ask for the release line alone.
bool isVersionRequest(const char* word);

// The run driver: options of one run, and the run itself. A run that cannot
// go on throws common::Failure for main to report.
class TORVEL {
public:
    // Echoes the command line and takes its option-value pairs; an unknown
    // option, a missing value or a value out of range is refused (255).
    // False when "-h", "-help" or "--help" stands where an option would: the
    // usage is asked for and nothing is run.
    bool parseCommands(int argc, char** argv);
    void go();
    // The benchmark's statistics; the number of rows only for a row design.
    void outputInputStat(const Design& design, std::optional<int> rows) const;
    // Writes the plan file and the picture asked for; false if one failed.
    // The layouts carry the characters' real patterns when there are some.
    bool writeResults(const StencilPlan& plan, const PatternLibrary* patterns = nullptr) const;

    int type_ = 1;
    int algo_ = 1;
    std::string bench_ = "benchmark/1D_60";
    double preRemoveRatio_ = 0.0;
    double preSelectRatio_ = 0.2;
    int threads_ = common::coreCount();  // "-threads"
    std::string planFile_;               // "-plan": empty for none
    std::string svgFile_;                // "-svg": empty for none
    std::string gdsFile_;                // "-gds": empty for none
    std::string oasFile_;                // "-oas": empty for none
    std::string jsonFile_;               // "-json": empty for none
    LayoutOptions layout_;               // units and layers of both

private:
    // The run as the JSON result records it, with its time so far.
    RunRecord runRecord() const;

    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    // Refuses, before anything is planned, an output that would replace
    // something not ours: a device, FIFO, directory or link, or an input.
    void refuseUnsafeOutputs() const;
    // Builds the design of the problem type from the benchmark and plans it.
    template <typename PlanningDesign>
    void plan() const;
};
