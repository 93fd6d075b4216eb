/*
 * Drives the LKH binary in a WorkDir the way the planner does: it writes the parameter file and
 * the perl filter, runs the solve command and then the filter, and reads the tour back from
 * resultout. TourEndToEnd writes pr.par and the script in SetUp, so each plannerRound only has to
 * write TSP.txt before the two commands. kFilter must run after kSolve, because the script reads
 * the result file that the solve writes. TourFailure runs each BadRun in a fresh WorkDir that
 * already holds a stale result file. TourTarget checks that a TOUR_FILE naming an input, or a path
 * that is not a regular file, is refused and leaves every input unchanged.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "TourFixtures.h"
#include "WorkDir.h"
#include "tour/Solver.h"

namespace {

using tour::Matrix;
using tour::Tour;

// The planner's files, byte for byte, and its two commands.
const char* const kParameters = "PROBLEM_FILE= TSP.txt\nTOUR_FILE = result\n";
// The script copies into resultout only the lines of result that start with a digit or '-', which
// drops the NAME, COMMENT, TYPE and section lines and EOF. What remains is one node number per
// line followed by -1.
const char* const kFilterScript =
    "#!/usr/bin/perl\n"
    "\n"
    "open IN, \"result\" or  die;\n"
    "open OUT, \">resultout\" or die;\n"
    "while (<IN>) {\n"
    "  if (/^(\\d|-)/) {\n"
    "\t  print OUT $_;\n"
    "  }\n"
    "}\n";
// Standard output is discarded, so the tests judge a run only by its exit status, its stderr and
// the files it leaves.
const char* const kSolve = "./bin/LKH pr.par > /dev/null";
const char* const kFilter = "perl checkintodigital.pl";

class TourEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        dir_.write("pr.par", kParameters);
        dir_.write("checkintodigital.pl", kFilterScript);
    }

    // Solves `weights` as the planner does; returns the 0-based tour read
    // from resultout, which must be the node list followed by -1.
    Tour plannerRound(const Matrix& weights) {
        dir_.write("TSP.txt", tourtest::plannerProblemText(weights));
        const WorkDir::Result solved = dir_.run(kSolve);
        // Stderr must be empty as well as the status zero, so a warning from a run that otherwise
        // succeeds also fails the test.
        EXPECT_EQ(solved.status, 0) << solved.err;
        EXPECT_EQ(solved.err, "");
        EXPECT_EQ(dir_.run(kFilter).status, 0);
        std::istringstream lines(dir_.read("resultout"));
        Tour tour;
        // Reads exactly n node numbers, which are 1-based in the tour file, and makes each
        // 0-based. For example, resultout "1 4 2 5 3 -1" with n 5 gives {0, 3, 1, 4, 2}.
        for (int k = 0; k < weights.size(); ++k) {
            int node = 0;
            lines >> node;
            tour.push_back(node - 1);
        }
        int end = 0;
        lines >> end;
        // The -1 must come straight after the n nodes, so a file with extra nodes fails here.
        EXPECT_EQ(end, -1);
        return tour;
    }

    WorkDir dir_;
};

TEST_F(TourEndToEnd, OrdersAPlannerRow) {
    // Five characters of width 40; the blanks shared by 0-3, 3-1, 1-4, 4-2
    // and 2-0 make that cycle the shortest.
    Matrix w(5);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) w(i, j) = i == j ? 1000000 : 40;
    const int cycle[] = {0, 3, 1, 4, 2};
    // Every arc is 40 except the five cycle arcs, which are 28. The cycle therefore costs 5 * 28 =
    // 140, and any other tour uses at least one arc of 40.
    for (int k = 0; k < 5; ++k) w(cycle[k], cycle[(k + 1) % 5]) = 40 - 12;
    EXPECT_EQ(plannerRound(w), (Tour{0, 3, 1, 4, 2}));
    EXPECT_NE(dir_.read("result").find("COMMENT : Length = 140\n"), std::string::npos);
}

TEST_F(TourEndToEnd, RewritesTheTourForEveryRowAndLeavesNoOtherFiles) {
    // Each size gets its own seed, 600 + n. The check compares tour lengths rather than node
    // orders, so a different tour of the same length still passes.
    for (int n : {3, 12, 40}) {
        const Matrix w = tourtest::randomMatrix(n, 600 + n);
        const Tour tour = plannerRound(w);
        EXPECT_TRUE(tourtest::isPermutation(tour, n)) << "n " << n;
        EXPECT_EQ(tour::tourLength(w, tour), tour::tourLength(w, tour::solve(w))) << "n " << n;
    }
    // Only the listed names may remain in the directory, so any temporary or extra file that a run
    // leaves behind fails the test.
    for (const std::string& name : dir_.entries())
        EXPECT_TRUE(name == "bin" || name == "benchmark" || name == "torvel" || name == "rungrb.csh" ||
                    name == "pr.par" || name == "TSP.txt" || name == "checkintodigital.pl" || name == "result" ||
                    name == "resultout")
            << name;
}

TEST_F(TourEndToEnd, WritesTheTourLayout) {
    dir_.write("TSP.txt", tourtest::plannerProblemText(tourtest::randomMatrix(3, 5)));
    ASSERT_EQ(dir_.run(kSolve).status, 0);
    const std::string result = dir_.read("result");
    // rfind with position 0 only matches at the start, so the file must begin with this header.
    EXPECT_EQ(result.rfind("NAME : test.tour\nCOMMENT : Length = ", 0), 0u) << result;
    EXPECT_NE(result.find("\nTYPE : TOUR\nDIMENSION : 3\nTOUR_SECTION\n1\n"), std::string::npos) << result;
    // The last eight characters must be the final newline, -1 and EOF, so the tour must be
    // terminated and nothing may follow it.
    EXPECT_EQ(result.substr(result.size() - 8), "\n-1\nEOF\n");
}

// One failing invocation: which input files exist, the command, the expected exit status and a
// fragment of the expected stderr.
struct BadRun {
    const char* label;
    const char* parameters;  // nullptr: no parameter file
    const char* problem;     // nullptr: no problem file
    const char* command;
    int status;
    const char* message;
    bool keepsStaleTour;  // the run never learnt the tour file's name
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BadRun& c, std::ostream* out) { *out << c.label; }

class TourFailure : public testing::TestWithParam<BadRun> {};

TEST_P(TourFailure, ReportsOnStderrAndLeavesNoTour) {
    const BadRun& c = GetParam();
    WorkDir dir;
    // This stale tour shows whether a failing run removes a tour file it had been told about.
    dir.write("result", "1\n2\n3\n-1\n");  // from an earlier row
    if (c.parameters) dir.write("pr.par", c.parameters);
    if (c.problem) dir.write("TSP.txt", c.problem);
    const WorkDir::Result run = dir.run(c.command);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // The first newline must be the last character, so stderr holds exactly one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    // In the false cases the run has read TOUR_FILE = result and removes the stale file. In
    // tourInAMissingDirectory, result is not its tour file and stays.
    EXPECT_EQ(dir.exists("result"), c.keepsStaleTour);
    // No file named "result." plus a suffix may remain after a failed run.
    for (const std::string& name : dir.entries()) EXPECT_EQ(name.rfind("result.", 0), std::string::npos) << name;
}

// Status 2 marks a command-line error and status 1 an input or file error. In truncatedProblem,
// DIMENSION 3 needs 9 weights and the two rows give 6.
const BadRun kBadRuns[] = {
    {"noArgument", kParameters, nullptr, "./bin/LKH", 2, "LKH: error: PARAMETER_FILE is required (see LKH --help)",
     true},
    {"noParameterFile", nullptr, nullptr, "./bin/LKH pr.par", 1, "LKH: cannot open 'pr.par'", true},
    {"noProblemFile", kParameters, nullptr, "./bin/LKH pr.par", 1, "LKH: cannot open 'TSP.txt'", false},
    {"truncatedProblem", kParameters,
     "NAME: test\nTYPE: ATSP\nDIMENSION: 3\nEDGE_WEIGHT_TYPE: EXPLICIT\nEDGE_WEIGHT_FORMAT: FULL_MATRIX\n"
     "EDGE_WEIGHT_SECTION\n1000000 40 40 \n40 1000000 40 \n",
     "./bin/LKH pr.par", 1, "LKH: TSP.txt: line 8: EDGE_WEIGHT_SECTION ends after 6 of 9 weights", false},
    {"badParameters", "PROBLEM_FILE TSP.txt\n", nullptr, "./bin/LKH pr.par", 1,
     "LKH: pr.par: line 1: expected KEY = value", true},
    {"tourInAMissingDirectory", "PROBLEM_FILE = TSP.txt\nTOUR_FILE = missing/result\n",
     "TYPE: ATSP\nDIMENSION: 2\nEDGE_WEIGHT_TYPE: EXPLICIT\nEDGE_WEIGHT_FORMAT: FULL_MATRIX\n"
     "EDGE_WEIGHT_SECTION\n0 1\n1 0\n",
     "./bin/LKH pr.par", 1, "LKH: cannot create a file beside 'missing/result': No such file or directory", true},
};

// Test names come from the labels, which must therefore be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, TourFailure, testing::ValuesIn(kBadRuns),
                         [](const auto& info) { return std::string(info.param.label); });

// A tour file that names an input, under any spelling or link, or something
// that is not a regular file, is refused before anything is touched.
TEST(TourTarget, AnInputOrANonRegularFileIsNeverReplaced) {
    const std::string problem = tourtest::plannerProblemText(tourtest::randomMatrix(3, 5));
    const struct {
        const char* tourFile;
        const char* prepare;
        const char* message;
    } cases[] = {
        {"pr.par", "", "LKH: TOUR_FILE 'pr.par' is the input file 'pr.par'; refusing to replace it"},
        {"TSP.txt", "", "LKH: TOUR_FILE 'TSP.txt' is the input file 'TSP.txt'; refusing to replace it"},
        {"./TSP.txt", "", "LKH: TOUR_FILE './TSP.txt' is the input file 'TSP.txt'; refusing to replace it"},
        {"copy", "ln TSP.txt copy", "LKH: TOUR_FILE 'copy' is the input file 'TSP.txt'; refusing to replace it"},
        {"link", "ln -s TSP.txt link", "LKH: TOUR_FILE 'link' is not a regular file; refusing to replace it"},
        {"sub", "mkdir sub", "LKH: TOUR_FILE 'sub' is not a regular file; refusing to replace it"},
    };
    for (const auto& c : cases) {
        // A fresh directory per case keeps the links, hard links and subdirectory made by one case
        // out of the next.
        WorkDir dir;
        const std::string parameters = std::string("PROBLEM_FILE = TSP.txt\nTOUR_FILE = ") + c.tourFile + "\n";
        dir.write("pr.par", parameters);
        dir.write("TSP.txt", problem);
        // An empty prepare string means no setup command is run.
        if (*c.prepare) {
            ASSERT_EQ(dir.run(c.prepare).status, 0) << c.prepare;
        }
        const WorkDir::Result run = dir.run("./bin/LKH pr.par");
        EXPECT_EQ(run.status, 1) << c.tourFile;
        EXPECT_EQ(run.err, std::string(c.message) + "\n");
        // The inputs stay byte for byte as written and the target still exists, so the refusal
        // happens before anything is written.
        EXPECT_EQ(dir.read("pr.par"), parameters) << c.tourFile;
        EXPECT_EQ(dir.read("TSP.txt"), problem) << c.tourFile;
        EXPECT_TRUE(dir.exists(c.tourFile)) << c.tourFile;
    }
}

}  // namespace
