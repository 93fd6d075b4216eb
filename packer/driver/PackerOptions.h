#pragma once

#include <ostream>
#include <string>

#include "db/FPcommon.h"
#include "verbosity.h"

// The packer's command line. Its surface is that of a general floorplanner;
// in this program only -f, -cluster, -useSteiner/-printSteiner, the weight
// and outline checks and -preRdcRatio change what a run does. Building it may
// print the verbosity line or the preRdcRatio line, or stop the run over an
// areaWeight or wireWeight outside 0 to 1 (common::Failure, status 0).
class PackerOptions {
public:
    PackerOptions(int argc, const char* const argv[]);

    // The annealing settings, printed right after construction.
    void printAnnealerParams(std::ostream& out) const;
    // The usage text, headed by the program's invocation name.
    static void printUsage(std::ostream& out, const char* programName);

    // Built first: with -h or -help it prints its line before anything else.
    Verbosity verbosity;
    // The command line is empty or asks for help.
    bool helpRequested = false;
    double preRdcRatio = 0;
    bool cluster = false;
    bool noSeed = true;
    bool timeLimitGiven = false;
    bool soft = false;
    bool initQP = false;
    std::string baseName;
    std::string savePlName;
    std::string saveLumoPlName;
    std::string saveLumoName;
    std::string saveName;
    bool savePl = false;
    bool saveLumoPl = false;
    bool saveLumo = false;
    bool save = false;
    std::string representation = "Best";
    unsigned seed = 0;
    int iterations = 1;
    int maxIterHier = 10;
    float timeLimit = 0;
    bool plot = false;
    bool plotNoNets = false;
    bool plotNoSlacks = false;
    bool plotNoNames = false;
    bool takePl = false;
    bool solveMulti = false;
    bool clusterPhysical = false;
    bool solveTop = false;
    float maxWSHier = 15;
    bool usePhyLocHier = false;
    bool dontClusterMacros = false;
    int maxTopLevelNodes = -9999;
    float timeInit = 30000;
    float timeCool = 0.01f;
    float startTime = 30000;
    float reqdAR = -9999;
    float maxWS = 15;
    bool minWL = false;
    bool useSteiner = false;
    bool printSteiner = false;
    float areaWeight = 0.4f;
    float wireWeight = 0.4f;
    bool fastSP = false;
    bool initCompact = false;
    bool compact = false;
    bool scaleTerminals = true;
    tarselfp::BBox outline;
    bool noRotation = false;

    // reqdAR's value when no fixed outline is asked for.
    static constexpr float kNoOutline = -9999;
};
