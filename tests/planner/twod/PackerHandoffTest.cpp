/*
 * Tests the round trip through the external packer: characterBlocks turns a design's remaining
 * characters into blocks, writeBlocksFile and writeBlanksFile write them out, and readPlacement
 * reads the packer's placement file back into the characters' positions and stencil flags. A
 * placement file is a count line followed by records of a block name and two coordinates. Each
 * block's record places all its members by their offsets, and the placed characters then face the
 * shared-blank and stencil-edge checks in record order, with refusals reported on one warning
 * line.
 */
#include <climits>

#include "Fixture2D.h"

namespace {

using PackerFiles = TwoD;

TEST_F(PackerFiles, ListTheBlocksAndBlanksInPackingOrder) {
    const auto d = design(200, {{40, 30, 4, 6, 57, 3}, {20, 20, 2, 2, 9, 1}, {50, 50, 0, 0, 40, 39}});
    d->preRemove();
    // preRemove runs first, so the blocks come from the list it leaves; here all three characters
    // stay, as ids 0, 1 and 2.
    const std::vector<PackerBlock> blocks = characterBlocks(d->cells());
    ASSERT_EQ(blockIds(blocks), (std::vector<int>{0, 1, 2}));
    writeBlocksFile(blocks, dir.file("x.blocks"));
    writeBlanksFile(blocks, dir.file("x.blanks"));
    // Each block is a rectangle spanning the length along x and the width along y, so 30 by 40 for
    // M0, followed by the character's vsb and cp; the header lines are fixed text.
    EXPECT_EQ(dir.read("x.blocks"),
              "KOVA blocks 1.0\n"
              "# Created      : Thu Nov 16 02:11:49 PST 2000\n"
              "# User         : qelmar\n"
              "# Platform     : SunOS 5.6 sparc\n"
              "NumSoftRectangularBlocks : 0\n"
              "NumHardRectilinearBlocks : 3\n"
              "NumTerminals : 0\n"
              "M0 hardrectilinear 4 (0, 0) (0, 40) (30, 40) (30, 0) 57 3\n"
              "M1 hardrectilinear 4 (0, 0) (0, 20) (20, 20) (20, 0) 9 1\n"
              "M2 hardrectilinear 4 (0, 0) (0, 50) (50, 50) (50, 0) 40 39\n");
    // One line per block: its id, horizontal blank and vertical blank, separated by two spaces.
    EXPECT_EQ(dir.read("x.blanks"), "0  4  6\n1  2  2\n2  0  0\n");
}

TEST_F(PackerFiles, AnEmptyPackingListKeepsTheHeader) {
    writeBlocksFile({}, dir.file("x.blocks"));
    writeBlanksFile({}, dir.file("x.blanks"));
    EXPECT_EQ(dir.read("x.blocks"),
              "KOVA blocks 1.0\n"
              "# Created      : Thu Nov 16 02:11:49 PST 2000\n"
              "# User         : qelmar\n"
              "# Platform     : SunOS 5.6 sparc\n"
              "NumSoftRectangularBlocks : 0\n"
              "NumHardRectilinearBlocks : 0\n"
              "NumTerminals : 0\n");
    // With no blocks the blanks file is empty, while the blocks file keeps its header with a count
    // of 0.
    EXPECT_EQ(dir.read("x.blanks"), "");
}

struct Place {
    int x;
    int y;
    bool onStencil;
};

bool operator==(const Place& a, const Place& b) { return a.x == b.x && a.y == b.y && a.onStencil == b.onStencil; }
void PrintTo(const Place& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << (p.onStencil ? ", in)" : ", out)");
}

struct PlacementCase {
    const char* name;
    const char* outFp;
    std::vector<Place> expected;  // characters 0, 1, 2
    // The exact standard output expected, empty when nothing is refused.
    const char* warning;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class Placement : public TwoD, public testing::WithParamInterface<PlacementCase> {};

// Characters 0 and 1 are 30 long and 40 wide with blanks 4 and 6, character
// 2 is 20 by 20 with blanks 2 and 2, on a stencil of side 200. Only what
// forms a legal stencil is on it, taken in record order.
TEST_P(Placement, PositionsCharactersAndAcceptsALegalStencil) {
    const auto d = design(200, {{40, 30, 4, 6, 57, 3}, {40, 30, 4, 6, 57, 3}, {20, 20, 2, 2, 9, 1}});
    dir.write("out.fp", GetParam().outFp);
    testing::internal::CaptureStdout();
    readPlacement(dir.file("out.fp"), characterBlocks(d->cells()), d->cells(), 200);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), GetParam().warning);
    std::vector<Place> places;
    for (int id = 0; id < 3; ++id) {
        const Cell* c = d->cells()[id];
        places.push_back({c->x(), c->y(), c->onStencil()});
    }
    EXPECT_EQ(places, GetParam().expected);
}

// A character that no usable record names stays at (0, 0), off the stencil, and counts as not
// placed.
const Place kOff{0, 0, false};
const char* const kNone = "";
// With one usable record among three characters, two are counted as not placed.
const char* const kTwoUnplaced = "WARNING| 2 packer placements refused: 2 not placed\n";
const char* const kThreeUnplaced = "WARNING| 3 packer placements refused: 3 not placed\n";

// Characters 0 and 1 fit while x is at most 200 - 30 = 170 and y at most 200 - 40 = 160; a record
// past the far edge, as 171 or 200, leaves the character off without counting a refusal, while a
// negative coordinate counts as outside. Fractions are cut toward zero, 47.5 to 47 and -7.9 to -7.
// At x 26 character 1 overlaps character 0 by 30 - 26 = 4, exactly the blank. Only the counted
// records are read, unknown names and malformed records are skipped, and a later record replaces
// an earlier one.
INSTANTIATE_TEST_SUITE_P(
    Files, Placement,
    testing::Values(
        PlacementCase{"FitUpToTheEdge",
                      "3\nM0 170 160\nM1 171 160\nM2 0 0\n",
                      {{170, 160, true}, {171, 160, false}, {0, 0, true}},
                      kNone},
        PlacementCase{"HalfUnitsAreDropped",
                      "3\nM0 47.5 12.5\nM1 3 4\nM2 1e+02 5\n",
                      {{47, 12, true}, {3, 4, true}, {100, 5, true}},
                      kNone},
        PlacementCase{"UnplacedBlocks",
                      "3\nM0 200 200\nM1 200 200\nM2 200 200\n",
                      {{200, 200, false}, {200, 200, false}, {200, 200, false}},
                      kNone},
        PlacementCase{"SharingExactlyTheBlanks",
                      "3\nM0 0 0\nM1 26 0\nM2 0 38\n",
                      {{0, 0, true}, {26, 0, true}, {0, 38, true}},
                      kNone},
        PlacementCase{"OneUnitBeyondTheBlanks",
                      "3\nM0 0 0\nM1 25 0\nM2 0 37\n",
                      {{0, 0, true}, {25, 0, false}, {0, 37, false}},
                      "WARNING| 2 packer placements refused: 2 overlapping\n"},
        PlacementCase{"StackedBlocksKeepTheFirst",
                      "3\nM1 0 0\nM0 0 0\nM2 0 0\n",
                      {kOff, {0, 0, true}, kOff},
                      "WARNING| 2 packer placements refused: 2 overlapping\n"},
        PlacementCase{"CountZeroReadsNothing", "0\nM0 199 199\n", {kOff, kOff, kOff}, kThreeUnplaced},
        PlacementCase{"NegativeCountReadsNothing", "-2\nM0 199 199\n", {kOff, kOff, kOff}, kThreeUnplaced},
        PlacementCase{"NothingAfterTheLastRecord", "1\nM0 5 6\nM1 199 199\n", {{5, 6, true}, kOff, kOff}, kTwoUnplaced},
        PlacementCase{"FewerRecordsThanCounted", "9\nM2 5 6", {kOff, kOff, {5, 6, true}}, kTwoUnplaced},
        PlacementCase{"RecordCutShort", "2\nM2 5 6\nM0 7", {kOff, kOff, {5, 6, true}}, kTwoUnplaced},
        PlacementCase{"NamesOfNoCharacter",
                      "6\nX0 199 199\nM0a 199 199\nM 199 199\nM-1 5 5\nM99 199 199\nm1 9 9\n",
                      {kOff, kOff, kOff},
                      kThreeUnplaced},
        PlacementCase{"MalformedCoordinates",
                      "4\nM0 abc 199\nM1 199 nan\nM2 1e400 5\nM1 3 4\n",
                      {kOff, {3, 4, true}, kOff},
                      kTwoUnplaced},
        PlacementCase{"LaterRecordWins", "2\nM0 199 199\nM0 10 20\n", {{10, 20, true}, kOff, kOff}, kTwoUnplaced},
        PlacementCase{
            "HugeCoordinatesAreHeld", "1\nM0 1e+12 -1e+12\n", {{INT_MAX, INT_MIN, false}, kOff, kOff}, kTwoUnplaced},
        PlacementCase{"NegativeCoordinatesAreOutside",
                      "1\nM2 -5 -7.9\n",
                      {kOff, kOff, {-5, -7, false}},
                      "WARNING| 3 packer placements refused: 1 outside the stencil, 2 not placed\n"}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST_F(PackerFiles, TheFlagComesFromThePlacementAlone) {
    const auto d = design(200, {{40, 30, 4, 6, 57, 3}});
    // A record at (200, 200) lies past the edge, so the flag set beforehand is cleared: reading
    // decides onStencil on its own.
    d->cells()[0]->setOnStencil(true);
    dir.write("out.fp", "1\nM0 200 200\n");
    readPlacement(dir.file("out.fp"), characterBlocks(d->cells()), d->cells(), 200);
    EXPECT_FALSE(d->cells()[0]->onStencil());
}

TEST_F(PackerFiles, RemovedCharactersAreNotFoundByTheirBlockNames) {
    std::vector<Char> chars(6, Char{5, 5, 1, 1, 9, 1});
    chars[2].vsb = 2;
    const auto d = design(10, chars);
    d->setSettings(withRemoveRatio(d->settings(), 0.5));
    d->preRemove();
    ASSERT_EQ(cellWithId(d->cells(), 2), nullptr);
    // Pre-removal has dropped character 2, so M2 names no block and is skipped, while M5 still
    // places character 5; reading adds no character back, leaving five.
    dir.write("out.fp", "2\nM2 1 1\nM5 5 5\n");
    readPlacement(dir.file("out.fp"), characterBlocks(d->cells()), d->cells(), 10);
    EXPECT_EQ(cellWithId(d->cells(), 5)->x(), 5);
    EXPECT_EQ(d->cells().size(), 5u);
}

// A box of characters 0 (its root), 1 and 2 at their offsets, as the
// clustering hands it over.
std::vector<PackerBlock> oneBox(const Design2D& d, long long dx1, long long dy2) {
    PackerBlock box{0, 56, 74, 4, 6, 9, 171, {}};
    // The box's record M0 places members 0, 1 and 2 at offsets (0, 0), (dx1, 0) and (dx1, dy2)
    // from it.
    box.members = {{d.cells()[0], 0, 0}, {d.cells()[1], dx1, 0}, {d.cells()[2], dx1, dy2}};
    return {box};
}

// A member takes the place of its root plus its offset, even when records
// of the members come first: only the box's record places them.
TEST_F(PackerFiles, MembersFollowTheirBoxes) {
    const auto d = design(200, {{40, 30, 4, 6, 57, 3}, {40, 30, 4, 6, 57, 3}, {40, 30, 4, 6, 57, 3}});
    dir.write("out.fp", "3\nM2 0 0\nM1 0 0\nM0 100 20\n");
    readPlacement(dir.file("out.fp"), oneBox(*d, 26, 34), d->cells(), 200);
    // Root at (100, 20) puts member 1 at (126, 20) and member 2 at (126, 54); member 2 overlaps
    // member 1 by 60 - 54 = 6 along y, exactly the vertical blank, so it is accepted.
    EXPECT_EQ(d->cells()[1]->x(), 126);
    EXPECT_EQ(d->cells()[1]->y(), 20);
    EXPECT_EQ(d->cells()[2]->x(), 126);
    EXPECT_EQ(d->cells()[2]->y(), 54);
    EXPECT_TRUE(d->cells()[2]->onStencil());
}

TEST_F(PackerFiles, AnUnplacedBoxLeavesAllItsMembersOff) {
    const auto d = design(200, {{40, 30, 4, 6, 57, 3}, {40, 30, 4, 6, 57, 3}, {40, 30, 4, 6, 57, 3}});
    dir.write("out.fp", "1\nM0 200 200\n");
    readPlacement(dir.file("out.fp"), oneBox(*d, 26, 34), d->cells(), 200);
    for (const Cell* c : d->cells()) EXPECT_FALSE(c->onStencil()) << c->id();
    // The box is past the edge, so no member goes on, yet positions still follow the offsets: 200
    // + 26 = 226.
    EXPECT_EQ(d->cells()[1]->x(), 226);
}

// Offsets beyond the 32-bit range are held at its limits.
TEST_F(PackerFiles, MemberPositionsAreHeldWithinRange) {
    const auto d = design(200, {{40, 30, 4, 6, 57, 3}, {40, 30, 4, 6, 57, 3}, {40, 30, 4, 6, 57, 3}});
    dir.write("out.fp", "1\nM0 10 -10\n");
    readPlacement(dir.file("out.fp"), oneBox(*d, 1LL << 40, -(1LL << 40)), d->cells(), 200);
    // 10 plus 2^40 exceeds INT_MAX and -10 minus 2^40 falls below INT_MIN, so each is held at that
    // limit.
    EXPECT_EQ(d->cells()[1]->x(), INT_MAX);
    EXPECT_EQ(d->cells()[2]->y(), INT_MIN);
}

}  // namespace
