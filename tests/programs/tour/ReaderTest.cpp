/*
 * Tests tour::readParameters and tour::readProblem on in-memory text, and loadParameters and
 * loadProblem on paths that cannot be opened. The parameter cases are table-driven. A non-null
 * problemFile means the text must parse to both names. A null one means the text must be rejected,
 * and tourFile then holds a fragment that the error message must contain. Problem texts either
 * must read back the planner's own layout and a looser one, or must fail with a one-line reason.
 * The HEAD macro builds headers by joining string literals.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "TourFixtures.h"
#include "tour/Reader.h"

namespace {

using tour::Parameters;
using tour::Problem;

struct ParameterCase {
    const char* label;
    const char* text;
    const char* problemFile;  // expected, or nullptr when the text is rejected
    const char* tourFile;     // expected, or the fragment of the error
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ParameterCase& c, std::ostream* out) { *out << c.label; }

class ParameterReading : public testing::TestWithParam<ParameterCase> {};

TEST_P(ParameterReading, ReadsOrRejects) {
    const ParameterCase& c = GetParam();
    std::istringstream in(c.text);
    Parameters parameters;
    std::string error;
    // The error string is only checked when reading fails; on success its content is ignored.
    const bool ok = tour::readParameters(in, parameters, error);
    if (c.problemFile) {
        ASSERT_TRUE(ok) << error;
        EXPECT_EQ(parameters.problemFile, c.problemFile);
        EXPECT_EQ(parameters.tourFile, c.tourFile);
    } else {
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(c.tourFile), std::string::npos) << error;
    }
}

// Together these cases show the accepted form: spaces around '=' are optional, unknown keys, blank
// lines and an EOF line are skipped, keys are matched in any case, a trailing \r is dropped, and a
// value may contain spaces.
const ParameterCase kParameterCases[] = {
    {"planner", "PROBLEM_FILE= TSP.txt\nTOUR_FILE = result\n", "TSP.txt", "result"},
    {"noSpaces", "PROBLEM_FILE=a.tsp\nTOUR_FILE=b.tour", "a.tsp", "b.tour"},
    {"otherKeysAndBlankLines", "RUNS = 1\n\nPROBLEM_FILE = my problem.txt\nSEED=7\nTOUR_FILE = t\nEOF\n",
     "my problem.txt", "t"},
    {"lowerCaseKeysAndCrLf", "problem_file = p\r\ntour_file = t\r\n", "p", "t"},
    {"noTourFile", "PROBLEM_FILE = p\n", nullptr, "no TOUR_FILE"},
    {"noProblemFile", "TOUR_FILE = t\n", nullptr, "no PROBLEM_FILE"},
    {"empty", "", nullptr, "no PROBLEM_FILE"},
    {"withoutEquals", "PROBLEM_FILE p\nTOUR_FILE = t\n", nullptr, "line 1: expected KEY = value"},
    {"emptyValue", "PROBLEM_FILE = p\nTOUR_FILE =\n", nullptr, "line 2: TOUR_FILE without a file name"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ParameterReading, testing::ValuesIn(kParameterCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ProblemReading, ReadsThePlannerText) {
    tour::Matrix weights(3);
    // An asymmetric matrix with a negative weight (-3) checks that the reader keeps both the sign
    // and the direction of each arc.
    const int values[3][3] = {{1000000, 40, 37}, {25, 1000000, 40}, {-3, 40, 1000000}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) weights(i, j) = values[i][j];
    std::istringstream in(tourtest::plannerProblemText(weights));
    Problem problem;
    std::string error;
    ASSERT_TRUE(tour::readProblem(in, problem, error)) << error;
    EXPECT_EQ(problem.name, "test");
    ASSERT_EQ(problem.weights.size(), 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(problem.weights(i, j), values[i][j]) << i << "," << j;
}

TEST(ProblemReading, AcceptsOtherLayouts) {
    // Spaces around the colons, a symmetric type, weights spread over lines,
    // no EOF line.
    std::istringstream in(
        "NAME : sym\nCOMMENT : two nodes\nTYPE : TSP\nDIMENSION : 2\nEDGE_WEIGHT_TYPE : EXPLICIT\n"
        "EDGE_WEIGHT_FORMAT : FULL_MATRIX\nEDGE_WEIGHT_SECTION\n0\n7 7\n0\n");
    Problem problem;
    std::string error;
    ASSERT_TRUE(tour::readProblem(in, problem, error)) << error;
    EXPECT_EQ(problem.weights(0, 1), 7);
    EXPECT_EQ(problem.weights(1, 0), 7);
}

struct ProblemError {
    const char* label;
    const char* text;
    const char* fragment;
};

void PrintTo(const ProblemError& c, std::ostream* out) { *out << c.label; }

class ProblemRejection : public testing::TestWithParam<ProblemError> {};

TEST_P(ProblemRejection, GivesOneLineReason) {
    std::istringstream in(GetParam().text);
    Problem problem;
    std::string error;
    EXPECT_FALSE(tour::readProblem(in, problem, error));
    EXPECT_NE(error.find(GetParam().fragment), std::string::npos) << error;
    // The message must hold no newline at all, so every reason stays on one line.
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

#define HEAD(type, dimension, weightType, format)                                                                      \
    "NAME: t\nTYPE: " type "\nDIMENSION: " dimension "\nEDGE_WEIGHT_TYPE: " weightType "\nEDGE_WEIGHT_FORMAT: " format \
    "\n"
#define GOOD_HEAD HEAD("ATSP", "2", "EXPLICIT", "FULL_MATRIX")

const ProblemError kProblemErrors[] = {
    {"empty", "", "no EDGE_WEIGHT_SECTION"},
    {"noSection", GOOD_HEAD "EOF\n", "no EDGE_WEIGHT_SECTION"},
    {"type", HEAD("HCP", "2", "EXPLICIT", "FULL_MATRIX"), "line 2: unsupported TYPE 'HCP'"},
    {"weightType", HEAD("ATSP", "2", "EUC_2D", "FULL_MATRIX"), "unsupported EDGE_WEIGHT_TYPE 'EUC_2D'"},
    {"format", HEAD("ATSP", "2", "EXPLICIT", "UPPER_ROW"), "unsupported EDGE_WEIGHT_FORMAT 'UPPER_ROW'"},
    {"dimensionZero", HEAD("ATSP", "0", "EXPLICIT", "FULL_MATRIX"), "line 3: DIMENSION must be"},
    {"dimensionText", HEAD("ATSP", "two", "EXPLICIT", "FULL_MATRIX"), "DIMENSION must be"},
    {"dimensionHuge", HEAD("ATSP", "3001", "EXPLICIT", "FULL_MATRIX"), "DIMENSION must be"},
    {"keyword", "NAME: t\nNODE_COORD_TYPE: TWOD_COORDS\n", "unsupported keyword 'NODE_COORD_TYPE'"},
    {"sectionFirst", "NAME: t\nEDGE_WEIGHT_SECTION\n0 1\n1 0\n", "EDGE_WEIGHT_SECTION before TYPE"},
    {"noDimension", "TYPE: ATSP\nEDGE_WEIGHT_SECTION\n", "EDGE_WEIGHT_SECTION before DIMENSION"},
    {"tooFew", GOOD_HEAD "EDGE_WEIGHT_SECTION\n0 1\n1\nEOF\n", "line 9: bad weight 'EOF'"},
    {"truncated", GOOD_HEAD "EDGE_WEIGHT_SECTION\n0 1\n1\n", "ends after 3 of 4 weights"},
    {"badWeight", GOOD_HEAD "EDGE_WEIGHT_SECTION\n0 1\n1x 0\n", "line 8: bad weight '1x'"},
    {"fraction", GOOD_HEAD "EDGE_WEIGHT_SECTION\n0 1.5\n1 0\n", "bad weight '1.5'"},
    {"hugeWeight", GOOD_HEAD "EDGE_WEIGHT_SECTION\n0 1000000000001\n1 0\n", "weight 1000000000001 out of range"},
    {"overflow", GOOD_HEAD "EDGE_WEIGHT_SECTION\n0 99999999999999999999\n1 0\n", "bad weight"},
    {"tooMany", GOOD_HEAD "EDGE_WEIGHT_SECTION\n0 1\n1 0 5\n", "more weights than DIMENSION squared"},
    {"trailingText", GOOD_HEAD "EDGE_WEIGHT_SECTION\n0 1\n1 0\nTOUR_SECTION\n", "unexpected 'TOUR_SECTION'"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProblemRejection, testing::ValuesIn(kProblemErrors),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(FileLoading, NamesTheFileThatFails) {
    Parameters parameters;
    std::string error;
    EXPECT_FALSE(tour::loadParameters("/nonexistent/pr.par", parameters, error));
    // The message names the path in quotes and adds no system error text.
    EXPECT_EQ(error, "cannot open '/nonexistent/pr.par'");
    Problem problem;
    EXPECT_FALSE(tour::loadProblem("/nonexistent/TSP.txt", problem, error));
    EXPECT_EQ(error, "cannot open '/nonexistent/TSP.txt'");
}

}  // namespace
