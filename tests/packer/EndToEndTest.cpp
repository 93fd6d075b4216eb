// bin/boxlay.exe run as the planner runs it, in a private working directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "PackerTestSupport.h"
#include "WorkDir.h"

namespace {

// Each run test uses this command, and some append options to it.
const std::string kCall = "./bin/boxlay.exe -f output -FPrep SeqPair";

// Expected first on every run, including help and runs that stop on an option check.
const std::string kNotice =
    "-=##=oooooo===<\n"
    "FLUTE: rectilinear Steiner trees by Chris Chu, Iowa State University\n"
    "see http://home.eng.iastate.edu/~cnchu/flute.html\n"
    "\n"
    "FLUTE is freely available for academic use.\n"
    "Binary and source code distributions of Tamblo authorized\n"
    "for industrial use (not containing FLUTE) are\n"
    "available unconditionally upon request from the\n"
    "Tamblo maintainers.\n"
    "\n"
    "\n";

// The parameter echo for the default options, the same text that OptionsTest expects from
// printAnnealerParams.
const std::string kEcho =
    "Annealer Parameters: \n"
    "   normalizing Time:  30000\n"
    "   start Time:        30000\n"
    "   cooling Time:      0.01\n"
    "   fixed-outline?     No\n"
    "   minimize WL?       No\n"
    "   scale terminals?        Yes\n"
    "   soft blks exist?        No\n"
    "   use initial placement?  No\n"
    "   compact init plmt?      No\n"
    "   compact final plmt?     No\n"
    "   use quad-pl as initial? No\n"
    "   number of iteration? 1\n"
    "\n";

// The reading steps for the planner's files. No .pl, .nets, .times or .wts file is written, so
// these ERROR and WARNING lines belong to a successful run with status 0.
const std::string kReading =
    "/*{{{*/\n"
    "Reading Nodes (files output.blocks and output.pl)\n"
    "DEBUG| parseNodes()\n"
    "ERROR: .pl file could not be opened successfully\n"
    "WARNING| .times file could not be opened successfully\n"
    "Reading Nets (file output.nets)\n"
    "ERROR: .nets file could not be opened successfully\n"
    "WARNING: .wts file could not be opened successfully\n"
    "Done creating DB \n";

// Each run prints this summary twice, before and after packing. shots and profit are strings so
// they match the program's own number format.
std::string reportLines(int total, int onStencil, const std::string& shots, const std::string& profit) {
    return "DB::printResult()| the total number of characters is " + std::to_string(total) +
           "\nDB::printResult()| the number of characters on stencil is " + std::to_string(onStencil) +
           "\nDB::printResult()| the total number of ProfitOverlap is " + shots +
           "\nDB::printResult()| the total number of Profit is " + profit + "\n";
}

// The run's output with the measured time taken out.
std::string withoutTime(const std::string& out) {
    // The time differs between runs, so it is replaced by a fixed T to let the whole output be
    // compared; the character class covers plain and exponent forms such as 1.5e-05.
    return std::regex_replace(out, std::regex("totalTime = [0-9.e+-]+\n"), "totalTime = T\n");
}

// The files the planner writes: blocks in list order, allowances by position.
void writeInput(const WorkDir& dir, const std::vector<std::string>& blocks, const std::string& blanks,
                const std::string& floorsize = "100  100\n") {
    dir.write("output.blocks", blocksFile(blocks));
    dir.write("output.blanks", blanks);
    // Passing an empty floorsize leaves the file out, which the no-floorsize test relies on.
    if (!floorsize.empty()) dir.write("floorsize.input", floorsize);
}

void writeSoundInput(const WorkDir& dir) {
    // M9 is 120 units in y, more than the 100 by 100 stencil from the default floorsize.
    writeInput(dir, {blockLine("M12", 30, 40, 57, 3), blockLine("M4", 30, 40, 50, 3), blockLine("M9", 30, 120, 40, 3)},
               "0  2  2\n1  2  2\n2  0  0\n");
}

TEST(BoxlayRun, PlannerCallPacksAndWritesThePlacement) {
    WorkDir dir;
    writeSoundInput(dir);
    const WorkDir::Result result = dir.run(kCall);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // The 147 in the first report equals the three vsbShots values, 57 + 50 + 40. The profit of
    // 101 after packing equals (57 - 3) + (50 - 3) for the two blocks on the stencil.
    EXPECT_EQ(withoutTime(result.out), kNotice + kEcho + kReading + reportLines(3, 0, "147", "0") +
                                           "maxWidth = 100 maxHeight = 100\n"
                                           "/*}}}*/\n" +
                                           reportLines(3, 2, "46", "101") +
                                           "totalTime = T\n\n\n\n"
                                           "DEBUG| prepare to write out.plt\n"
                                           "Saving in txt Format out.fp\n");
    // The second block sinks 2 units into the first; the 120 units tall one fits nowhere.
    EXPECT_EQ(dir.read("out.fp"), "3\nM12 0 0\nM4 0 38\nM9 100 100\n");
}

TEST(BoxlayRun, EmptyPackingListGivesAnEmptyPlacement) {
    WorkDir dir;
    writeInput(dir, {}, "");
    const WorkDir::Result result = dir.run(kCall);
    EXPECT_EQ(result.status, 0);
    // With no blocks, both reports are all zeros, and out.fp holds only its count.
    EXPECT_NE(result.out.find(reportLines(0, 0, "0", "0") + "maxWidth"), std::string::npos);
    EXPECT_EQ(dir.read("out.fp"), "0\n");
}

TEST(BoxlayRun, NothingFitsAndNoFloorsizeFile) {
    WorkDir dir;
    writeInput(dir, {blockLine("M1", 1000, 5, 9, 1), blockLine("M2", 5, 1000, 9, 1)}, "", "");
    const WorkDir::Result result = dir.run(kCall);
    EXPECT_EQ(result.status, 0);
    // 18 is the two vsbShots of 9. Without floorsize.input the expected text shows a 1000 by 1000
    // size, and both blocks are left at (1000, 1000).
    EXPECT_NE(result.out.find("Done creating DB \n" + reportLines(2, 0, "18", "0") +
                              "WARNING| floorplanning size can be determined by floorsize.input\n"
                              "maxWidth = 1000 maxHeight = 1000\n"),
              std::string::npos);
    EXPECT_EQ(dir.read("out.fp"), "2\nM1 1000 1000\nM2 1000 1000\n");
}

TEST(BoxlayRun, ClusterMergesSimilarBlocks) {
    WorkDir dir;
    writeInput(dir, {blockLine("M1", 20, 10, 11, 1), blockLine("M2", 25, 10, 11, 1), blockLine("M3", 5, 5, 90, 1)},
               "0  2  2\n1  2  2\n2  9  9\n");
    const WorkDir::Result result = dir.run(kCall + " -cluster");
    EXPECT_EQ(result.status, 0);
    // The report still counts 3 on the stencil, though out.fp lists only two names. The profit of
    // 109 equals (11 - 1) + (11 - 1) + (90 - 1).
    EXPECT_NE(result.out.find("/*}}}*/\n" + reportLines(2, 3, "3", "109")), std::string::npos);
    // M1 and M2 side by side (43 wide) sink 2 units into M3.
    EXPECT_EQ(dir.read("out.fp"), "2\nM1 0 3\nM3 0 0\n");
}

TEST(BoxlayRun, ThousandsOfBlocks) {
    WorkDir dir;
    std::vector<std::string> blocks;
    std::string blanks;
    for (int k = 0; k < 1200; ++k) {
        // The sizes cycle through k % 41 and k % 37, so the 1200 blocks repeat in pattern but not
        // in name.
        blocks.push_back(blockLine("M" + std::to_string(k), 20 + k % 41, 20 + k % 37, 30 + k % 7, 1 + k % 3));
        blanks += std::to_string(k) + "  " + std::to_string(k % 4) + "  " + std::to_string(k % 4) + "\n";
    }
    writeInput(dir, blocks, blanks, "1000  1000\n");
    const WorkDir::Result result = dir.run(kCall);
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("DB::printResult()| the total number of characters is 1200\n"), std::string::npos);
    const std::string placement = dir.read("out.fp");
    // Positions are not fixed for this many blocks, so only the leading count and the first name
    // are checked; rfind from position 0 is a starts-with test.
    EXPECT_EQ(placement.rfind("1200\nM0 ", 0), 0u);
    // One line for the count plus one line per block.
    EXPECT_EQ(std::count(placement.begin(), placement.end(), '\n'), 1201);
}

TEST(BoxlayRun, MissingInputsStopBeforeThePlacement) {
    struct Case {
        const char* remove;
        int status;
        std::string lastLine;
    };
    const Case cases[] = {
        {"output.blocks", 1, "ERROR: cannot open file output.blocks\n"},
        {"output.blanks", 255, "ERROR: .blanks file could not be opened successfully\n"},
    };
    for (const Case& c : cases) {
        WorkDir dir;
        writeSoundInput(dir);
        // The file is removed after the sound input is written, so each case lacks exactly one
        // input.
        dir.run(std::string("rm ") + c.remove);
        const WorkDir::Result result = dir.run(kCall);
        EXPECT_EQ(result.status, c.status) << c.remove;
        const std::string& out = result.out;
        // Asserted first so that the substr below never starts before the beginning of the output.
        ASSERT_GE(out.size(), c.lastLine.size());
        EXPECT_EQ(out.substr(out.size() - c.lastLine.size()), c.lastLine);
        EXPECT_FALSE(dir.exists("out.fp")) << c.remove;
    }
}

TEST(BoxlayRun, HelpAndEmptyCommandLinePrintTheUsage) {
    WorkDir dir;
    const WorkDir::Result help = dir.run("./bin/boxlay.exe -h");
    EXPECT_EQ(help.status, 0);
    // The usage itself goes to err, and -h adds the verbosity line to out.
    EXPECT_EQ(help.out, kNotice + " -verb 1_1_1 | silent \n" + kEcho);
    EXPECT_EQ(help.err.rfind("./bin/boxlay.exe\n-f filename\n", 0), 0u);
    const std::string end =
        "\n-snapToGrid   (snap to row and site grid)\n-version     (print the release and stop)\n\n";
    EXPECT_EQ(help.err.substr(help.err.size() - end.size()), end);

    const WorkDir::Result empty = dir.run("./bin/boxlay.exe");
    EXPECT_EQ(empty.status, 0);
    // A bare command line prints the usage too, but without the verbosity line.
    EXPECT_EQ(empty.out, kNotice + kEcho);
    EXPECT_EQ(empty.err, help.err);
}

TEST(BoxlayRun, OptionChecksEndTheRunEarly) {
    WorkDir dir;
    writeSoundInput(dir);
    const WorkDir::Result weight = dir.run(kCall + " -areaWeight 1.5");
    EXPECT_EQ(weight.status, 0);
    // The run ends right after the message with status 0, before the parameter echo is printed.
    EXPECT_EQ(weight.out, kNotice + "areaWeight should be : 0 <= areaWeight <= 1\n");

    const WorkDir::Result verbosity = dir.run(kCall + " -verb 1_2");
    // The shell reports the abort as 128 + SIGABRT.
    EXPECT_EQ(verbosity.status, 134);
    EXPECT_EQ(verbosity.out, kNotice);
    EXPECT_NE(verbosity.err.find("\n Can't ctruct Verbosity: need at least 3 levels\n   (Fatal error in verbosity:"),
              std::string::npos);
    EXPECT_NE(verbosity.err.find(")\nThe random seed for this run was 4294967295\n"), std::string::npos);
    EXPECT_FALSE(dir.exists("out.fp"));
}

TEST(BoxlayRun, SteinerTablesAreLoadedWhenAsked) {
    WorkDir dir;
    writeSoundInput(dir);
    const std::string advice =
        "Please make sure POWV9.dat and PORT9.dat\n(found in the Flute directory of Tamblo)\n"
        "are in the current working directory.\n";
    // The tables are opened only when -useSteiner or -printSteiner is given; each failed load
    // exits with status 1 before out.fp is written.
    const WorkDir::Result missing = dir.run(kCall + " -useSteiner");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.out.find("/*{{{*/\nError in opening POWV9.dat\n" + advice), std::string::npos);
    EXPECT_FALSE(dir.exists("out.fp"));

    const SteinerFiles tables = steinerFiles();
    dir.write("POWV9.dat", tables.powv);
    const WorkDir::Result noPort = dir.run(kCall + " -printSteiner");
    EXPECT_EQ(noPort.status, 1);
    EXPECT_NE(noPort.out.find("/*{{{*/\nError in opening PORT9.dat\n" + advice), std::string::npos);

    // Half the file makes opening succeed and reading fail, which tests the third error message.
    dir.write("PORT9.dat", tables.port.substr(0, tables.port.size() / 2));
    const WorkDir::Result shortPort = dir.run(kCall + " -useSteiner");
    EXPECT_EQ(shortPort.status, 1);
    EXPECT_NE(shortPort.out.find("/*{{{*/\nError in reading PORT9.dat: "), std::string::npos);
    EXPECT_FALSE(dir.exists("out.fp"));

    dir.write("PORT9.dat", tables.port);
    const WorkDir::Result loaded = dir.run(kCall + " -useSteiner");
    EXPECT_EQ(loaded.status, 0);
    EXPECT_NE(loaded.out.find("/*{{{*/\nReading Nodes"), std::string::npos);
    // With the tables loaded, the placement is the same as in the plain run.
    EXPECT_EQ(dir.read("out.fp"), "3\nM12 0 0\nM4 0 38\nM9 100 100\n");
}

// Damaged inputs of every kind end in a defined way: a complete run or a stated stop.
TEST(BoxlayRun, DamagedInputsNeverCrash) {
    std::string binary;
    // Fixed 4096 bytes of non-text content, the same on every run.
    for (int k = 0; k < 4096; ++k) binary.push_back(static_cast<char>((k * 7919 + k / 13) % 256));
    const std::string sound = blocksFile({blockLine("M1", 30, 40, 9, 1), blockLine("M2", 20, 10, 9, 1)});
    struct Case {
        std::string blocks;
        std::string blanks;
        std::string floorsize;
    };
    // In order: non-text content in all three files, cut-off text, bad numbers, huge declared
    // counts, degenerate shapes with float extremes, and numbers 100000 digits long.
    const Case cases[] = {
        {binary, binary, binary},
        {sound.substr(0, sound.size() / 2), "0  2", "100"},
        {sound.substr(0, sound.size() - 9), "0 1 1\n1 x", "100 abc"},
        {"NumSoftRectangularBlocks : 0\nNumHardRectilinearBlocks : 2000000000\nNumTerminals : 2000000000\n" +
             blockLine("M1", 5, 5, 9, 1),
         "0 1e39 -1e39\n", "2147483647 2147483647"},
        {blocksFile({"M1 hardrectilinear 2000000000 (0, 0)", "M2 hardrectilinear 4 (0, 0) (0, 0) (0, 0) (0, 0) 9 1",
                     "M3 hardrectilinear 4 (0, 0) (0, -5) (-5, -5) (-5, 0) 9 1", "M4 softrectangular -4 -1 -1",
                     "M5 hardrectilinear 4 (0, 0) (0, 3e38) (3e38, 3e38) (3e38, 0) 9 1",
                     "M6 hardrectilinear 4 (0, 0) (0, 1e-30) (1e30, 1e-30) (1e30, 0) 1e38 -1e38"}),
         "0 3e38 3e38\n1 -3e38 -3e38\n2 1e-45 1e-45\n5 99999999999 99999999\n", "1 1"},
        {sound, std::string(100000, '9'), std::string(100000, '7')},
    };
    for (const Case& c : cases) {
        WorkDir dir;
        dir.write("output.blocks", c.blocks);
        dir.write("output.blanks", c.blanks);
        dir.write("floorsize.input", c.floorsize);
        // -cluster is added so that clustering also sees the damaged data.
        const WorkDir::Result result = dir.run(kCall + " -cluster");
        // Any case may end in a full run or a stated stop, but never with other statuses or
        // anything on err. A full run must leave out.fp.
        EXPECT_TRUE(result.status == 0 || result.status == 1) << result.status << result.err;
        EXPECT_EQ(result.err, "");
        if (result.status == 0) {
            EXPECT_TRUE(dir.exists("out.fp"));
        }
    }
}

}  // namespace
