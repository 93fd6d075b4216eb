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

    // Set from the option table (PackerOptions.cpp), which holds their
    // options and defaults.
    bool helpRequested;     // -h, -help, or an empty command line
    bool versionRequested;  // -version: the release line, no run
    double preRdcRatio;
    bool cluster;
    bool soft;
    bool initQP;
    std::string baseName;
    std::string savePlName;
    std::string saveLumoPlName;
    std::string saveLumoName;
    std::string saveName;
    std::string representation;
    unsigned seed;
    int iterations;
    int maxIterHier;
    float timeLimit;
    bool plot;  // also set by the three plotNo options
    bool plotNoNets;
    bool plotNoSlacks;
    bool plotNoNames;
    bool takePl;
    bool solveMulti;
    bool clusterPhysical;
    bool solveTop;
    float maxWSHier;
    bool usePhyLocHier;
    bool dontClusterMacros;
    int maxTopLevelNodes;
    float timeInit;
    float timeCool;
    float startTime;  // timeInit unless given
    float reqdAR;
    float maxWS;
    bool minWL;
    bool useSteiner;
    bool printSteiner;
    float areaWeight;
    float wireWeight;
    bool fastSP;
    bool initCompact;
    bool compact;
    bool noRotation;
    bool noScaleTerms;
    std::string outlineText;

    // Which options the command line gave.
    bool seedGiven = false;
    bool timeLimitGiven = false;
    bool savePl = false;
    bool saveLumoPl = false;
    bool saveLumo = false;
    bool save = false;
    bool preRdcRatioGiven = false;
    bool startTimeGiven = false;
    bool aspectRatioGiven = false;
    bool outlineGiven = false;

    // Derived from several options.
    bool scaleTerminals = true;
    tarselfp::BBox outline;

    // reqdAR's value when no fixed outline is asked for.
    static constexpr float kNoOutline = -9999;
};
