#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "RowFixture.h"
#include "WorkDir.h"
#include "rows/TourFile.h"

namespace {

std::string tourProblem(const Design1D& design) {
    std::ostringstream out;
    WriteTourProblem(out, std::vector<const Cell*>(design.cells().begin(), design.cells().end()), design.hOverlaps());
    return out.str();
}

TEST(TourProblem, WithoutSharedBlankEveryEdgeIsTheWidth) {
    RowBench bench(1, 200, {ch(30, 0, 0), ch(30, 0, 0), ch(30, 0, 0)});
    EXPECT_EQ(tourProblem(*bench),
              "NAME: test\n"
              "TYPE: ATSP\n"
              "DIMENSION: 3\n"
              "EDGE_WEIGHT_TYPE: EXPLICIT\n"
              "EDGE_WEIGHT_FORMAT: FULL_MATRIX\n"
              "EDGE_WEIGHT_SECTION\n"
              "1000000 40 40 \n"
              "40 1000000 40 \n"
              "40 40 1000000 \n"
              "EOF\n");
}

TEST(TourProblem, SharedBlankShortensTheEdgeInItsDirection) {
    Char a = ch(30, 2, 6);
    Char b = ch(30, 4, 1);
    a.width = 41;  // (41 + 40) / 2 = 40, rounded toward zero
    RowBench bench(1, 200, {a, b});
    EXPECT_NE(tourProblem(*bench).find("1000000 36 \n39 1000000 \n"), std::string::npos) << tourProblem(*bench);
}

struct TourCase {
    const char* text;
    int n;
    bool usable;
    std::vector<int> order;
};

void PrintTo(const TourCase& c, std::ostream* os) {
    std::string text = c.text;
    std::replace(text.begin(), text.end(), '\n', ' ');
    *os << "'" << text << "'";
}

class Tour : public testing::TestWithParam<TourCase> {};

TEST_P(Tour, OnlyAPermutationOfTheNodesIsUsable) {
    const TourCase& c = GetParam();
    std::istringstream in(c.text);
    std::vector<int> order;
    EXPECT_EQ(ReadTour(in, c.n, order), c.usable) << c.text;
    if (c.usable) {
        EXPECT_EQ(order, c.order);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Tour,
    testing::Values(TourCase{"3\n1\n2\n-1\n", 3, true, {2, 0, 1}},  // the -1 after the tour is not read
                    TourCase{"1 2 3 4", 3, true, {0, 1, 2}},        // nor anything else after n numbers
                    TourCase{"3\n1\n", 3, false, {}},               // too few
                    TourCase{"3\n1\n-1\n", 3, false, {}},           // list end inside the tour
                    TourCase{"0 1 2", 3, false, {}},                // below the range
                    TourCase{"1 2 4", 3, false, {}},                // above the range
                    TourCase{"2 1 2", 3, false, {}},                // repeated node
                    TourCase{"1 x 2", 3, false, {}},                // not a number
                    TourCase{"", 3, false, {}},                     // empty file
                    TourCase{"99999999999999999999 1 2", 3, false, {}}));

// The planner does the filter script's job itself while the script is its
// own: byte for byte what perl makes of the script, for tour files as the
// tour solver writes them and for lines it never writes.
struct TourText {
    const char* what;
    const char* text;
};

void PrintTo(const TourText& t, std::ostream* os) { *os << t.what; }

class TourFilter : public testing::TestWithParam<TourText> {};

TEST_P(TourFilter, CopiesWhatThePerlScriptCopies) {
    WorkDir dir;
    dir.write("checkintodigital.pl", tourFilterScript());
    dir.write("result", GetParam().text);
    ASSERT_EQ(dir.run("perl checkintodigital.pl").status, 0);
    std::istringstream tour(GetParam().text);
    std::ostringstream nodes;
    copyTourNodes(tour, nodes);
    EXPECT_EQ(nodes.str(), dir.read("resultout"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TourFilter,
    testing::Values(TourText{"solver tour", "NAME : t\nTYPE : TOUR\nDIMENSION : 3\nTOUR_SECTION\n3\n1\n2\n-1\nEOF\n"},
                    TourText{"no last line feed", "2\n1\n-1"}, TourText{"empty", ""},
                    TourText{"blank, indented, bare signs", "\n\n 1\n\t2\n-\n-x\n7a\n"},
                    TourText{"carriage returns", "1\r\n2\r\nEOF\r\n"},
                    TourText{"other digits, plus", "\xd9\xa1\n\xef\xbc\x91\n+1\n0\n"},
                    TourText{"several numbers a line", "12 13 14\n-1 -2\nTOUR_SECTION 1\n"}));

}  // namespace
