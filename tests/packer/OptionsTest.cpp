// The option object: defaults, settings, checks, echo and usage.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PackerOptions.h"
#include "PackerTestSupport.h"

namespace {

// The fields a test reads, copied out of PackerOptions so that the parse helper can return them.
struct Parsed {
    std::string printed;  // while building
    std::string echo;
    bool help = false;
    bool cluster = false;
    bool useSteiner = false;
    std::string baseName;
};

// The program name goes in as argv[0]. The pointers stay valid because words outlives the
// constructor call.
Parsed parse(std::vector<std::string> words) {
    words.insert(words.begin(), "boxlay");
    std::vector<const char*> argv;
    argv.reserve(words.size());
    for (const std::string& word : words) argv.push_back(word.c_str());
    Parsed parsed;
    CoutCapture out;
    const PackerOptions options(static_cast<int>(argv.size()), argv.data());
    // Read right after construction, so printed holds only what the constructor wrote to cout; the
    // echo goes to its own stream.
    parsed.printed = out.str();
    std::ostringstream echo;
    options.printAnnealerParams(echo);
    parsed.echo = echo.str();
    parsed.help = options.helpRequested;
    parsed.cluster = options.cluster;
    parsed.useSteiner = options.useSteiner;
    parsed.baseName = options.baseName;
    return parsed;
}

// The closing echo lines shared by most expected texts.
const std::string kTail =
    "   soft blks exist?        No\n"
    "   use initial placement?  No\n"
    "   compact init plmt?      No\n"
    "   compact final plmt?     No\n"
    "   use quad-pl as initial? No\n"
    "   number of iteration? 1\n"
    "\n";

TEST(PackerOptions, PlannerCallEchoesTheDefaults) {
    const Parsed parsed = parse({"-f", "output", "-FPrep", "SeqPair"});
    EXPECT_EQ(parsed.printed, "");
    EXPECT_FALSE(parsed.help);
    EXPECT_EQ(parsed.baseName, "output");
    EXPECT_EQ(parsed.echo,
              "Annealer Parameters: \n"
              "   normalizing Time:  30000\n"
              "   start Time:        30000\n"
              "   cooling Time:      0.01\n"
              "   fixed-outline?     No\n"
              "   minimize WL?       No\n"
              "   scale terminals?        Yes\n" +
                  kTail);
}

TEST(PackerOptions, EmptyCommandLineAndHelpAskForUsage) {
    EXPECT_TRUE(parse({}).help);
    EXPECT_TRUE(parse({"-help"}).help);
    const Parsed h = parse({"-f", "x", "-h"});
    EXPECT_TRUE(h.help);
    // Only -h is expected to add this verbosity line while building.
    EXPECT_EQ(h.printed, " -verb 1_1_1 | silent \n");
}

TEST(PackerOptions, OutlineFixesAspectRatioAndWhiteSpace) {
    // The outline is xMin,yMin,xMax,yMax. 200 by 100 gives the aspect ratio 2 and 0% white space,
    // and turns terminal scaling off.
    const Parsed parsed = parse({"-outline", "0,0,200,100"});
    EXPECT_EQ(parsed.echo,
              "Annealer Parameters: \n"
              "   normalizing Time:  30000\n"
              "   start Time:        30000\n"
              "   cooling Time:      0.01\n"
              "   fixed-outline?     Yes\n"
              "    -reqd Aspect Ratio:  2\n"
              "    -maximum WS:         0%\n"
              "   minimize WL?       No\n"
              "   scale terminals?        No\n" +
                  kTail);
}

TEST(PackerOptions, TimesAspectRatioAndWeights) {
    const Parsed parsed = parse({"-timeInit", "500", "-timeCool", "0.5", "-AR", "1.5", "-maxWS", "7", "-minWL",
                                 "-areaWeight", "0.25", "-n", "3", "-takePl", "-compact"});
    // -timeInit sets both the normalizing and the start time. -AR turns fixed-outline on, -takePl
    // sets initial placement, and -compact sets final compaction.
    EXPECT_EQ(parsed.echo,
              "Annealer Parameters: \n"
              "   normalizing Time:  500\n"
              "   start Time:        500\n"
              "   cooling Time:      0.5\n"
              "   fixed-outline?     Yes\n"
              "    -reqd Aspect Ratio:  1.5\n"
              "    -maximum WS:         7%\n"
              "   minimize WL?       Yes\n"
              "    minimize Steiner WL?  No\n"
              "    -wireWeight =  0.4\n"
              "    -areaWeight =  0.25\n"
              "   scale terminals?        No\n"
              "   soft blks exist?        No\n"
              "   use initial placement?  Yes\n"
              "   compact init plmt?      No\n"
              "   compact final plmt?     Yes\n"
              "   use quad-pl as initial? No\n"
              "   number of iteration? 3\n"
              "\n");
}

TEST(PackerOptions, FlagsThatChangeMinimizeWL) {
    // With wireWeight 0, -minWL alone does not turn wire minimizing on.
    EXPECT_NE(parse({"-minWL", "-wireWeight", "0"}).echo.find("   minimize WL?       No\n"), std::string::npos);
    // -useSteiner turns wire minimizing on even with wireWeight 0.
    const Parsed steiner = parse({"-useSteiner", "-wireWeight", "0"});
    EXPECT_TRUE(steiner.useSteiner);
    EXPECT_NE(steiner.echo.find("   minimize WL?       Yes\n    minimize Steiner WL?  Yes\n    -wireWeight =  0\n"),
              std::string::npos);
    EXPECT_NE(parse({"-noScaleTerms"}).echo.find("   scale terminals?        No\n"), std::string::npos);
    // -startTime wins over the start time that -timeInit sets, even when it comes first.
    EXPECT_NE(parse({"-startTime", "12", "-timeInit", "500"}).echo.find("   start Time:        12\n"),
              std::string::npos);
}

TEST(PackerOptions, PreRdcRatioAndClusterAreTaken) {
    const Parsed parsed = parse({"-preRdcRatio", "0.125", "-cluster"});
    // The ratio is echoed as a DEBUG line during construction.
    EXPECT_EQ(parsed.printed, "DEBUG| preRdcRatio = 0.125\n");
    EXPECT_TRUE(parsed.cluster);
}

TEST(PackerOptions, WeightsOutsideZeroToOneStopTheRun) {
    const std::string area = "areaWeight should be : 0 <= areaWeight <= 1";
    const std::string wire = "wireWeight should be : 0 <= wireWeight <= 1";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"-areaWeight", "1.5"}, area},
        {{"-wireWeight", "-0.1"}, wire},
        {{"-wireWeight", "2", "-areaWeight", "-1"}, area},
        {{"-outline", "0,0", "-wireWeight", "1.01"}, wire},
    };
    for (const auto& c : cases) {
        // failureOf returns the common::Failure thrown during parsing. Each case expects exit
        // status 0.
        const common::Failure failure = failureOf([&] { parse(c.first); });
        EXPECT_EQ(failure.what(), c.second);
        EXPECT_EQ(failure.status(), 0);
    }
}

TEST(PackerOptionsDeathTest, OutlineWithoutThreeCommasIsFatal) {
    // The parentheses are escaped because EXPECT_DEATH reads the pattern as a regular expression.
    EXPECT_DEATH(parse({"-outline", "0,0,200"}), ", expected parsing BBox  \\(Fatal error in FPcommon:");
}

// The options built quietly from the words after the program name.
PackerOptions build(std::vector<std::string> words) {
    // Same argv building as parse, but construction output is discarded and the whole object is
    // returned.
    words.insert(words.begin(), "boxlay");
    std::vector<const char*> argv;
    argv.reserve(words.size());
    for (const std::string& word : words) argv.push_back(word.c_str());
    CoutCapture quiet;
    return PackerOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(PackerOptions, DefaultsOfTheFieldsTheEchoDoesNotShow) {
    const PackerOptions o = build({"-f", "output"});
    EXPECT_EQ(o.representation, "Best");
    EXPECT_EQ(o.maxIterHier, 10);
    EXPECT_EQ(o.maxWSHier, 15);
    EXPECT_EQ(o.maxTopLevelNodes, -9999);
    EXPECT_EQ(o.timeLimit, 0);
    EXPECT_EQ(o.preRdcRatio, 0);
    EXPECT_EQ(o.saveName + o.savePlName + o.saveLumoPlName + o.saveLumoName, "");
    for (bool flag : {o.seedGiven,   o.timeLimitGiven, o.save,
                      o.savePl,      o.saveLumoPl,     o.saveLumo,
                      o.plot,        o.plotNoNets,     o.plotNoSlacks,
                      o.plotNoNames, o.solveMulti,     o.clusterPhysical,
                      o.solveTop,    o.usePhyLocHier,  o.dontClusterMacros,
                      o.fastSP,      o.noRotation,     o.printSteiner,
                      o.cluster,     o.outline.valid})
        EXPECT_FALSE(flag);
}

TEST(PackerOptions, EachOptionSetsItsFieldAndMark) {
    // Outline 1,2,5,10 gives reqdAR (5 - 1) / (10 - 2) = 0.5.
    const PackerOptions o = build({"-FPrep",
                                   "SeqPair",
                                   "-s",
                                   "7",
                                   "-t",
                                   "2.5",
                                   "-maxIterHier",
                                   "3",
                                   "-maxWSHier",
                                   "4",
                                   "-maxTopLevelNodes",
                                   "5",
                                   "-save",
                                   "a",
                                   "-savePl",
                                   "b",
                                   "-saveLumoPl",
                                   "c",
                                   "-saveLumo",
                                   "d",
                                   "-plotNoSlacks",
                                   "-solveMulti",
                                   "-clusterPhysical",
                                   "-solveTop",
                                   "-usePhyLocHier",
                                   "-dontClusterMacros",
                                   "-fastSP",
                                   "-noRotation",
                                   "-printSteiner",
                                   "-snapToGrid",
                                   "-outline",
                                   "1,2,5,10"});
    EXPECT_EQ(o.representation, "SeqPair");
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_TRUE(o.timeLimitGiven);
    EXPECT_EQ(o.timeLimit, 2.5f);
    EXPECT_EQ(o.maxIterHier, 3);
    EXPECT_EQ(o.maxWSHier, 4);
    EXPECT_EQ(o.maxTopLevelNodes, 5);
    EXPECT_EQ(o.saveName + o.savePlName + o.saveLumoPlName + o.saveLumoName, "abcd");
    for (bool flag :
         {o.save, o.savePl, o.saveLumoPl, o.saveLumo, o.plot, o.plotNoSlacks, o.solveMulti, o.clusterPhysical,
          o.solveTop, o.usePhyLocHier, o.dontClusterMacros, o.fastSP, o.noRotation, o.printSteiner, o.outline.valid})
        EXPECT_TRUE(flag);
    // -plotNoSlacks also sets plot, which is expected true above, while plotNoNets stays false.
    EXPECT_FALSE(o.plotNoNets);
    EXPECT_EQ(o.outline.xMin, 1);
    EXPECT_EQ(o.outline.yMax, 10);
    EXPECT_EQ(o.reqdAR, 0.5f);
}

TEST(PackerOptions, SeedAtItsMaximumAndAspectRatioOfNoOutline) {
    // The test expects this seed value not to count as given; it is the same seed the verbosity
    // run prints when no -s is given.
    EXPECT_FALSE(build({"-s", "4294967295"}).seedGiven);
    // Given, the aspect ratio turns terminal scaling off even with the value that means no outline.
    const Parsed parsed = parse({"-AR", "-9999"});
    EXPECT_NE(parsed.echo.find("   fixed-outline?     No\n"), std::string::npos);
    EXPECT_NE(parsed.echo.find("   scale terminals?        No\n"), std::string::npos);
}

TEST(PackerOptions, UsageListsTheOptions) {
    std::ostringstream usage;
    PackerOptions::printUsage(usage, "./bin/boxlay.exe");
    const std::string text = usage.str();
    // The usage starts with the program name as passed in, then the -f line.
    EXPECT_EQ(text.rfind("./bin/boxlay.exe\n-f filename\n-s int        (give a fixed seed)\n", 0), 0u);
    EXPECT_NE(text.find("\n-timeCool float  (annealing cool time: default 0.01\n"), std::string::npos);
    const std::string end = "-snapToGrid   (snap to row and site grid)\n-version     (print the release and stop)\n\n";
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    // Counting newlines fixes the number of usage lines at 43, so adding or dropping an option
    // changes it.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 43);
}

}  // namespace
