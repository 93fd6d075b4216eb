/*
 * Builds the packer's settings from the command line using one table, kOptions, which pairs each
 * option key with the field it fills, its default and its usage line. First every table field gets
 * its default. Then each option is looked up on its own, its value is stored and any given-mark is
 * set. After that, the rules that join options adjust the result, and the random generators are
 * seeded. This order is needed because the rules read both the stored values and the given-marks.
 * The printers only read the finished fields or the table.
 */
#include "PackerOptions.h"

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <variant>

#include "common/Failure.h"
#include "paramproc.h"

using tarselfp::toSingle;

namespace {

// The field an option sets and the field's value when the option is not given.
template <class T>
struct Setting {
    // A pointer to the member of PackerOptions that the option writes, so one table entry can fill
    // any field of type T.
    T PackerOptions::*field;
    T byDefault;
};

// What an option sets; nothing for a line of the usage text that no option reads.
using Target = std::variant<std::monostate, Setting<bool>, Setting<int>, Setting<unsigned>, Setting<float>,
                            Setting<double>, Setting<std::string>>;

// The key is passed to Param as is, and the kind tells Param how to read the value. Several
// options use kind DOUBLE with a float field, so their value is read as a double and then
// narrowed.
struct OptionSpec {
    const char* key;
    Param::Type kind;
    Target target;
    const char* usage;                         // its line of the usage text; null when not listed
    // Giving -plotNoNets stores true in plotNoNets and also sets plot to true. So the option
    // implies plotting even without -plot.
    bool PackerOptions::*givenMark = nullptr;  // also set when the option is given
};

using P = PackerOptions;

// Every option of the packer, in the order of the usage text; the options
// that it does not list come last.
const OptionSpec kOptions[] = {
    {"f", Param::STRING, Setting<std::string>{&P::baseName, ""}, "-f filename"},
    {"s", Param::UNSIGNED, Setting<unsigned>{&P::seed, 0}, "-s int        (give a fixed seed)", &P::seedGiven},
    {"n", Param::INT, Setting<int>{&P::iterations, 1}, "-n int        (determine number of runs. default 1)"},
    {"t", Param::DOUBLE, Setting<float>{&P::timeLimit, 0}, "-t float     (set a time limit on the annealing run)",
     &P::timeLimitGiven},
    {"FPrep", Param::STRING, Setting<std::string>{&P::representation, "Best"},
     "-FPrep {SeqPair | BTree | Best} (floorplan representation default: Best)"},
    {"save", Param::STRING, Setting<std::string>{&P::saveName, ""},
     "-save basefilename       (save design in bookshelf format)", &P::save},
    {"savePl", Param::STRING, Setting<std::string>{&P::savePlName, ""},
     "-savePl baseFilename     (save .pl file of solution)", &P::savePl},
    {"saveLumoPl", Param::STRING, Setting<std::string>{&P::saveLumoPlName, ""},
     "-saveLumoPl basefilename (save .pl in Lumo format)", &P::saveLumoPl},
    {"saveLumo", Param::STRING, Setting<std::string>{&P::saveLumoName, ""},
     "-saveLumo basefilename   (save design in Lumo format)", &P::saveLumo},
    {"plot", Param::FLAG, Setting<bool>{&P::plot, false}, "-plot         (plot the output solution to out.plt file)"},
    {"plotNoNets", Param::FLAG, Setting<bool>{&P::plotNoNets, false}, "-plotNoNets   (plot without the nets)",
     &P::plot},
    {"plotNoSlacks", Param::FLAG, Setting<bool>{&P::plotNoSlacks, false}, "-plotNoSlacks (plot without slacks info)",
     &P::plot},
    {"plotNoNames", Param::FLAG, Setting<bool>{&P::plotNoNames, false}, "-plotNoNames  (plot without name of blocks)",
     &P::plot},
    {"timeInit", Param::DOUBLE, Setting<float>{&P::timeInit, 30000},
     "-timeInit float  (initial normalizing time: default 30000)"},
    {"startTime", Param::DOUBLE, Setting<float>{&P::startTime, 30000},  // then timeInit when not given
     "-startTime float (annealing initial time: default timeInit)", &P::startTimeGiven},
    {"timeCool", Param::DOUBLE, Setting<float>{&P::timeCool, 0.01f},
     "-timeCool float  (annealing cool time: default 0.01"},
    {"AR", Param::DOUBLE, Setting<float>{&P::reqdAR, P::kNoOutline},
     "-AR float  (required Aspect Ratio of fixed outline: default no Fixed Outline)", &P::aspectRatioGiven},
    {"maxWS", Param::DOUBLE, Setting<float>{&P::maxWS, 15},
     "-maxWS float (maxWS(%) allowed if fixed outline constraints)"},
    {"outline", Param::STRING, Setting<std::string>{&P::outlineText, ""},
     "-outline xMin,yMin,xMax,yMax (specify the fixed box to floorplan in instead of AR and maxWS)", &P::outlineGiven},
    {"maxWSHier", Param::DOUBLE, Setting<float>{&P::maxWSHier, 15},
     "-maxWSHier float (maxWS(%) for each hierarchical block)"},
    {"usePhyLocHier", Param::FLAG, Setting<bool>{&P::usePhyLocHier, false},
     "-usePhyLocHier (use physical locs which updating locs of sub-blocks of clustered blocks)"},
    {"maxTopLevelNodes", Param::INT, Setting<int>{&P::maxTopLevelNodes, -9999},
     "-maxTopLevelNodes int (max # top level nodes during clustering)"},
    {"maxIterHier", Param::INT, Setting<int>{&P::maxIterHier, 10},
     "-maxIterHier int (max # of iterations in hierarchical mode to satisfy fixed-outline)"},
    {"minWL", Param::FLAG, Setting<bool>{&P::minWL, false}, "-minWL        (minimize WL default turned off)"},
    {"noRotation", Param::FLAG, Setting<bool>{&P::noRotation, false},
     "-noRotation   (disable rotation of all blocks default turned off)"},
    {"useSteiner", Param::FLAG, Setting<bool>{&P::useSteiner, false},
     "-useSteiner   (minimize Steiner WL default turned off)"},
    {"printSteiner", Param::FLAG, Setting<bool>{&P::printSteiner, false},
     "-printSteiner (print Steiner WL in run summary)"},
    {"wireWeight", Param::DOUBLE, Setting<float>{&P::wireWeight, 0.4f}, "-wireWeight float  (default 0.4)"},
    {"areaWeight", Param::DOUBLE, Setting<float>{&P::areaWeight, 0.4f}, "-areaWeight float  (default 0.4)"},
    {"soft", Param::FLAG, Setting<bool>{&P::soft, false}, "-soft         (soft Blocks present in input default no)"},
    {"initQP", Param::FLAG, Setting<bool>{&P::initQP, false}, "-initQP       (start the annealing with a QP solution)"},
    {"fastSP", Param::FLAG, Setting<bool>{&P::fastSP, false},
     "-fastSP       (use O(nlog n) algo for sequence pair evaluation)"},
    {"takePl", Param::FLAG, Setting<bool>{&P::takePl, false},
     "-takePl       (take a placement and convert to sequence pair for use as initial solution)"},
    {"solveMulti", Param::FLAG, Setting<bool>{&P::solveMulti, false}, "-solveMulti   (solve as multiLevel heirarchy)"},
    {"clusterPhysical", Param::FLAG, Setting<bool>{&P::clusterPhysical, false},
     "-clusterPhysical (use Physical Heirarchy)"},
    {"dontClusterMacros", Param::FLAG, Setting<bool>{&P::dontClusterMacros, false},
     "-dontClusterMacros (keep Macros out of Clustering)"},
    {"solveTop", Param::FLAG, Setting<bool>{&P::solveTop, false}, "-solveTop     (solve only top level of heirarchy)"},
    {"compact", Param::FLAG, Setting<bool>{&P::compact, false}, "-compact      (compact the final solution)"},
    {"initCompact", Param::FLAG, Setting<bool>{&P::initCompact, false},
     "-initCompact  (construct initial SP by compaction)"},
    {"snapToGrid", Param::FLAG, std::monostate{}, "-snapToGrid   (snap to row and site grid)"},
    {"cluster", Param::FLAG, Setting<bool>{&P::cluster, false}, nullptr},
    {"preRdcRatio", Param::DOUBLE, Setting<double>{&P::preRdcRatio, 0}, nullptr, &P::preRdcRatioGiven},
    {"noScaleTerms", Param::FLAG, Setting<bool>{&P::noScaleTerms, false}, nullptr},
    {"h", Param::FLAG, Setting<bool>{&P::helpRequested, false}, nullptr},
    {"help", Param::FLAG, Setting<bool>{&P::helpRequested, false}, nullptr},
    {"version", Param::FLAG, Setting<bool>{&P::versionRequested, false}, "-version     (print the release and stop)"},
};

// The value of a given parameter as the field's type; floating fields are single precision.
template <class T>
T valueOf(const Param& param);
// A flag that is given is always stored as true. An absent flag keeps its default, so a flag can
// never turn a field off.
template <>
bool valueOf(const Param&) {
    return true;
}
template <>
int valueOf(const Param& param) {
    return param.getInt();
}
template <>
unsigned valueOf(const Param& param) {
    return param.getUnsigned();
}
// Narrows through toSingle, so -timeInit and other DOUBLE-kind options land in float fields at
// single precision.
template <>
float valueOf(const Param& param) {
    return toSingle(param.getDouble());
}
template <>
double valueOf(const Param& param) {
    return param.getDouble();
}
template <>
std::string valueOf(const Param& param) {
    return param.getString();
}

// Gives every field of the table its default; fields shared by two options
// get it before either is looked up.
struct SetDefault {
    PackerOptions& options;
    void operator()(std::monostate) const {}
    template <class T>
    void operator()(const Setting<T>& setting) const {
        options.*setting.field = setting.byDefault;
    }
};

// Stores the value of a given option.
struct SetValue {
    PackerOptions& options;
    const Param& param;
    void operator()(std::monostate) const {}
    template <class T>
    void operator()(const Setting<T>& setting) const {
        options.*setting.field = valueOf<T>(param);
    }
};

// Each option is looked up by its own scan of the command line.
void readOptionTable(PackerOptions& options, int argc, const char* const argv[]) {
    // Defaults go in a separate pass before any lookup. Otherwise a later entry sharing a field
    // could overwrite a value that an earlier entry stored. For example, "-h" sets helpRequested,
    // and the later "help" entry's default of false would undo it.
    for (const OptionSpec& option : kOptions) std::visit(SetDefault{options}, option.target);
    for (const OptionSpec& option : kOptions) {
        // Entries without a target, such as -snapToGrid, are shown in the usage text but never
        // read, so giving them has no effect here.
        if (std::holds_alternative<std::monostate>(option.target)) continue;
        // Each Param scans argv separately, so the work grows with the number of table entries
        // times the arguments.
        const Param param(option.key, option.kind, argc, argv);
        if (!param.given()) continue;
        std::visit(SetValue{options, param}, option.target);
        // The mark is set only after the value is stored, and only when the option appears on the
        // command line.
        if (option.givenMark) options.*option.givenMark = true;
    }
}

// areaWeight and wireWeight must lie in 0 .. 1; otherwise the run stops, with status 0.
void requireWeight(float value, const char* message) {
    // Both ends are allowed: 0 and 1 pass, while 1.01 or -0.1 stop the run.
    if (value > 1 || value < 0) throw common::Failure(message, 0);
}

// The rules that join several options, in the order in which their messages
// and checks come.
void applyRules(PackerOptions& options, int argc) {
    // A Param built with NOPARAM from argc alone; when it reports found, help is requested just as
    // if -h had been given.
    if (Param(Param::NOPARAM, argc).found()) options.helpRequested = true;
    if (options.preRdcRatioGiven) std::cout << "DEBUG| preRdcRatio = " << options.preRdcRatio << '\n';
    // startTime follows timeInit unless -startTime is given. For example, "-timeInit 500" alone
    // yields a startTime of 500, so the table default of 30000 for startTime is always replaced in
    // that case.
    if (!options.startTimeGiven) options.startTime = options.timeInit;
    requireWeight(options.areaWeight, "areaWeight should be : 0 <= areaWeight <= 1");
    requireWeight(options.wireWeight, "wireWeight should be : 0 <= wireWeight <= 1");
    // This comes before the useSteiner rule, so "-wireWeight 0 -useSteiner" still ends with minWL
    // true.
    if (options.wireWeight == 0) options.minWL = false;
    // Giving -AR or -noScaleTerms turns terminal scaling off. The field has no table entry, so
    // when neither is given it keeps whatever value it already held.
    if (options.aspectRatioGiven || options.noScaleTerms) options.scaleTerminals = false;
    // An outline takes priority over -AR and -maxWS. reqdAR becomes the box's width divided by its
    // height, so a box twice as wide as it is high gives 2, and maxWS is forced to 0.
    if (options.outlineGiven) {
        options.outline = tarselfp::parseBBox(options.outlineText);
        options.scaleTerminals = false;
        options.reqdAR = options.outline.width() / options.outline.height();
        options.maxWS = 0;
    }
    if (options.useSteiner) options.minWL = true;
}

const char* yesNo(bool value) { return value ? "Yes" : "No"; }

}  // namespace

// verbosity is built from the same arguments before the table is read.
PackerOptions::PackerOptions(int argc, const char* const argv[]) : verbosity(argc, argv) {
    readOptionTable(*this, argc, argv);
    applyRules(*this, argc);
    // Nothing in the packing draws random numbers; the generators are seeded all the same.
    const unsigned generatorSeed = seedGiven ? seed : static_cast<unsigned>(std::time(nullptr));
    // The seed comes from -s when given, otherwise from the current time. Both generators get the
    // same value, so a fixed -s repeats both sequences.
    std::srand(generatorSeed);
    srandom(generatorSeed);
}

void PackerOptions::printAnnealerParams(std::ostream& out) const {
    out << "Annealer Parameters: \n"
        << "   normalizing Time:  " << timeInit << '\n'
        << "   start Time:        " << startTime << '\n'
        << "   cooling Time:      " << timeCool << '\n'
        << "   fixed-outline?     " << yesNo(reqdAR != kNoOutline) << '\n';
    // reqdAR keeps kNoOutline unless -AR or -outline sets it, and only then are the aspect-ratio
    // and whitespace lines printed.
    if (reqdAR != kNoOutline)
        out << "    -reqd Aspect Ratio:  " << reqdAR << '\n' << "    -maximum WS:         " << maxWS << "%\n";
    out << "   minimize WL?       " << yesNo(minWL) << '\n';
    // The Steiner and weight lines appear only when minWL ends up true, which also covers the case
    // where -useSteiner forced it on.
    if (minWL)
        out << "    minimize Steiner WL?  " << yesNo(useSteiner) << '\n'
            << "    -wireWeight =  " << wireWeight << '\n'
            << "    -areaWeight =  " << areaWeight << '\n';
    // scaleTerminals is printed as left by the rules, so it already reflects -AR, -outline and
    // -noScaleTerms.
    out << "   scale terminals?        " << yesNo(scaleTerminals) << '\n'
        << "   soft blks exist?        " << yesNo(soft) << '\n'
        << "   use initial placement?  " << yesNo(takePl) << '\n'
        << "   compact init plmt?      " << yesNo(initCompact) << '\n'
        << "   compact final plmt?     " << yesNo(compact) << '\n'
        << "   use quad-pl as initial? " << yesNo(initQP) << '\n'
        << "   number of iteration? " << iterations << '\n'
        << '\n';
}

// Prints the usage lines in table order and skips entries with no usage line, such as -cluster,
// -preRdcRatio, -noScaleTerms, -h and -help.
void PackerOptions::printUsage(std::ostream& out, const char* programName) {
    out << programName << '\n';
    for (const OptionSpec& option : kOptions)
        if (option.usage) out << option.usage << '\n';
    out << '\n';
}
