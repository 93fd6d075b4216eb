#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "driver/StencilGds.h"
#include "model/PlanSettings.h"

class Design;
struct StencilPlan;
struct RunRecord;

void printWelcome();
void printUsage();
// True for the words that ask for the release line alone.
bool isVersionRequest(const char* word);

// The files a run writes ("" for none) and the layouts' units and layers.
struct OutputOptions {
    std::string planFile;  // "-plan"
    std::string svgFile;   // "-svg"
    std::string gdsFile;   // "-gds"
    std::string oasFile;   // "-oas"
    std::string jsonFile;  // "-json"
    LayoutOptions layout;  // units and layers of both layouts
};

// The plan settings before any option: those of a design, on all the cores.
PlanSettings commandLinePlanSettings();

// One run as the command line asks for it.
struct RunOptions {
    int type = 1;
    std::string bench = "benchmark/1D_60";
    PlanSettings plan = commandLinePlanSettings();
    OutputOptions output;
};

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
    // `used` are the settings the design planned with.
    bool writeResults(const StencilPlan& plan, const PlanSettings& used,
                      const PatternLibrary* patterns = nullptr) const;

    const RunOptions& options() const { return options_; }

private:
    // The run as the JSON result records it, with its time so far: the ratios
    // of the command line, the clustering the design used.
    RunRecord runRecord(const PlanSettings& used) const;

    RunOptions options_;

    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    // Refuses, before anything is planned, an output that would replace
    // something not ours: a device, FIFO, directory or link, or an input.
    void refuseUnsafeOutputs() const;
    // Builds the design of the problem type from the benchmark and plans it.
    template <typename PlanningDesign>
    void plan() const;
};
