#include <gtest/gtest.h>

#include <tuple>

#include <filesystem>
#include <regex>

#include "RowFixture.h"

namespace {

namespace fs = std::filesystem;

// Six characters, two rows of 100, two regions. Greedy puts 2 3 4 in row 0
// and 5 0 in row 1; character 1 (length 38) fits nowhere.
const std::vector<Char> kSix = {
    {40, 4, 6, 1, 12, {5, 0}},  {38, 2, 2, 1, 9, {1, 7}},  {30, 8, 8, 1, 20, {2, 2}},
    {50, 10, 0, 2, 30, {1, 1}}, {20, 0, 10, 1, 5, {3, 0}}, {45, 5, 5, 1, 15, {0, 4}},
};

void writeScript(const WorkDir& dir, const std::string& name, const std::string& body) {
    dir.write(name, "#!/bin/sh\n" + body);
    fs::permissions(dir.file(name), fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

// A tour solver standing in for LKH: counts its runs and writes the tour that
// `nodes` prints (a shell snippet that may use $n, the dimension).
void fakeTourSolver(const WorkDir& dir, const std::string& nodes) {
    writeScript(dir, "bin/LKH",
                "n=$(sed -n 's/^DIMENSION: //p' TSP.txt)\n"
                "echo run >> lkh.runs\n"
                "{ echo 'NAME : test.tour'; echo 'DIMENSION : '$n; echo TOUR_SECTION; " +
                    nodes + "; echo -1; echo EOF; } > result\n");
}

// A solver script that counts its runs and leaves the given solution file.
void fakeSolver(const WorkDir& dir, const std::string& solution) {
    dir.write("solution.txt", solution);
    writeScript(dir, "rungrb.csh", "echo run >> solver.runs\ncp solution.txt problem.sol\n");
}

int lineCount(const WorkDir& dir, const std::string& name) {
    if (!dir.exists(name)) return 0;
    const std::string text = dir.read(name);
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

struct Stats {
    int characters = -1;
    std::vector<int> regions;
    int system = -1;
};

Stats resultStats(const std::string& out) {
    Stats stats;
    std::smatch m;
    if (std::regex_search(out, m, std::regex(R"( # of Characters on Stencil +: (-?\d+)\n)")))
        stats.characters = std::stoi(m[1]);
    const std::regex region(R"( # of Shot on region \d+ +: (-?\d+)\n)");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), region); it != std::sregex_iterator(); ++it)
        stats.regions.push_back(std::stoi((*it)[1]));
    if (std::regex_search(out, m, std::regex(R"( # of Shot for the whole CP/MCC System +: (-?\d+)\n)")))
        stats.system = std::stoi(m[1]);
    return stats;
}

// The entries a run may leave: what the directory held before, plus `extra`.
void expectOnlyLeft(const WorkDir& dir, std::vector<std::string> before, const std::vector<std::string>& extra) {
    before.insert(before.end(), extra.begin(), extra.end());
    std::sort(before.begin(), before.end());
    EXPECT_EQ(dir.entries(), before);
}

class Fixture : public testing::Test {
protected:
    void SetUp() override { writeBench(dir, "six", 2, 100, kSix); }
    WorkDir::Result torvel(const std::string& algo) const {
        return dir.run("./torvel -type 1 -algo " + algo + " -bench six");
    }
    WorkDir dir;
};

TEST_F(Fixture, GreedyPlacesByProfitPerLengthWithoutTourSolver) {
    fakeTourSolver(dir, "seq 1 $n");
    const auto before = dir.entries();
    const auto run = torvel("4");
    ASSERT_EQ(run.status, 0) << run.out;
    const Stats stats = resultStats(run.out);
    EXPECT_EQ(stats.characters, 5);
    EXPECT_EQ(stats.regions, (std::vector<int>{21, 71}));
    EXPECT_EQ(stats.system, 71);
    EXPECT_EQ(lineCount(dir, "lkh.runs"), 0);
    expectOnlyLeft(dir, before, {});
}

// Tours that cannot be used leave each row as it was, which the identity tour
// reproduces; the run goes on and cleans up.
class Tours : public Fixture, public testing::WithParamInterface<const char*> {};

TEST_P(Tours, UnusableTourKeepsTheRow) {
    fakeTourSolver(dir, "seq 1 $n");
    const auto identity = torvel("3");
    ASSERT_EQ(identity.status, 0) << identity.out;
    ASSERT_GT(lineCount(dir, "lkh.runs"), 0);

    fakeTourSolver(dir, GetParam());
    const auto before = dir.entries();
    const auto run = torvel("3");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(resultStats(run.out).regions, resultStats(identity.out).regions);
    EXPECT_EQ(resultStats(run.out).characters, resultStats(identity.out).characters);
    expectOnlyLeft(dir, before, {});
}

INSTANTIATE_TEST_SUITE_P(Cases, Tours,
                         testing::Values("seq $n -1 1",             // a good tour, for comparison
                                         "echo 1; echo 1; echo 2",  // repeated node
                                         "seq 0 $((n - 1))",        // node 0
                                         "seq 2 $((n + 1))",        // node beyond n
                                         "echo 1",                  // too short
                                         "true"));                  // no node at all

struct NoTourCase {
    const char* what;
    int rows;
    std::vector<Char> chars;
};

void PrintTo(const NoTourCase& c, std::ostream* os) { *os << c.what; }

class NoTour : public testing::TestWithParam<NoTourCase> {};

TEST_P(NoTour, TourSolverIsNotStarted) {
    WorkDir dir;
    writeBench(dir, "bench", GetParam().rows, 100, GetParam().chars);
    fakeTourSolver(dir, "seq 1 $n");
    const auto run = dir.run("./torvel -type 1 -algo 3 -bench bench");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(lineCount(dir, "lkh.runs"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoTour,
                         testing::Values(NoTourCase{"no profit", 1, std::vector<Char>(3, {30, 0, 0, 5, 5, {1}})},
                                         NoTourCase{"nothing fits", 1, std::vector<Char>(3, ch(101, 0, 0))},
                                         NoTourCase{"two per row", 2, std::vector<Char>(4, ch(50, 0, 0))}));

// A character of no length is no character: the reader refuses it, as the
// checker does, instead of planning what no plan check accepts.
TEST(ZeroLength, CharactersOfNoLengthAreRefused) {
    WorkDir dir;
    writeBench(dir, "bench", 1, 100, {ch(0, 0, 0), ch(0, 0, 0, 1), ch(100, 0, 0), ch(0, 0, 0, 0)});
    fakeTourSolver(dir, "seq $n -1 1");
    for (const char* algo : {"3", "4"}) {
        const auto run = dir.run(std::string("./torvel -type 1 -algo ") + algo + " -bench bench");
        EXPECT_EQ(run.status, 255) << algo;
        EXPECT_NE(run.out.find("ERROR| can NOT read record 0 of file: bench.blocks\n"), std::string::npos) << run.out;
    }
}

// A change of units (every length, blank and the capacity times 1000) plans
// the same stencil: long rows are chosen like short ones.
TEST(Units, ThousandfoldLengthsGiveTheSameStencil) {
    std::vector<Char> scaled = kSix;
    for (Char& c : scaled) {
        c.length *= 1000;
        c.lblank *= 1000;
        c.rblank *= 1000;
    }
    WorkDir dir;
    writeBench(dir, "small", 1, 150, kSix);
    writeBench(dir, "large", 1, 150000, scaled);
    fakeTourSolver(dir, "seq 1 $n");
    for (const std::string algo : {"3", "4"}) {
        const auto small = dir.run("./torvel -type 1 -algo " + algo + " -bench small");
        const auto large = dir.run("./torvel -type 1 -algo " + algo + " -bench large");
        ASSERT_EQ(large.status, 0) << large.out;
        EXPECT_EQ(resultStats(large.out).characters, resultStats(small.out).characters) << algo;
        EXPECT_EQ(resultStats(large.out).regions, resultStats(small.out).regions) << algo;
    }
}

// The most profitable character is taller than the rows: every strategy
// leaves it off (strategy 2 even when the solver names it) and says so once.
class TallCharacter : public testing::TestWithParam<const char*> {};

TEST_P(TallCharacter, StaysOffTheStencilWithOneWarning) {
    Char tall = ch(20, 0, 0, 90);
    tall.width = 41;
    WorkDir dir;
    writeBench(dir, "bench", 1, 100, {ch(30, 0, 0), tall, ch(30, 0, 0)});
    fakeTourSolver(dir, "seq 1 $n");
    fakeSolver(dir, "# Objective value = -98\na0_0 1\na1_0 1\na2_0 1\n");
    const auto run = dir.run(std::string("./torvel -type 1 -algo ") + GetParam() + " -bench bench");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(resultStats(run.out).characters, 2) << run.out;
    EXPECT_EQ(resultStats(run.out).regions, (std::vector<int>{92}));
    const std::string warning = "WARNING| 1 characters are taller than the rows (40) and stay off the stencil\n";
    EXPECT_NE(run.out.find(warning), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("WARNING|"), run.out.rfind("WARNING|"));
}

INSTANTIATE_TEST_SUITE_P(Strategies, TallCharacter, testing::Values("1", "2", "3", "4"));

TEST_F(Fixture, ExistingFilterScriptIsUsedAndRemoved) {
    fakeTourSolver(dir, "seq $n -1 1");
    dir.write("checkintodigital.pl",
              "open M, \">filter.used\"; close M;\n"
              "open IN, \"result\" or die; open OUT, \">resultout\" or die;\n"
              "while (<IN>) { print OUT $_ if /^(\\d|-)/; }\n");
    const auto run = torvel("3");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(dir.exists("filter.used"));
    EXPECT_FALSE(dir.exists("checkintodigital.pl"));
}

// A tour solver that the system cannot start by itself, a script without a
// "#!" line, still runs (through the shell) and orders the rows.
TEST_F(Fixture, TourSolverWithoutInterpreterLineRuns) {
    fakeTourSolver(dir, "seq $n -1 1");
    const auto withLine = torvel("3");
    ASSERT_EQ(withLine.status, 0) << withLine.out;
    const std::string script = dir.read("bin/LKH");
    dir.write("bin/LKH", script.substr(script.find('\n') + 1));
    fs::permissions(dir.file("bin/LKH"), fs::perms::owner_all);
    const int runsBefore = lineCount(dir, "lkh.runs");
    const auto run = torvel("3");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(lineCount(dir, "lkh.runs"), 2 * runsBefore);
    EXPECT_EQ(resultStats(run.out).regions, resultStats(withLine.out).regions);
}

TEST_F(Fixture, WrittenFilterScriptIsTheKnownText) {
    writeScript(dir, "bin/LKH", "cp checkintodigital.pl filter.copy\n");
    const auto run = torvel("3");
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(dir.read("filter.copy"),
              "#!/usr/bin/perl\n\nopen IN, \"result\" or  die;\nopen OUT, \">resultout\" or die;\n"
              "while (<IN>) {\n  if (/^(\\d|-)/) {\n\t  print OUT $_;\n  }\n}\n");
}

TEST_F(Fixture, MissingTourEndsTheRun) {
    writeScript(dir, "bin/LKH", "true\n");
    const auto run = torvel("3");
    EXPECT_EQ(run.status, 255);
    EXPECT_NE(run.out.find("\ncan NOT open \"resultout\"\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Result Statistics"), std::string::npos);
}

class WrongAlgo : public Fixture, public testing::WithParamInterface<const char*> {};

// A failed run removes the working files it wrote, the tour filter too.
TEST_P(WrongAlgo, EndsBeforePlanningAndLeavesNoWorkingFile) {
    const auto before = dir.entries();
    const auto run = torvel(GetParam());
    EXPECT_EQ(run.status, 255);
    EXPECT_NE(run.out.find(std::string("\nWORNING| wrong algo_ = ") + GetParam() + "\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Result Statistics"), std::string::npos);
    expectOnlyLeft(dir, before, {});
}

INSTANTIATE_TEST_SUITE_P(Cases, WrongAlgo, testing::Values("0", "6", "-2"));

// What the solver script leaves in place of a solution: nothing, an empty
// file, an objective line without variables, variables without the objective
// line, a directory.
struct Leftover {
    const char* name;
    const char* script;
};

const Leftover kNoSolutions[] = {{"Nothing", ""},
                                 {"EmptyFile", ": > problem.sol\n"},
                                 {"NoVariable", "echo '# Objective value = 0' > problem.sol\n"},
                                 {"NoObjectiveLine", "printf 'a0_0 1\\na1_0 1\\n' > problem.sol\n"},
                                 {"Directory", "mkdir problem.sol\n"}};

void PrintTo(const Leftover& c, std::ostream* os) { *os << c.name; }

class NoSolution : public Fixture, public testing::WithParamInterface<std::tuple<std::string, Leftover>> {};

TEST_P(NoSolution, ReportsTheSolverCleansUpAndEndsWithOne) {
    const auto [algo, leftover] = GetParam();
    writeScript(dir, "rungrb.csh", std::string("echo run >> solver.runs\n") + leftover.script);
    const auto before = dir.entries();
    const auto run = torvel(algo);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("\nERROR| can NOT open \"problem.sol\"\n"
                           "ERROR| please install GUROBI solver (https://www.gurobi.com)\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("Result Statistics"), std::string::npos);
    EXPECT_EQ(lineCount(dir, "solver.runs"), 1);
    // The exact program's file stays; the relaxed one is removed.
    std::vector<std::string> left = {"solver.runs"};
    if (algo == "2") left.push_back("ILP.lp");
    expectOnlyLeft(dir, before, left);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoSolution,
                         testing::Combine(testing::Values("1", "2"), testing::ValuesIn(kNoSolutions)),
                         [](const auto& info) {
                             return "Algo" + std::get<0>(info.param) + std::get<1>(info.param).name;
                         });

TEST_F(Fixture, ExactProgramTakesTheSolutionAsItStands) {
    // Row 0 gets 2 (tie, lower row) and 3; row 1 gets 0 1 4 5, of which 5
    // does not fit at its turn. Out-of-range names and other variables are
    // ignored; a later line of the same variable wins.
    fakeSolver(dir,
               "# Objective value = -50\n"
               "a0_1 1\na1_0 1\na1_0 0\na1_1 1\na2_0 0.9999\na2_1 0.9999\na3_0 1\na4_1 1\na5_1 1\n"
               "a99_0 1\na0_9 1\nB0 10\nT 3\njunk\n");
    const auto before = dir.entries();
    const auto run = torvel("2");
    ASSERT_EQ(run.status, 0) << run.out;
    const Stats stats = resultStats(run.out);
    EXPECT_EQ(stats.characters, 5);
    EXPECT_EQ(stats.regions, (std::vector<int>{13, 71}));
    EXPECT_EQ(lineCount(dir, "solver.runs"), 1);
    expectOnlyLeft(dir, before, {"ILP.lp", "solver.runs"});
    EXPECT_NE(dir.read("ILP.lp").find("General Integer\n a0_0\n a0_1\n a1_0\n"), std::string::npos);
}

TEST_F(Fixture, RoundingRunsTheSolverUntilNothingFitsAnyMore) {
    // Run 1 fixes 2 and 3 in row 0 and 5 in row 1 (all within 90 percent);
    // run 2, over the rest, fixes 0 in row 1. Post-insertion adds 4 to row 0.
    fakeSolver(dir, "# values\na2_0 1\na3_0 0.95\na0_1 0.5\na5_1 0.92\n");
    const auto before = dir.entries();
    const auto run = torvel("1");
    ASSERT_EQ(run.status, 0) << run.out;
    const Stats stats = resultStats(run.out);
    EXPECT_EQ(stats.characters, 5);
    EXPECT_EQ(stats.regions, (std::vector<int>{21, 71}));
    EXPECT_EQ(lineCount(dir, "solver.runs"), 2);
    expectOnlyLeft(dir, before, {"solver.runs"});
}

// A tour solver that gives reversed tours, except on its second run: then it
// writes `second` (a shell snippet as for fakeTourSolver), or, when that is
// empty, fails and leaves the tour file of its first run as it was.
void tourSolverWithSecondRun(const WorkDir& dir, const std::string& second) {
    const std::string write = "{ echo TOUR_SECTION; $nodes; echo -1; } > result\n";
    writeScript(dir, "bin/LKH",
                "n=$(sed -n 's/^DIMENSION: //p' TSP.txt)\necho run >> lkh.runs\nnodes='seq $n -1 1'\n"
                "if [ $(wc -l < lkh.runs) -eq 2 ]; then\n" +
                    (second.empty() ? std::string("exit 1\n") : "nodes='" + second + "'\n") + "fi\n" + write);
}

TEST(TourFailure, RowWhoseTourFailsKeepsItsOrder) {
    // Two rows of three characters that share no blank: every order is as
    // good, so each row stays in the order of its tour.
    const std::vector<Char> chars(6, ch(30, 0, 0));
    std::string plans[2];
    std::string outs[2];
    for (int failing : {0, 1}) {
        WorkDir dir;
        writeBench(dir, "bench", 2, 100, chars);
        tourSolverWithSecondRun(dir, failing ? "" : "seq 1 $n");
        const auto run = dir.run("./torvel -type 1 -algo 3 -bench bench -plan plan.txt");
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(lineCount(dir, "lkh.runs"), 2);
        plans[failing] = dir.read("plan.txt");
        outs[failing] = run.out;
    }
    EXPECT_EQ(plans[1], plans[0]);
    EXPECT_NE(outs[1].find("\nWARNING| no tour for row 1, its order is kept\n"), std::string::npos) << outs[1];
    EXPECT_EQ(outs[0].find("WARNING|"), std::string::npos) << outs[0];
}

// With the real tour solver and solver script of the build, every strategy
// runs to the end and leaves only what it should.
bool realToolsInPlace() {
    WorkDir probe;
    probe.write("probe.lp", "Minimize\nobj: x\nSubject To\nc: x >= 1\nEnd\n");
    probe.run("./rungrb.csh probe.lp");
    return probe.exists("bin/LKH") && probe.exists("problem.sol");
}

class RealTools : public Fixture, public testing::WithParamInterface<const char*> {};

TEST_P(RealTools, StrategyRunsToTheEnd) {
    if (!realToolsInPlace()) GTEST_SKIP() << "tour solver or solver script not built yet";
    const auto before = dir.entries();
    const auto run = torvel(GetParam());
    ASSERT_EQ(run.status, 0) << run.out;
    const Stats stats = resultStats(run.out);
    EXPECT_GE(stats.characters, 4);
    EXPECT_LE(stats.characters, 5);
    std::vector<std::string> left;
    if (std::string(GetParam()) == "2") left.push_back("ILP.lp");
    expectOnlyLeft(dir, before, left);
}

INSTANTIATE_TEST_SUITE_P(Cases, RealTools, testing::Values("1", "2", "3", "4"));

}  // namespace
