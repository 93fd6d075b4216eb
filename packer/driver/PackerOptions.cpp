#include "PackerOptions.h"

#include <cstdlib>
#include <ctime>
#include <iostream>

#include "common/Failure.h"
#include "paramproc.h"

using tarselfp::toSingle;

namespace {

// areaWeight and wireWeight must lie in 0 .. 1; otherwise the run stops, with status 0.
void requireWeight(float value, const char* message) {
    if (value > 1 || value < 0) throw common::Failure(message, 0);
}

const char* yesNo(bool value) { return value ? "Yes" : "No"; }

const char* const kUsageLines[] = {
    "-f filename",
    "-s int        (give a fixed seed)",
    "-n int        (determine number of runs. default 1)",
    "-t float     (set a time limit on the annealing run)",
    "-FPrep {SeqPair | BTree | Best} (floorplan representation default: Best)",
    "-save basefilename       (save design in bookshelf format)",
    "-savePl baseFilename     (save .pl file of solution)",
    "-saveLumoPl basefilename (save .pl in Lumo format)",
    "-saveLumo basefilename   (save design in Lumo format)",
    "-plot         (plot the output solution to out.plt file)",
    "-plotNoNets   (plot without the nets)",
    "-plotNoSlacks (plot without slacks info)",
    "-plotNoNames  (plot without name of blocks)",
    "-timeInit float  (initial normalizing time: default 30000)",
    "-startTime float (annealing initial time: default timeInit)",
    "-timeCool float  (annealing cool time: default 0.01",
    "-AR float  (required Aspect Ratio of fixed outline: default no Fixed Outline)",
    "-maxWS float (maxWS(%) allowed if fixed outline constraints)",
    "-outline xMin,yMin,xMax,yMax (specify the fixed box to floorplan in instead of AR and maxWS)",
    "-maxWSHier float (maxWS(%) for each hierarchical block)",
    "-usePhyLocHier (use physical locs which updating locs of sub-blocks of clustered blocks)",
    "-maxTopLevelNodes int (max # top level nodes during clustering)",
    "-maxIterHier int (max # of iterations in hierarchical mode to satisfy fixed-outline)",
    "-minWL        (minimize WL default turned off)",
    "-noRotation   (disable rotation of all blocks default turned off)",
    "-useSteiner   (minimize Steiner WL default turned off)",
    "-printSteiner (print Steiner WL in run summary)",
    "-wireWeight float  (default 0.4)",
    "-areaWeight float  (default 0.4)",
    "-soft         (soft Blocks present in input default no)",
    "-initQP       (start the annealing with a QP solution)",
    "-fastSP       (use O(nlog n) algo for sequence pair evaluation)",
    "-takePl       (take a placement and convert to sequence pair for use as initial solution)",
    "-solveMulti   (solve as multiLevel heirarchy)",
    "-clusterPhysical (use Physical Heirarchy)",
    "-dontClusterMacros (keep Macros out of Clustering)",
    "-solveTop     (solve only top level of heirarchy)",
    "-compact      (compact the final solution)",
    "-initCompact  (construct initial SP by compaction)",
    "-snapToGrid   (snap to row and site grid)",
};

// Stores the text of a given text option; true when it was given.
bool takeText(const Param& param, std::string& text) {
    if (!param.stringGiven()) return false;
    text = param.getString();
    return true;
}

}  // namespace

PackerOptions::PackerOptions(int argc, const char* const argv[]) : verbosity(argc, argv) {
    // Each option is looked up by its own scan of the command line.
    auto param = [&](const char* key, Param::Type kind) { return Param(key, kind, argc, argv); };
    const Param f = param("f", Param::STRING);
    const Param savePlParam = param("savePl", Param::STRING);
    const Param saveLumoPlParam = param("saveLumoPl", Param::STRING);
    const Param saveLumoParam = param("saveLumo", Param::STRING);
    const Param saveParam = param("save", Param::STRING);
    const Param fpRep = param("FPrep", Param::STRING);
    const Param h = param("h", Param::FLAG);
    const Param help = param("help", Param::FLAG);
    const Param s = param("s", Param::UNSIGNED);
    const Param n = param("n", Param::INT);
    const Param t = param("t", Param::DOUBLE);
    const Param maxIterHierParam = param("maxIterHier", Param::INT);
    const Param timeInitParam = param("timeInit", Param::DOUBLE);
    const Param timeCoolParam = param("timeCool", Param::DOUBLE);
    const Param startTimeParam = param("startTime", Param::DOUBLE);
    const Param ar = param("AR", Param::DOUBLE);
    const Param maxWSParam = param("maxWS", Param::DOUBLE);
    const Param minWLParam = param("minWL", Param::FLAG);
    const Param wireWeightParam = param("wireWeight", Param::DOUBLE);
    const Param areaWeightParam = param("areaWeight", Param::DOUBLE);
    const Param softParam = param("soft", Param::FLAG);
    const Param initQPParam = param("initQP", Param::FLAG);
    const Param fastSPParam = param("fastSP", Param::FLAG);
    const Param plotParam = param("plot", Param::FLAG);
    const Param plotNoNetsParam = param("plotNoNets", Param::FLAG);
    const Param plotNoSlacksParam = param("plotNoSlacks", Param::FLAG);
    const Param plotNoNamesParam = param("plotNoNames", Param::FLAG);
    const Param takePlParam = param("takePl", Param::FLAG);
    const Param solveMultiParam = param("solveMulti", Param::FLAG);
    const Param clusterPhysicalParam = param("clusterPhysical", Param::FLAG);
    const Param solveTopParam = param("solveTop", Param::FLAG);
    const Param maxWSHierParam = param("maxWSHier", Param::DOUBLE);
    const Param usePhyLocHierParam = param("usePhyLocHier", Param::FLAG);
    const Param dontClusterMacrosParam = param("dontClusterMacros", Param::FLAG);
    const Param maxTopLevelNodesParam = param("maxTopLevelNodes", Param::INT);
    const Param compactParam = param("compact", Param::FLAG);
    const Param initCompactParam = param("initCompact", Param::FLAG);
    const Param preRdcRatioParam = param("preRdcRatio", Param::DOUBLE);
    const Param clusterParam = param("cluster", Param::FLAG);

    helpRequested = Param(Param::NOPARAM, argc).found() || h.found() || help.found();

    if (preRdcRatioParam.doubleGiven()) {
        preRdcRatio = preRdcRatioParam.getDouble();
        std::cout << "DEBUG| preRdcRatio = " << preRdcRatio << '\n';
    }
    cluster = clusterParam.found();

    takeText(f, baseName);
    savePl = takeText(savePlParam, savePlName);
    saveLumoPl = takeText(saveLumoPlParam, saveLumoPlName);
    saveLumo = takeText(saveLumoParam, saveLumoName);
    save = takeText(saveParam, saveName);
    takeText(fpRep, representation);

    noSeed = !s.unsignedGiven();
    if (!noSeed) seed = s.getUnsigned();
    iterations = n.found() ? n.getInt() : 1;
    if (maxIterHierParam.found()) maxIterHier = maxIterHierParam.getInt();
    if (t.doubleGiven()) {
        timeLimit = toSingle(t.getDouble());
        timeLimitGiven = true;
    }

    if (timeInitParam.doubleGiven()) timeInit = toSingle(timeInitParam.getDouble());
    if (timeCoolParam.doubleGiven()) timeCool = toSingle(timeCoolParam.getDouble());
    startTime = startTimeParam.doubleGiven() ? toSingle(startTimeParam.getDouble()) : timeInit;

    if (ar.doubleGiven()) {
        reqdAR = toSingle(ar.getDouble());
        scaleTerminals = false;
    }
    if (maxWSParam.doubleGiven()) maxWS = toSingle(maxWSParam.getDouble());
    if (maxWSHierParam.doubleGiven()) maxWSHier = toSingle(maxWSHierParam.getDouble());

    if (usePhyLocHierParam.found()) usePhyLocHier = true;
    if (maxTopLevelNodesParam.found()) maxTopLevelNodes = maxTopLevelNodesParam.getInt();
    if (minWLParam.found()) minWL = true;

    if (areaWeightParam.doubleGiven()) {
        areaWeight = toSingle(areaWeightParam.getDouble());
        requireWeight(areaWeight, "areaWeight should be : 0 <= areaWeight <= 1");
    }
    if (wireWeightParam.doubleGiven()) {
        wireWeight = toSingle(wireWeightParam.getDouble());
        requireWeight(wireWeight, "wireWeight should be : 0 <= wireWeight <= 1");
        if (wireWeight == 0) minWL = false;
    }

    soft = softParam.found();
    initQP = initQPParam.found();
    fastSP = fastSPParam.found();
    plotNoNets = plotNoNetsParam.found();
    plotNoSlacks = plotNoSlacksParam.found();
    plotNoNames = plotNoNamesParam.found();
    plot = plotParam.found() || plotNoNets || plotNoSlacks || plotNoNames;
    takePl = takePlParam.found();
    solveMulti = solveMultiParam.found();
    clusterPhysical = clusterPhysicalParam.found();
    solveTop = solveTopParam.found();
    dontClusterMacros = dontClusterMacrosParam.found();
    compact = compactParam.found();
    initCompact = initCompactParam.found();

    if (param("noScaleTerms", Param::FLAG).found()) scaleTerminals = false;

    const Param outlineParam = param("outline", Param::STRING);
    if (outlineParam.stringGiven()) {
        outline = tarselfp::parseBBox(outlineParam.getString());
        scaleTerminals = false;
        reqdAR = outline.width() / outline.height();
        maxWS = 0;
    }

    if (param("useSteiner", Param::FLAG).found()) minWL = useSteiner = true;
    if (param("printSteiner", Param::FLAG).found()) printSteiner = true;
    if (param("noRotation", Param::FLAG).found()) noRotation = true;

    // Nothing in the packing draws random numbers; the generators are seeded all the same.
    const unsigned generatorSeed = noSeed ? static_cast<unsigned>(std::time(nullptr)) : seed;
    std::srand(generatorSeed);
    srandom(generatorSeed);
}

void PackerOptions::printAnnealerParams(std::ostream& out) const {
    out << "Annealer Parameters: \n"
        << "   normalizing Time:  " << timeInit << '\n'
        << "   start Time:        " << startTime << '\n'
        << "   cooling Time:      " << timeCool << '\n'
        << "   fixed-outline?     " << yesNo(reqdAR != kNoOutline) << '\n';
    if (reqdAR != kNoOutline)
        out << "    -reqd Aspect Ratio:  " << reqdAR << '\n' << "    -maximum WS:         " << maxWS << "%\n";
    out << "   minimize WL?       " << yesNo(minWL) << '\n';
    if (minWL)
        out << "    minimize Steiner WL?  " << yesNo(useSteiner) << '\n'
            << "    -wireWeight =  " << wireWeight << '\n'
            << "    -areaWeight =  " << areaWeight << '\n';
    out << "   scale terminals?        " << yesNo(scaleTerminals) << '\n'
        << "   soft blks exist?        " << yesNo(soft) << '\n'
        << "   use initial placement?  " << yesNo(takePl) << '\n'
        << "   compact init plmt?      " << yesNo(initCompact) << '\n'
        << "   compact final plmt?     " << yesNo(compact) << '\n'
        << "   use quad-pl as initial? " << yesNo(initQP) << '\n'
        << "   number of iteration? " << iterations << '\n'
        << '\n';
}

void PackerOptions::printUsage(std::ostream& out, const char* programName) {
    out << programName << '\n';
    for (const char* line : kUsageLines) out << line << '\n';
    out << '\n';
}
