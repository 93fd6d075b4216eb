// Whole torvel runs in a private working directory, with stand-in scripts for
// the packers and the solver where a test fixes what they return.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "Fixture2D.h"

namespace {

// Three characters on a 100 x 100 stencil, one region; none is removed, and
// by unit profit their order stays 0, 1, 2.
const std::vector<Char> kChars{{40, 30, 4, 6, 57, 3, {2}}, {20, 20, 2, 2, 9, 1, {3}}, {50, 50, 0, 0, 20, 2, {1}}};

const std::string kBlocksHeader =
    "KOVA blocks 1.0\n"
    "# Created      : Thu Nov 16 02:11:49 PST 2000\n"
    "# User         : qelmar\n"
    "# Platform     : SunOS 5.6 sparc\n"
    "NumSoftRectangularBlocks : 0\n";

class EndToEnd : public testing::Test {
protected:
    void SetUp() override {
        dir.write("b.blocks", blocksText(100, kChars));
        dir.write("b.times", timesText(kChars));
    }

    void script(const std::string& name, const std::string& body) const {
        dir.write(name, "#!/bin/sh\n" + body);
        chmod(dir.file(name).c_str(), 0755);
    }

    // A packer that keeps a copy of its inputs and its command line, talks on
    // its console and leaves the given placement.
    void packer(const std::string& name, const std::string& outFp) const {
        script("bin/" + name,
               "echo \"$0 $*\" > packer.log\n"
               "cp output.blocks seen.blocks; cp output.blanks seen.blanks; cp floorsize.input seen.size\n"
               "echo packer talk\n"
               "printf '" +
                   outFp + "' > out.fp\n");
    }

    WorkDir::Result torvel(const std::string& options) const { return dir.run("./torvel -type 2 -bench b " + options); }

    // The files a finished run leaves besides the ones it was given.
    std::vector<std::string> leftOver(std::vector<std::string> own) const {
        std::vector<std::string> names = dir.entries();
        std::vector<std::string> rest;
        own.insert(own.end(), {"b.blocks", "b.times", "benchmark", "bin", "rungrb.csh", "torvel"});
        for (const std::string& n : names)
            if (std::find(own.begin(), own.end(), n) == own.end()) rest.push_back(n);
        return rest;
    }

    WorkDir dir;
};

// What torvel prints from the solve step on.
std::string fromSolve(const std::string& out) {
    const size_t at = out.find("DEBUG| Design2D::solve()");
    return at == std::string::npos ? out : out.substr(at);
}

std::string resultStat(int onStencil, int shots) {
    return "\n"
           "============================  Result Statistics  ========================= \n"
           " # of Characters on Stencil                          : " +
           std::to_string(onStencil) +
           "\n"
           " # of Shot on region 0                               : " +
           std::to_string(shots) +
           "\n"
           " # of Shot for the whole CP/MCC System               : " +
           std::to_string(shots) +
           "\n"
           "========================================================================== \n";
}

const std::string kDebug = "DEBUG| Design2D::solve(), preRemoveRatio_=0.3, preSelectRatio_=0\n";

struct PackerCase {
    int algo;
    const char* program;
};

void PrintTo(const PackerCase& c, std::ostream* os) { *os << "algo " << c.algo; }

class SinglePacking : public EndToEnd, public testing::WithParamInterface<PackerCase> {};

TEST_P(SinglePacking, HandsEveryCharacterToItsPackerAndCleansUp) {
    packer(GetParam().program, "3\\nM1 30 0\\nM0 0 0\\nM2 100 100\\n");
    const auto r = torvel("-algo " + std::to_string(GetParam().algo));
    EXPECT_EQ(r.status, 0);
    // Characters 0 and 1 are on the stencil, 2 was not placed: 2*3 + 3*1 + 1*20.
    EXPECT_EQ(fromSolve(r.out), kDebug + resultStat(2, 29));
    EXPECT_EQ(dir.read("packer.log"), "./bin/" + std::string(GetParam().program) + " -f output -FPrep SeqPair\n");
    EXPECT_EQ(dir.read("seen.blocks"), kBlocksHeader +
                                           "NumHardRectilinearBlocks : 3\n"
                                           "NumTerminals : 0\n"
                                           "M0 hardrectilinear 4 (0, 0) (0, 40) (30, 40) (30, 0) 57 3\n"
                                           "M1 hardrectilinear 4 (0, 0) (0, 20) (20, 20) (20, 0) 9 1\n"
                                           "M2 hardrectilinear 4 (0, 0) (0, 50) (50, 50) (50, 0) 20 2\n");
    EXPECT_EQ(dir.read("seen.blanks"), "0  4  6\n1  2  2\n2  0  0\n");
    EXPECT_EQ(dir.read("seen.size"), "100  100\n");
    EXPECT_EQ(leftOver({"packer.log", "seen.blocks", "seen.blanks", "seen.size"}), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Strategies, SinglePacking,
                         testing::Values(PackerCase{3, "tilvane.exe"}, PackerCase{4, "boxlay.exe"}),
                         [](const testing::TestParamInfo<PackerCase>& info) {
                             return "Algo" + std::to_string(info.param.algo);
                         });

// With a count threshold of 1 the two equal characters become one box of
// length 56; the box is placed and its second member lands 26 to its right.
TEST_F(EndToEnd, ClusteringHandsBoxesToThePacker) {
    std::vector<Char> chars{kChars[0], kChars[0], kChars[2]};
    dir.write("b.blocks", blocksText(100, chars));
    dir.write("b.times", timesText(chars));
    packer("tilvane.exe", "2\\nM2 50 50\\nM0 44 0\\n");
    const auto r = torvel("-algo 1 -clusternum 1");
    EXPECT_EQ(r.status, 0);
    // Member 1 at x 70 reaches 100: all three fit. Shots 2*3 + 2*3 + 1*2.
    EXPECT_EQ(fromSolve(r.out), kDebug + resultStat(3, 14));
    const std::string blocks = dir.read("seen.blocks");
    const std::string head = kBlocksHeader + "NumHardRectilinearBlocks : 2\nNumTerminals : 0\n";
    EXPECT_EQ(blocks.substr(0, head.size()), head);
    EXPECT_NE(blocks.find("\nM0 hardrectilinear 4 (0, 0) (0, 40) (56, 40) (56, 0) 114 6\n"), std::string::npos);
    EXPECT_NE(blocks.find("\nM2 hardrectilinear 4 (0, 0) (0, 50) (50, 50) (50, 0) 20 2\n"), std::string::npos);
    EXPECT_EQ(leftOver({"packer.log", "seen.blocks", "seen.blanks", "seen.size"}), std::vector<std::string>{});
}

TEST_F(EndToEnd, MemberPushedOutOfTheStencilIsOff) {
    std::vector<Char> chars{kChars[0], kChars[0]};
    dir.write("b.blocks", blocksText(100, chars));
    dir.write("b.times", timesText(chars));
    packer("tilvane.exe", "1\\nM0 45 0\\n");  // member 1 at x 71 reaches 101
    const auto r = torvel("-algo 1 -clusternum 1");
    EXPECT_EQ(fromSolve(r.out), kDebug + resultStat(1, 2 * 3 + 2 * 57));
}

struct BrokenPlacement {
    const char* name;
    const char* packerBody;  // nullptr: no packer at all
    const char* message;
};

void PrintTo(const BrokenPlacement& c, std::ostream* os) { *os << c.name; }

class NoPlacement : public EndToEnd, public testing::WithParamInterface<BrokenPlacement> {};

TEST_P(NoPlacement, StopsBeforeTheResult) {
    dir.write("out.fp", "3\nM0 0 0\nM1 0 0\nM2 0 0\n");  // left by an earlier run
    std::filesystem::remove(dir.file("bin/tilvane.exe"));
    if (GetParam().packerBody) script("bin/tilvane.exe", GetParam().packerBody);
    const auto r = torvel("-algo 3");
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(fromSolve(r.out), kDebug + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Packers, NoPlacement,
    testing::Values(BrokenPlacement{"WritesNothing", "exit 3\n", "ERROR| can NOT open out.fp"},
                    BrokenPlacement{"EmptyFile", ": > out.fp\n", "ERROR| can NOT read the block count in out.fp"},
                    BrokenPlacement{"NoCount", "echo 'M0 1 1' > out.fp\n",
                                    "ERROR| can NOT read the block count in out.fp"}),
    [](const testing::TestParamInfo<BrokenPlacement>& info) { return std::string(info.param.name); });

// Packers that place nothing, write garbage or stack their blocks: only a
// legal stencil is taken, the refusals are reported, and the plan passes the
// checker with the statistics it recounts.
struct FakePacker {
    const char* name;
    const char* outFp;
    const char* warning;
    int onStencil;
    int shots;
};

void PrintTo(const FakePacker& c, std::ostream* os) { *os << c.name; }

class FakePackers : public EndToEnd, public testing::WithParamInterface<FakePacker> {};

TEST_P(FakePackers, LeaveOnlyALegalStencil) {
    for (const char* name : {"tilvane.exe", "boxlay.exe"}) packer(name, GetParam().outFp);
    for (const char* algo : {"1", "3", "4"}) {
        const auto r = torvel(std::string("-algo ") + algo + " -plan plan.txt");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(fromSolve(r.out), kDebug + GetParam().warning + resultStat(GetParam().onStencil, GetParam().shots))
            << "algo " << algo;
        const auto check = dir.run("./bin/stencilcheck --bench b --plan plan.txt");
        EXPECT_EQ(check.status, 0) << "algo " << algo << "\n" << check.out;
    }
}

// Off the stencil the three characters cost 2*57 + 3*9 + 1*20 shots.
INSTANTIATE_TEST_SUITE_P(
    Packers, FakePackers,
    testing::Values(FakePacker{"PlacesNothing", "0\\n", "WARNING| 3 packer placements refused: 3 not placed\n", 0, 161},
                    FakePacker{"Garbage", "3\\nfoo bar baz\\nM1 x y\\nM7 1 1\\n",
                               "WARNING| 3 packer placements refused: 3 not placed\n", 0, 161},
                    FakePacker{"Stacked", "3\\nM0 0 0\\nM1 0 0\\nM2 0 0\\n",
                               "WARNING| 2 packer placements refused: 2 overlapping\n", 1, 2 * 3 + 27 + 20},
                    FakePacker{"BeforeTheEdges", "3\\nM0 -1 0\\nM1 0 -1\\nM2 50 50\\n",
                               "WARNING| 2 packer placements refused: 2 outside the stencil\n", 1, 114 + 27 + 2}),
    [](const testing::TestParamInfo<FakePacker>& info) { return std::string(info.param.name); });

TEST_F(EndToEnd, ExactProgramTakesOnlyALegalSolution) {
    script("rungrb.csh",
           "printf '# Objective value = -80\\na_0 1\\na_1 1\\nx_1 10\\ny_1 10\\na_2 1\\n' > problem.sol\n");
    const auto r = torvel("-algo 2");
    EXPECT_EQ(r.status, 0);
    // Character 1 lies on character 0, character 2 on both: only 0 stays.
    EXPECT_EQ(fromSolve(r.out),
              kDebug + "WARNING| 2 solver placements refused: 2 overlapping\n" + resultStat(1, 6 + 27 + 20));
}

// A benchmark whose files are the packer's exchange files would be
// overwritten and removed with them: the run stops before writing anything.
class ExchangeName : public EndToEnd, public testing::WithParamInterface<const char*> {};

TEST_P(ExchangeName, IsRefusedBeforeAnythingIsWritten) {
    const std::string blocks = blocksText(100, kChars);
    dir.write("output.blocks", blocks);
    dir.write("output.times", timesText(kChars));
    std::filesystem::create_symlink("../output.blocks", dir.file("benchmark/alias.blocks"));
    std::filesystem::create_symlink("../output.times", dir.file("benchmark/alias.times"));
    const std::string bench = GetParam()[0] == '/' ? dir.path() + GetParam() : GetParam();
    for (const char* algo : {"2", "4"}) {
        const auto r = dir.run(std::string("./torvel -type 2 -algo ") + algo + " -bench " + bench);
        EXPECT_EQ(r.status, 255) << r.out;
        const std::string error = "ERROR| benchmark file " + bench + ".blocks is the exchange file output.blocks";
        EXPECT_EQ(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1).substr(0, error.size()), error) << r.out;
        EXPECT_EQ(r.out.find("ERROR| "), r.out.rfind("ERROR| "));
        EXPECT_EQ(dir.read("output.blocks"), blocks);
        EXPECT_EQ(leftOver({"output.blocks", "output.times"}), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Names, ExchangeName,
                         testing::Values("output", "./output", "benchmark/../output", "/output", "benchmark/alias"));

// A stray output.pl makes the packer shrink its blocks to one unit and stack
// them; the run says so, keeps the file, and still leaves a legal stencil.
TEST_F(EndToEnd, StrayPackerCompanionIsReportedAndKept) {
    const std::string stray = "M0 0 0 DIMS (1, 1)\nM1 0 0 DIMS (1, 1)\nM2 0 0 DIMS (1, 1)\n";
    dir.write("output.pl", stray);
    for (const char* algo : {"3", "4"}) {
        const auto r = torvel(std::string("-algo ") + algo + " -plan plan.txt");
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find("WARNING| stray packer input in the working directory, read with the blocks: output.pl\n"),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(dir.read("output.pl"), stray);
        EXPECT_EQ(dir.run("./bin/stencilcheck --bench b --plan plan.txt").status, 0) << "algo " << algo;
    }
}

// The stand-in solver checks it was given ILP.lp and answers with a mix of
// good, repeated, unknown and malformed lines.
TEST_F(EndToEnd, ExactProgramPutsTheChosenCharactersAtTheSolverPlaces) {
    script("rungrb.csh",
           "test \"$1\" = ILP.lp || exit 1\n"
           "cp ILP.lp seen.lp\n"
           "cat > problem.sol <<'EOF'\n"
           "# Objective value = -70\n"
           "a_0 0\n"
           "a_0 1\n"
           "x_0 50.9\n"
           "y_0 37.5\n"
           "a_1 0.0999\n"
           "a_2 0.1\n"
           "y_2 50\n"
           "p_0_1 1\n"
           "a_9 1\n"
           "a_-1 1\n"
           "a_1x 1\n"
           "z_1 1\n"
           "a_1\n"
           "EOF\n"
           "echo yb solved\n");
    const auto r = torvel("-algo 2");
    EXPECT_EQ(r.status, 0);
    // Shots 2*3 + 3*9 + 1*2.
    EXPECT_EQ(fromSolve(r.out), kDebug + "yb solved\n" + resultStat(2, 35));
    const std::string head = "Minimize\n - 54 a_0 - 8 a_1 - 18 a_2\nSubject To\n";
    EXPECT_EQ(dir.read("seen.lp").substr(0, head.size()), head);
    EXPECT_EQ(leftOver({"seen.lp", "ILP.lp", "problem.sol"}), std::vector<std::string>{});
}

TEST_F(EndToEnd, ExactProgramWithoutSolutionStopsWithStatusOne) {
    dir.write("problem.sol", "\na_0 1\na_1 1\na_2 1\n");  // left by an earlier run
    script("rungrb.csh", "exit 0\n");
    const auto r = torvel("-algo 2");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(fromSolve(r.out), kDebug + "ERROR| can NOT open \"problem.sol\"\n");
}

// Sizes, blanks, shots and places far beyond the stencil, in every strategy
// (negative blanks and shots are refused by the reader).
class AbsurdSizes : public EndToEnd, public testing::WithParamInterface<int> {};

TEST_P(AbsurdSizes, NeverCrashAStep) {
    const int big = 2000000000;
    const Char huge{big, big, big, big, big, 0, {big}};
    std::vector<Char> chars{huge, huge, kChars[1]};
    dir.write("b.blocks", blocksText(100, chars));
    dir.write("b.times", timesText(chars));
    for (const char* name : {"tilvane.exe", "boxlay.exe"}) packer(name, "3\\nM0 1e+30 -1e+30\\nM1 0 0\\nM2 -5 0\\n");
    script("rungrb.csh", "printf 'x\\na_0 1\\nx_0 1e300\\ny_0 -1e300\\na_1 1\\na_2 1\\n' > problem.sol\n");
    const auto r = torvel("-algo " + std::to_string(GetParam()) + " -clusternum 1 -clusterdist 1e12");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find(" # of Characters on Stencil"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Strategies, AbsurdSizes, testing::Values(1, 2, 3, 4));

// With the real packers and solver: of three 60 x 60 characters on a 100 x 100
// stencil only one fits, and every strategy keeps the most profitable one.
class RealPrograms : public EndToEnd, public testing::WithParamInterface<int> {};

TEST_P(RealPrograms, KeepTheOneCharacterThatFits) {
    std::vector<Char> chars{{60, 60, 0, 0, 10, 1, {1}}, {60, 60, 0, 0, 30, 1, {1}}, {60, 60, 0, 0, 20, 1, {1}}};
    dir.write("b.blocks", blocksText(100, chars));
    dir.write("b.times", timesText(chars));
    const auto r = torvel("-algo " + std::to_string(GetParam()));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(resultStat(1, 10 + 1 + 20)), std::string::npos) << r.out;
    std::vector<std::string> solverFiles;
    if (GetParam() == 2) solverFiles = {"ILP.lp", "problem.sol", "gurobi.log"};
    EXPECT_EQ(leftOver(solverFiles), std::vector<std::string>{});
}

// Two characters 52 high on a stencil of 100 stack only if they may share
// more than their vertical blanks of 0; their horizontal blanks of 9 must not
// serve as the vertical allowance.
TEST_P(RealPrograms, StackOnlyWithinTheVerticalBlanks) {
    std::vector<Char> chars(2, Char{52, 90, 9, 0, 10, 1, {1}});
    dir.write("b.blocks", blocksText(100, chars));
    dir.write("b.times", timesText(chars));
    const auto r = torvel("-algo " + std::to_string(GetParam()));
    EXPECT_NE(r.out.find(resultStat(1, 1 + 10)), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Strategies, RealPrograms, testing::Values(1, 2, 3, 4));

// A character wider than the stencil stays off; the solver still plans the
// rest instead of facing an infeasible program.
TEST_F(EndToEnd, ExactProgramPlansAroundAnOversizedCharacter) {
    std::vector<Char> chars{{60, 60, 0, 0, 10, 1, {1}}, {110, 20, 0, 0, 50, 1, {1}}};
    dir.write("b.blocks", blocksText(100, chars));
    dir.write("b.times", timesText(chars));
    const auto r = torvel("-algo 2");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(resultStat(1, 1 + 50)), std::string::npos) << r.out;
}

// A strategy number the 2D form does not have plans nothing: it is named and
// the run fails, leaving nothing behind.
TEST_F(EndToEnd, UnknownStrategyFailsAndCleansUp) {
    std::vector<Char> chars(5, Char{10, 10, 1, 1, 9, 1, {1, 1, 1, 1, 1}});
    dir.write("b.blocks", blocksText(100, chars));
    dir.write("b.times", timesText(chars));
    const auto r = torvel("-algo 6");  // no strategy has the number 6
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(fromSolve(r.out),
              "DEBUG| Design2D::solve(), preRemoveRatio_=0.4, preSelectRatio_=0.2\n"
              "ERROR| no 2D strategy 6: choose 1 to 5\n");
    EXPECT_EQ(leftOver({}), std::vector<std::string>{});
}

}  // namespace
