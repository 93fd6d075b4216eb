// rungrb.csh end to end: the LP texts the planner writes, solved by CBC in a
// private working directory, and the problem.sol the solution readers expect.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "WorkDir.h"

namespace {

std::string fixture(const std::string& name) { return readSourceFile("tests/tools/rungrb/fixtures/" + name); }

struct Range {
    double low;
    double high;
};

struct Solution {
    std::string firstLine;
    std::map<std::string, double> values;
    int lines = 0;  // variable lines
};

// Reads problem.sol the way the planner does: the first line is skipped, then
// a name and a value per line.
Solution readSolution(const std::string& text) {
    std::istringstream in(text);
    Solution solution;
    std::getline(in, solution.firstLine);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        double value = 0;
        EXPECT_TRUE(fields >> name >> value) << line;
        solution.values[name] = value;
        ++solution.lines;
    }
    return solution;
}

double objectiveOf(const std::string& firstLine) {
    const std::string prefix = "# Objective value = ";
    EXPECT_EQ(firstLine.rfind(prefix, 0), 0u) << firstLine;
    return std::atof(firstLine.substr(prefix.size()).c_str());
}

// The working directory after a run: what WorkDir links in, the LP file, and
// the files the planner's clean-up removes.
void expectOnlyKnownFiles(const WorkDir& dir, const std::string& lpName) {
    const std::set<std::string> known = {"bin",         "benchmark",  "torvel", "rungrb.csh",
                                         "problem.sol", "gurobi.log", lpName};
    for (const std::string& name : dir.entries()) EXPECT_TRUE(known.count(name)) << "left behind: " << name;
}

struct SolveCase {
    const char* label;
    const char* fixture;
    const char* lpName;  // the name the file gets in the working directory
    double objective;
    std::map<std::string, Range> values;  // every variable of the program
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SolveCase& c, std::ostream* out) { *out << c.label; }

class Solving : public testing::TestWithParam<SolveCase> {};

TEST_P(Solving, ListsEveryVariableWithItsValue) {
    const SolveCase& c = GetParam();
    WorkDir dir;
    dir.write(c.lpName, fixture(c.fixture));
    dir.write("problem.sol", "# Objective value = 99\nstale 1\n");
    const WorkDir::Result run = dir.run("./rungrb.csh '" + std::string(c.lpName) + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);) EXPECT_NE(line.rfind("yb", 0), 0u) << line;

    const Solution solution = readSolution(dir.read("problem.sol"));
    EXPECT_NEAR(objectiveOf(solution.firstLine), c.objective, 1e-6);
    EXPECT_EQ(solution.lines, static_cast<int>(c.values.size()));
    for (const auto& [name, range] : c.values) {
        ASSERT_TRUE(solution.values.count(name)) << name << " missing";
        EXPECT_GE(solution.values.at(name), range.low - 1e-6) << name;
        EXPECT_LE(solution.values.at(name), range.high + 1e-6) << name;
    }
    expectOnlyKnownFiles(dir, c.lpName);
}

constexpr Range kOne{1, 1};
constexpr Range kZero{0, 0};
constexpr Range kBinary{0, 1};

const SolveCase kSolveCases[] = {
    // The worked example: two characters, one row of 100, one region of 55 shots.
    {"rowRelaxed",
     "row_relaxed.lp",
     "ILP_iter.lp",
     15,
     {{"T", {15, 15}}, {"a0_0", kOne}, {"a1_0", kOne}, {"B0", {8, 43}}}},
    {"rowExact", "row_exact.lp", "ILP.lp", -5, {{"a0_0", kOne}, {"a1_0", kOne}, {"B0", {8, 43}}}},
    // Character 0 tentatively in the row: its variables are gone.
    {"rowRelaxedAssigned",
     "row_relaxed_assigned.lp",
     "ILP_iter.lp",
     15,
     {{"T", {15, 15}}, {"a1_0", kOne}, {"B0", {8, 43}}}},
    // Every character decided: only T and the B variables are left.
    {"rowRelaxedDecided", "row_relaxed_decided.lp", "ILP_iter.lp", 15, {{"T", {15, 15}}, {"B0", {8, 43}}}},
    // A loss-making character (" - -3 a0_0") stays off the stencil.
    {"rowExactLoss", "row_exact_loss.lp", "ILP.lp", -2, {{"a0_0", kZero}, {"a1_0", kOne}, {"B0", {8, 78}}}},
    // Blank of 1.5 million, written as 1.5e+06 and "+ -1.49996e+06".
    {"rowExactWideBlank",
     "row_exact_wide_blank.lp",
     "ILP.lp",
     -5,
     {{"a0_0", kOne}, {"a1_0", kOne}, {"B0", {1500000, 1500038}}}},
    {"plane",
     "plane.lp",
     "ILP.lp",
     -18,
     {{"a_0", kOne},
      {"a_1", kOne},
      {"x_0", {0, 170}},
      {"y_0", {0, 160}},
      {"x_1", {0, 180}},
      {"y_1", {0, 150}},
      {"p_0_1", kBinary},
      {"q_0_1", kBinary}}},
    // No characters: empty objective, no constraints, no variables.
    {"planeEmpty", "plane_empty.lp", "ILP.lp", 0, {}},
    // One loss-making character, its coordinates only in the bounds.
    {"planeSingleLoss", "plane_single_loss.lp", "ILP.lp", 0, {{"a_0", kZero}, {"x_0", {0, 170}}, {"y_0", {0, 160}}}},
    // Quoting: a name with a space and without the .lp extension.
    {"oddFileName", "row_exact.lp", "my model", -5, {{"a0_0", kOne}, {"a1_0", kOne}, {"B0", {8, 43}}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Solving, testing::ValuesIn(kSolveCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(PlaneSolution, KeepsTheTwoCharactersApart) {
    WorkDir dir;
    dir.write("ILP.lp", fixture("plane.lp"));
    ASSERT_EQ(dir.run("./rungrb.csh ILP.lp | grep ^yb ").out, "");
    const std::map<std::string, double> v = readSolution(dir.read("problem.sol")).values;
    // Item 0 is 30 long and 40 wide, item 1 20 long and 50 wide; they may
    // share 2 along x and 6 along y.
    const double eps = 1e-6;
    const bool apart = v.at("x_0") + 30 - 2 <= v.at("x_1") + eps || v.at("x_1") + 20 - 2 <= v.at("x_0") + eps ||
                       v.at("y_0") + 40 - 6 <= v.at("y_1") + eps || v.at("y_1") + 50 - 6 <= v.at("y_0") + eps;
    EXPECT_TRUE(apart);
}

// The relaxed row program, as the planner writes it, for `characters`
// unassigned characters (length 10, blank 2, profit i + 1, one occurrence)
// and `rows` rows that each have room for all: its region line and its
// capacity lines run to thousands of characters.
std::string longRelaxedProgram(int characters, int rows) {
    std::ostringstream lp;
    long long shots = 0;
    for (int i = 0; i < characters; ++i) shots += i + 1;
    lp << "Minimize\nobj:  T\nSubject To\n T ";
    for (int i = 0; i < characters; ++i)
        for (int j = 0; j < rows; ++j) lp << " + " << i + 1 << " a" << i << "_" << j << " ";
    lp << " >= " << shots << "\n";
    for (int i = 0; i < characters; ++i) {
        for (int j = 0; j < rows; ++j) lp << "+ a" << i << "_" << j << " ";
        lp << " <= 1\n";
    }
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < characters; ++i) lp << "+ 8 a" << i << "_" << j << " ";
        lp << "+ B" << j << " <= " << 8 * characters + 2 << "\n";
    }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < characters; ++i) lp << "2  a" << i << "_" << j << " - B" << j << " <= 0\n";
    lp << "Bounds\n";
    for (int i = 0; i < characters; ++i)
        for (int j = 0; j < rows; ++j) lp << " 0 <= a" << i << "_" << j << " <= 1\n";
    lp << "End\n";
    return lp.str();
}

TEST(LongLines, RowProgramIsReadWhole) {
    const int characters = 100, rows = 4;
    WorkDir dir;
    dir.write("ILP_iter.lp", longRelaxedProgram(characters, rows));
    ASSERT_EQ(dir.run("./rungrb.csh ILP_iter.lp").status, 0);
    const Solution solution = readSolution(dir.read("problem.sol"));
    EXPECT_EQ(solution.lines, 1 + characters * rows + rows);
    // Shots reach 0 only with every character wholly placed.
    EXPECT_NEAR(solution.values.at("T"), 0, 1e-6);
    for (int i = 0; i < characters; ++i) {
        double placed = 0;
        for (int j = 0; j < rows; ++j) placed += solution.values.at("a" + std::to_string(i) + "_" + std::to_string(j));
        EXPECT_NEAR(placed, 1, 1e-6) << "character " << i;
    }
}

TEST(LongLines, PlaneObjectiveIsReadWhole) {
    // 150 items in one objective line, wrapped like the rows; no pairs, so
    // all fit.
    const int items = 150;
    std::ostringstream lp;
    lp << "Minimize\n";
    for (int i = 0; i < items; ++i) lp << " - " << i + 1 << " a_" << i;
    lp << "\nSubject To\nBounds\n";
    for (int i = 0; i < items; ++i) lp << "x_" << i << " <= 190\ny_" << i << " <= 190\n";
    lp << "Binaries \n";
    for (int i = 0; i < items; ++i) lp << "a_" << i << "\n";
    lp << "End\n";
    WorkDir dir;
    dir.write("ILP.lp", lp.str());
    ASSERT_EQ(dir.run("./rungrb.csh ILP.lp").status, 0);
    const Solution solution = readSolution(dir.read("problem.sol"));
    EXPECT_NEAR(objectiveOf(solution.firstLine), -items * (items + 1) / 2.0, 1e-6);
    EXPECT_EQ(solution.lines, 3 * items);
    for (int i = 0; i < items; ++i) EXPECT_EQ(solution.values.at("a_" + std::to_string(i)), 1) << i;
}

// What CBC is given: a stand-in `cbc` first in the search path keeps a copy of
// the model file it is handed (the script then finds no solution).
std::string modelGivenToSolver(const WorkDir& dir, const std::string& lpName) {
    namespace fs = std::filesystem;
    fs::create_directory(dir.file("fakebin"));
    dir.write("fakebin/cbc", "#!/bin/sh\ncp \"$1\" given.lp\n");
    fs::permissions(dir.file("fakebin/cbc"), fs::perms::owner_all);
    dir.run("PATH=\"$PWD/fakebin:$PATH\" ./rungrb.csh " + lpName);
    return dir.exists("given.lp") ? dir.read("given.lp") : "(no model given)";
}

// The preprocessing as it was done in two passes, the reference for the
// bytes the solver must be given.
std::string twoPassPreprocessing(const WorkDir& dir, const std::string& lpName) {
    dir.write("two-pass.sh",
              "sed -e 's/- -\\([0-9.]\\)/+ \\1/g' -e 's/+ -\\([0-9.]\\)/- \\1/g' \"$1\" |\n"
              "    awk 'length($0) <= 200 { print; next }\n"
              "    {\n"
              "        line = \"\"\n"
              "        for (k = 1; k <= NF; k++) {\n"
              "            if (($k == \"+\" || $k == \"-\") && length(line) > 150) { print line; line = \"\" }\n"
              "            line = line \" \" $k\n"
              "        }\n"
              "        print line\n"
              "    }' > two-pass.lp\n");
    dir.run("sh two-pass.sh " + lpName);
    return dir.read("two-pass.lp");
}

void expectSameModelAsTwoPasses(const std::string& lpText) {
    WorkDir dir;
    dir.write("ILP.lp", lpText);
    EXPECT_EQ(modelGivenToSolver(dir, "ILP.lp"), twoPassPreprocessing(dir, "ILP.lp"));
}

// Long lines of every shape: signs past 150 characters or none, blanks and
// tabs in runs, blanks at either end, signs glued to numbers, no blank at
// all, carriage returns; double signs in short and long lines.
std::string awkwardLines() {
    std::string terms, glued, tabbed;
    for (int i = 0; i < 60; ++i) {
        terms += " - -" + std::to_string(i) + " x" + std::to_string(i) + " + -." + std::to_string(i) + " y";
        glued += "+" + std::to_string(i) + " z" + std::to_string(i) + " ";
        tabbed += "\t+ \t " + std::to_string(i) + "  w" + std::to_string(i) + "\t";
    }
    return "Minimize\nobj: - -3 x + -0.5 y - - -2 z +  -4 w\nSubject To\n" + terms + " <= 4\n" + glued + "\n   " +
           tabbed + "   \n" + std::string(300, ' ') + "\n" + std::string(250, 'q') + "\n" + terms + " >= 1\r\n" +
           "c: x >= 1";  // no line feed at the end
}

TEST(Preprocessing, SolverIsGivenTheBytesOfTheTwoPassPreprocessing) {
    for (const char* name : {"plane.lp", "plane_empty.lp", "plane_oversized.lp", "plane_single_loss.lp", "row_exact.lp",
                             "row_exact_loss.lp", "row_exact_wide_blank.lp", "row_relaxed.lp",
                             "row_relaxed_assigned.lp", "row_relaxed_decided.lp"}) {
        SCOPED_TRACE(name);
        expectSameModelAsTwoPasses(fixture(name));
    }
    SCOPED_TRACE("long and awkward lines");
    expectSameModelAsTwoPasses(longRelaxedProgram(100, 4));
    expectSameModelAsTwoPasses(awkwardLines());
}

TEST(Preprocessing, LargestShippedFirstProgramIsGivenUnchanged) {
    // The first relaxed program of the largest shipped row benchmark, kept by
    // a solver script that only copies it.
    WorkDir dir;
    dir.write("rungrb.csh", "#!/bin/sh\ncp \"$1\" first.lp\n");
    std::filesystem::permissions(dir.file("rungrb.csh"), std::filesystem::perms::owner_all);
    dir.run("./torvel -type 1 -algo 1 -bench benchmark/1D_4000_10");
    ASSERT_TRUE(dir.exists("first.lp"));
    dir.run("cp " + std::string(TORVEL_WORKDIR) + "/rungrb.csh rungrb.csh");
    EXPECT_TRUE(modelGivenToSolver(dir, "first.lp") == twoPassPreprocessing(dir, "first.lp"));
}

struct FailureCase {
    const char* label;
    const char* lpText;  // written as ILP.lp; nullptr: no file
    const char* command;
    const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.label; }

class Failing : public testing::TestWithParam<FailureCase> {};

TEST_P(Failing, LeavesNoSolutionBehind) {
    const FailureCase& c = GetParam();
    WorkDir dir;
    if (c.lpText) dir.write("ILP.lp", c.lpText);
    dir.write("problem.sol", "# Objective value = 99\na0_0 1\n");  // from an earlier solve
    const WorkDir::Result run = dir.run(c.command);
    EXPECT_NE(run.status, 0);
    EXPECT_FALSE(dir.exists("problem.sol"));
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    expectOnlyKnownFiles(dir, "ILP.lp");
}

const std::string kOversized = fixture("plane_oversized.lp");

const FailureCase kFailureCases[] = {
    // A character wider than the stencil: a negative upper bound, infeasible.
    {"infeasible", kOversized.c_str(), "./rungrb.csh ILP.lp", "no solution for 'ILP.lp' (Infeasible"},
    {"unbounded", "Minimize\nobj: - x\nSubject To\nc: x - y >= 1\nEnd\n", "./rungrb.csh ILP.lp", "(Unbounded"},
    {"notAnLp", "this is not a linear program\n", "./rungrb.csh ILP.lp", "no solution for 'ILP.lp'"},
    {"missingFile", nullptr, "./rungrb.csh ILP.lp", "cannot read LP file 'ILP.lp'"},
    {"noArgument", nullptr, "./rungrb.csh", "usage: rungrb.csh FILE.lp"},
    {"twoArguments", "Minimize\nobj: x\nSubject To\nEnd\n", "./rungrb.csh ILP.lp ILP.lp", "usage: rungrb.csh FILE.lp"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Failing, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
