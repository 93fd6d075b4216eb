/*
 * Checks the 2D legality rules: keepSharedBlanks lets two placed characters overlap only within
 * the smaller of their blanks along one axis, acceptLegal takes candidates in order against a
 * stencil side and counts refusals, and warnRefused prints those counts as one warning line.
 */
#include <gtest/gtest.h>

#include "twod/Legality.h"

namespace {

// A placed character: position, length along x, width along y, blanks.
Cell placed(int x, int y, int length, int width, int hblank, int vblank) {
    // Cell takes width before length, so the helper swaps its arguments; the id and the last two
    // values are the same for every case.
    Cell c(Cell::clusterForm, 0, width, length, hblank, vblank, 1, 2);
    c.placeAt(x, y);
    return c;
}

struct PairCase {
    const char* name;
    Cell a;
    Cell b;
    bool legal;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class SharedBlanks : public testing::TestWithParam<PairCase> {};

// The rule is symmetric, so both orders must agree.
TEST_P(SharedBlanks, AllowOverlapOnlyWithinTheSmallerBlank) {
    EXPECT_EQ(keepSharedBlanks(GetParam().a, GetParam().b), GetParam().legal);
    EXPECT_EQ(keepSharedBlanks(GetParam().b, GetParam().a), GetParam().legal);
}

// With length 30 at x 0, a neighbour at 27 overlaps by 3, the smaller blank, and passes; at 26 it
// overlaps by 4 and fails. SeparatedAlongYAlone overlaps 25 along x with no blank, but only 40 -
// 34 = 6 along y, within the vertical blank 6.
INSTANTIATE_TEST_SUITE_P(
    Pairs, SharedBlanks,
    testing::Values(
        PairCase{"ApartAlongX", placed(0, 0, 30, 40, 4, 6), placed(40, 0, 30, 40, 4, 6), true},
        PairCase{"SmallerHorizontalBlank", placed(0, 0, 30, 40, 4, 6), placed(27, 0, 30, 40, 3, 6), true},
        PairCase{"BeyondSmallerHorizontalBlank", placed(0, 0, 30, 40, 4, 6), placed(26, 0, 30, 40, 3, 6), false},
        PairCase{"SmallerVerticalBlank", placed(0, 0, 30, 40, 4, 6), placed(0, 38, 30, 40, 4, 2), true},
        PairCase{"BeyondSmallerVerticalBlank", placed(0, 0, 30, 40, 4, 6), placed(0, 37, 30, 40, 4, 2), false},
        PairCase{"SeparatedAlongYAlone", placed(0, 0, 30, 40, 0, 6), placed(5, 34, 30, 40, 0, 6), true},
        // Equal starts measure the longer extent, as the checker
        // may: a short character inside the blank of a long one.
        PairCase{"EqualStartsTakeTheLongerExtent", placed(0, 0, 30, 40, 9, 0), placed(0, 0, 9, 40, 9, 0), false},
        PairCase{"Contained", placed(0, 0, 60, 60, 5, 5), placed(10, 10, 5, 5, 5, 5), false}),
    [](const testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

TEST(Acceptance, TakesCandidatesInOrderAndCountsTheRefused) {
    Cell first = placed(0, 0, 50, 50, 2, 2);
    Cell onFirst = placed(10, 10, 20, 20, 2, 2);
    Cell beside = placed(48, 0, 50, 50, 2, 2);
    Cell beforeTheEdge = placed(-1, 60, 20, 20, 2, 2);
    Cell pastTheEdge = placed(90, 60, 20, 20, 2, 2);
    // beside overlaps first by 50 - 48 = 2, within both blanks, so it is kept; beforeTheEdge
    // starts at -1 and pastTheEdge ends at 90 + 20 = 110, past side 100.
    const Acceptance verdict = acceptLegal({&first, &onFirst, &beside, &beforeTheEdge, &pastTheEdge}, 100);
    EXPECT_EQ(verdict.accepted, (std::vector<Cell*>{&first, &beside}));
    EXPECT_EQ(verdict.outside, 2);
    EXPECT_EQ(verdict.overlapping, 1);
}

TEST(Acceptance, WarnsOnlyWhenSomethingWasRefused) {
    testing::internal::CaptureStdout();
    warnRefused("packer", Acceptance{}, 0);
    warnRefused("solver", Acceptance{{}, 1, 6}, 0);
    warnRefused("packer", Acceptance{{}, 0, 0}, 3);
    // Only nonzero parts are named, and the total also adds the third argument, reported as not
    // placed.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING| 7 solver placements refused: 1 outside the stencil, 6 overlapping\n"
              "WARNING| 3 packer placements refused: 3 not placed\n");
}

}  // namespace
