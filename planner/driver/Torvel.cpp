/*
 * Drives one run from the command line. parseCommands fills the run's options from option/value
 * pairs; go then checks the problem type, refuses unsafe output targets and runs plan for the row
 * or 2D design, which reads the benchmark, solves it and hands the collected plan to writeResults.
 * Refusals are thrown as common::Failure with exit code 255, ending the run at that point; the
 * writers print their own errors before plan throws.
 */
#include "driver/Torvel.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "common/AtomicFile.h"
#include "common/Failure.h"
#include "common/Parallel.h"
#include "driver/StencilJson.h"
#include "driver/StencilOasis.h"
#include "driver/StencilPlan.h"
#include "driver/StencilSvg.h"
#include "model/DigitRule.h"
#include "rows/Design1D.h"
#include "twod/Design2D.h"

void printWelcome() {
    std::printf("\n");
    std::printf("========================   TORVEL - Version 2.1   ======================== \n");
    std::printf("  Overlapping-aware stencil planning for character projection\n");
    std::printf("  electron-beam lithography: row-based (1D) and two-dimensional (2D)\n");
    std::printf("  stencils, five strategies each.\n");
    std::printf("  Run with -help to see the usage, every option and its default.\n");
    std::printf("========================================================================== \n");
}

// The listed defaults are fixed text, not read from the settings, so they change only by editing
// here.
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
    std::printf("                 : defaults: -type 1 -algo 1 -bench benchmark/1D_60 \n");
    std::printf("\"-preRemoveRatio\": rows: share of unpromising candidates left out, default 0. \n");
    std::printf("\"-preSelectRatio\": rows: share of candidates fixed first, at most 0.5, default 0.2. \n");
    std::printf("\"-clusterdist\"   : 2D strategy 1: largest distance of two merged boxes, default 0. \n");
    std::printf("\"-clusternum\"    : 2D strategy 1: stop merging at this many boxes, default 600. \n");
    std::printf("\"-threads\"       : followed by int >= 1, threads of strategy 5 (default: the cores). \n");
    std::printf("\"-plan\"          : followed by a file name, writes the stencil plan. \n");
    std::printf("\"-svg\"           : followed by a file name, draws the stencil as SVG. \n");
    std::printf("\"-json\"          : followed by a file name, writes the result as JSON. \n");
    std::printf("\"-gds\", \"-oas\"   : followed by a file name, writes the stencil as GDSII / OASIS. \n");
    std::printf("\"-dbu\"           : layouts: database unit in micrometres, 0.00001 to 1, default 0.001. \n");
    std::printf("\"-unit\"          : layouts: benchmark unit in micrometres, whole database units, default -dbu. \n");
    std::printf(
        "\"-charLayer\", \"-blankLayer\", \"-textLayer\", \"-outlineLayer\": layer numbers, default 1, 2, 3, 10. \n");
    std::printf("\"-cellPrefix\"    : layouts: text before every cell name, default none. \n");
    std::printf("========================================================================== \n");
    std::printf("\n");
}

namespace {
constexpr int kRefused = 255;

// The refusal of the command line at the words given.
common::Failure parseFailure(const std::string& words) {
    // Every parse refusal carries exit code 255, like the other refusals.
    return common::Failure("ERROR| can NOT parse: " + words, kRefused);
}
}  // namespace

PlanSettings commandLinePlanSettings() {
    PlanSettings settings;
    // Threads default to the machine's core count; -threads replaces it.
    settings.threads = common::coreCount();
    return settings;
}

bool isVersionRequest(const char* word) {
    return std::strcmp(word, "-version") == 0 || std::strcmp(word, "--version") == 0;
}

// Echoes the arguments first, so the log shows them even when parsing refuses them. Returns false
// for a help request, true once all options are accepted.
bool TORVEL::parseCommands(int argc, char** argv) {
    std::printf("STAT | parameters = ");
    for (int i = 1; i < argc; ++i) std::printf("%s ", argv[i]);
    std::printf("\n");

    // Words are read as option/value pairs, so a help word is seen only in an option position, and
    // a later repeat of an option overrides an earlier one.
    for (int i = 1; i < argc; i += 2) {
        const char* option = argv[i];
        if (std::strcmp(option, "-h") == 0 || std::strcmp(option, "-help") == 0 || std::strcmp(option, "--help") == 0)
            return false;
        if (i + 1 >= argc) {
            // An option without its value is refused like an unknown one.
            throw parseFailure(option);
        }
        const char* value = argv[i + 1];
        PlanSettings& plan = options_.plan;
        OutputOptions& output = options_.output;
        bool inRange = true;  // a numeric value out of range is a parse error
        if (std::strcmp(option, "-type") == 0) {
            inRange = optionInteger(value, options_.type);
        } else if (std::strcmp(option, "-algo") == 0) {
            inRange = optionInteger(value, plan.algo);
        } else if (std::strcmp(option, "-preRemoveRatio") == 0) {
            // A share is never negative.
            inRange = optionReal(value, plan.preRemoveRatio) && plan.preRemoveRatio >= 0;
        } else if (std::strcmp(option, "-preSelectRatio") == 0) {
            inRange = optionReal(value, plan.preSelectRatio) && plan.preSelectRatio >= 0;
            // Values above 0.5 are cut to 0.5 rather than refused: 0.8 plans with 0.5.
            plan.preSelectRatio = std::min(plan.preSelectRatio, 0.5);
        } else if (std::strcmp(option, "-bench") == 0) {
            options_.bench = value;
        } else if (std::strcmp(option, "-clusterdist") == 0) {
            inRange = optionReal(value, plan.cluster.distance);
        } else if (std::strcmp(option, "-clusternum") == 0) {
            // Merging stops at one box at the latest; fewer is no setting.
            inRange = optionTruncated(value, plan.cluster.count) && plan.cluster.count >= 1;
        } else if (std::strcmp(option, "-threads") == 0) {
            inRange = optionInteger(value, plan.threads) && plan.threads >= 1;
        } else if (std::strcmp(option, "-plan") == 0) {
            output.planFile = value;
        } else if (std::strcmp(option, "-svg") == 0) {
            output.svgFile = value;
        } else if (std::strcmp(option, "-gds") == 0) {
            output.gdsFile = value;
        } else if (std::strcmp(option, "-oas") == 0) {
            output.oasFile = value;
        } else if (std::strcmp(option, "-json") == 0) {
            output.jsonFile = value;
        } else if (!setLayoutOption(output.layout, option, value, inRange)) {
            throw parseFailure(option);
        }
        // A bad value is refused with both words, such as "-threads 0".
        if (!inRange) throw parseFailure(std::string(option) + " " + value);
    }
    const LayoutOptions& layout = options_.output.layout;
    // Checked after all options are read, since -dbu and -unit may come in either order; a unit
    // that is no whole number of database units yields 0 here.
    if (databaseUnitsPerUnit(layout) == 0)
        throw parseFailure("-unit " + std::to_string(layout.unitMicrons.value_or(0)) +
                           " (not a whole number of database units of " + std::to_string(layout.dbuMicrons) + ")");
    return true;
}

void TORVEL::outputInputStat(const Design& design, std::optional<int> rows) const {
    std::printf("\n");
    std::printf("============================  Input Statistics  ========================== \n");
    std::printf(" # of Total Character Candidates                     : %d\n", design.candidateCount());
    std::printf(" Each Character Size                                 : %d x %d\n", design.characterWidth(),
                design.characterLength());
    // Only the row design has a row count; stencilRows gives nullopt for 2D.
    if (rows) std::printf(" # of Stencil Rows                                   : %d\n", *rows);
    std::printf(" # of Each Row Capacity                              : %d\n", design.capacity());
    std::printf("========================================================================== \n");
}

namespace {
std::optional<int> stencilRows(const Design1D& design) { return design.rowCount(); }
std::optional<int> stencilRows(const Design2D&) { return std::nullopt; }
}  // namespace

namespace {
// The settings a design plans with: the row design takes the command line's,
// the 2D design tunes them to its regions.
PlanSettings plannedSettings(const Design1D&, const PlanSettings& given) { return given; }
PlanSettings plannedSettings(const Design2D& design, const PlanSettings& given) {
    // The 2D design adjusts the given settings to its region count; the adjusted settings are what
    // plan solves with and the JSON records.
    return tuned2DSettings(given, design.regionCount());
}
}  // namespace

template <typename PlanningDesign>
void TORVEL::plan() const {
    const std::string& bench = options_.bench;
    PlanningDesign design(bench);
    // Read before planning, so that a damaged file stops the run early.
    const OutputOptions& output = options_.output;
    const bool layouts = !output.gdsFile.empty() || !output.oasFile.empty();
    // The pattern library is needed only for GDSII or OASIS output.
    const std::optional<PatternLibrary> patterns =
        layouts ? readPatternLibrary(bench, design.candidateCount()) : std::nullopt;
    outputInputStat(design, stencilRows(design));
    // The settings actually used, not the command line's, go to the solver and supply the plan's
    // strategy.
    const PlanSettings used = plannedSettings(design, options_.plan);
    design.setSettings(used);
    design.solve();
    design.ResultStat();
    // The writers have printed what failed.
    if (!writeResults(collectPlan(design, bench, used.algo), used, patterns ? &*patterns : nullptr))
        throw common::Failure("", kRefused);
}

void TORVEL::go() {
    const int type = options_.type;
    // The type is checked before anything is read or written.
    if (type != 1 && type != 2)
        throw common::Failure("WARNING| type_ = " + std::to_string(type) + ", should be either 1 or 2", kRefused);
    // Output targets are checked before the benchmark is read and solved, so a run that would
    // replace its input or a non-regular file does no work first.
    refuseUnsafeOutputs();
    if (type == 1)
        plan<Design1D>();
    else
        plan<Design2D>();
}

namespace {
double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

// CPU seconds (user and system) of this process and of the programs it waited for.
double cpuSeconds() {
    double total = 0;
    // RUSAGE_CHILDREN counts only children that have ended and been waited for; a failing
    // getrusage adds nothing.
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        if (getrusage(who, &usage) == 0) total += seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }
    return total;
}
}  // namespace

RunRecord TORVEL::runRecord(const PlanSettings& used) const {
    RunRecord run;
    // The ratios come from the command line and the cluster values from the settings used, which
    // in 2D may differ from those given. bound is never set here, so the JSON shows null.
    run.preRemoveRatio = options_.plan.preRemoveRatio;
    run.preSelectRatio = options_.plan.preSelectRatio;
    run.clusterDistance = used.cluster.distance;
    run.clusterNumber = used.cluster.count;
    // Wall time runs from start_ to when the JSON is built, so it includes writing the plan file,
    // which comes earlier.
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    run.cpuSeconds = cpuSeconds();
    return run;
}

void TORVEL::refuseUnsafeOutputs() const {
    // Outputs may not replace the benchmark's two input files.
    const std::vector<std::string> inputs = {options_.bench + ".blocks", options_.bench + ".times"};
    const OutputOptions& output = options_.output;
    for (const std::string* target :
         {&output.planFile, &output.jsonFile, &output.svgFile, &output.gdsFile, &output.oasFile}) {
        // Unset outputs are skipped; the first unsafe target ends the run.
        if (target->empty()) continue;
        const common::Replaceable check = common::replaceable(*target, inputs);
        if (check.ok) continue;
        throw common::Failure("ERROR| " + *target +
                                  (check.notRegular ? " is not a regular file" : " is the input file " + check.input) +
                                  ": refusing to replace it",
                              kRefused);
    }
}

bool TORVEL::writeResults(const StencilPlan& plan, const PlanSettings& used, const PatternLibrary* patterns) const {
    const OutputOptions& output = options_.output;
    bool ok = true;
    // Each write is tried even after an earlier one failed, since the write comes before && ok; ok
    // only remembers whether any failed.
    if (!output.planFile.empty()) ok = writeFileAtomically(output.planFile, planText(plan)) && ok;
    if (!output.jsonFile.empty()) ok = writeFileAtomically(output.jsonFile, stencilJson(plan, runRecord(used))) && ok;
    if (!output.svgFile.empty()) ok = writeFileAtomically(output.svgFile, stencilSvg(plan)) && ok;
    if (output.gdsFile.empty() && output.oasFile.empty()) return ok;
    // One GDSII stream serves both -gds and -oas; an empty stream means the coordinates did not
    // fit in 32 bits.
    const std::string gds = stencilGds(plan, output.layout, patterns);
    if (gds.empty()) {
        std::printf("ERROR| stencil coordinates exceed the layout's 32-bit range\n");
        return false;
    }
    // KLayout's layer names beside each layout written ("s.gds" and "s.oas" share "s.lyp").
    std::set<std::string> properties;
    // Records the .lyp beside each layout written successfully and folds its result into ok.
    const auto written = [&](const std::string& layout, bool done) {
        if (done) properties.insert(std::filesystem::path(layout).replace_extension(".lyp").string());
        ok = done && ok;
    };
    if (!output.gdsFile.empty()) written(output.gdsFile, writeFileAtomically(output.gdsFile, gds));
    if (!output.oasFile.empty()) written(output.oasFile, writeOasisAtomically(output.oasFile, gds, output.layout));
    // Each distinct .lyp is written once with the layout options' layer names; a layout that
    // failed adds none.
    for (const std::string& file : properties) ok = writeFileAtomically(file, layerProperties(output.layout)) && ok;
    return ok;
}
