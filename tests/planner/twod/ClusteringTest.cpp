/*
 * Tests the 2D clustering step, which groups similar characters into boxes before packing.
 * getDirectInfo picks a growth direction from a character's width-to-length ratio, getDistance
 * measures how unlike two boxes are along it, and HExtend and VExtend grow one box by another.
 * BoxMerger.findAndMerge joins a box with its closest free candidate within the distance and
 * records the absorbed box's link and offset. clusterCharacters repeats such passes until the
 * count threshold is met or nothing merges, then returns PackerBlocks whose members carry their
 * offsets in the box.
 */
#include <algorithm>
#include <set>
#include <utility>

#include "Fixture2D.h"
#include "twod/ClusterBox.h"
#include "twod/Clustering.h"

namespace {

struct DirectionCase {
    double length;
    double width;
    DirectInfo expected;
};

class Direction : public testing::TestWithParam<DirectionCase> {};

TEST_P(Direction, FollowsTheAspectRatio) {
    EXPECT_EQ(getDirectInfo(GetParam().length, GetParam().width), GetParam().expected);
}

// A width over length of at least 1.2 grows horizontally, at most 5/6 grows vertically, and
// anything between may go either way. The last two cases show that a near-zero length or a zero
// width also gives DIR_EITHER.
INSTANTIATE_TEST_SUITE_P(Ratios, Direction,
                         testing::Values(DirectionCase{30, 40, DIR_HORIZONTAL},  // tall: 1.33
                                         DirectionCase{10, 12, DIR_HORIZONTAL},  // exactly 1.2
                                         DirectionCase{40, 20, DIR_VERTICAL},    // wide: 0.5
                                         DirectionCase{6, 5, DIR_VERTICAL},      // exactly 5/6
                                         DirectionCase{40, 40, DIR_EITHER}, DirectionCase{10, 11.9, DIR_EITHER},
                                         DirectionCase{0.001, 40, DIR_EITHER}, DirectionCase{40, 0, DIR_EITHER}));

TEST(Distance, MeasuresSizeAlongTheDirectionPlusBlanks) {
    // Boxes are written as id, length, width, horizontal blank and vertical blank, the order
    // BoxCoordinates returns below.
    const ClusterBox q{0, 30, 40, 4, 6};
    const ClusterBox p{1, 32, 41, 3, 8};  // blanks differ by 1 + 2
    DirectInfo d = DIR_HORIZONTAL;
    // Horizontally, the length difference of 2 plus the blank differences of 1 and 2 gives 5.
    // Vertically, the width difference of 1 plus the same 3 gives 4.
    EXPECT_DOUBLE_EQ(getDistance(q, p, d), 5.0);
    d = DIR_VERTICAL;
    EXPECT_DOUBLE_EQ(getDistance(q, p, d), 4.0);
    d = DIR_EITHER;
    // DIR_EITHER takes the smaller of the two and writes the chosen direction back into d.
    EXPECT_DOUBLE_EQ(getDistance(q, p, d), 4.0);
    EXPECT_EQ(d, DIR_VERTICAL);
    const ClusterBox wide{2, 31, 50, 4, 6};
    d = DIR_EITHER;
    // Against wide, the length differs by 1 and the width by 10, so horizontal wins.
    EXPECT_DOUBLE_EQ(getDistance(q, wide, d), 1.0);
    EXPECT_EQ(d, DIR_HORIZONTAL);
    const ClusterBox same{3, 30, 40, 4, 6};
    d = DIR_EITHER;
    EXPECT_DOUBLE_EQ(getDistance(q, same, d), 0.0);
    EXPECT_EQ(d, DIR_VERTICAL);  // a tie grows vertically
}

TEST(BoxGrowth, KeepsTheSmallerBlankOnEverySide) {
    ClusterBox h{0, 30, 40, 4, 4};
    // Side by side, the shared horizontal blank counts once: 30 + 30 - 4 = 56. The width takes the
    // larger 40, and each blank takes the smaller of the two.
    h.HExtend({1, 30, 38, 5, 7});
    EXPECT_EQ(h.length, 56);
    EXPECT_EQ(h.width, 40);
    EXPECT_EQ(h.hblank, 4);
    EXPECT_EQ(h.vblank, 4);  // not more than the first character's own vertical blank
    ClusterBox v{0, 40, 20, 4, 3};
    // Stacked, the widths overlap by the smaller vertical blank: 20 + 20 - 3 = 37. The length
    // takes the larger 42.
    v.VExtend({1, 42, 20, 6, 3});
    EXPECT_EQ(v.length, 42);
    EXPECT_EQ(v.width, 37);
    EXPECT_EQ(v.vblank, 3);
    EXPECT_EQ(v.hblank, 4);
    ClusterBox huge{0, 2000000000, 40, 0, 0};
    huge.HExtend({1, 2000000000, 40, 0, 0});
    EXPECT_EQ(huge.length, 2147483647);  // held at the limit
}

TEST(BoxCoordinates, AreLengthWidthAndBlanks) {
    const ClusterBox q{7, 30, 40, 4, 6};
    const BoxCoordinates coordinate;
    EXPECT_DOUBLE_EQ(coordinate(q, 0), 30);
    EXPECT_DOUBLE_EQ(coordinate(q, 1), 40);
    EXPECT_DOUBLE_EQ(coordinate(q, 2), 4);
    EXPECT_DOUBLE_EQ(coordinate(q, 3), 6);
}

using Clustering = TwoD;

const Char kTall{40, 30, 4, 6, 57, 3};  // width/length 1.33: grows along x
const Char kWide{20, 40, 5, 3, 10, 2};  // width/length 0.5: grows along y

ClusterSettings clusterSettings(int count, double distance = 0.0) {
    return withCluster(PlanSettings{}, count, distance).cluster;
}

// The characters' places in their boxes, whatever the boxes' order.
std::set<std::pair<int, int>> offsetsOf(const PackerBlock& block) {
    std::set<std::pair<int, int>> places;
    for (const MemberPlace& m : membersOf(block)) places.insert({static_cast<int>(m.dx), static_cast<int>(m.dy)});
    return places;
}

size_t memberCount(const std::vector<PackerBlock>& blocks) {
    size_t n = 0;
    for (const PackerBlock& b : blocks) n += b.members.size();
    return n;
}

// Character 1 has merged (with 4) earlier in the pass, so character 0 takes
// the closest of the others: 2 before 3, and never itself.
TEST_F(Clustering, FindAndMergeTakesTheFirstClosestFreeCandidate) {
    const auto d = design(200, {kTall, kTall, kTall, kTall, kTall});
    // Distance 1 lets a candidate that differs by one in length count as close.
    BoxMerger merger(d->cells(), clusterSettings(ClusterSettings{}.count, 1.0));
    ClusterBox four{4, 30, 40, 4, 6};
    ASSERT_TRUE(merger.findAndMerge(four, {{1, 30, 40, 4, 6}}));
    ClusterBox q{0, 30, 40, 4, 6};
    const std::vector<ClusterBox> candidates{
        {0, 30, 40, 4, 6}, {1, 30, 40, 4, 6}, {2, 31, 40, 4, 6}, {3, 31, 41, 4, 6}};
    // Candidate 0 is q itself and candidate 1 is already taken. Candidate 3 differs by 1 in both
    // length and width, so it ties with candidate 2 at distance 1, and the earlier one wins.
    ASSERT_TRUE(merger.findAndMerge(q, candidates));
    const std::vector<int> into{merger.link(0).into, merger.link(1).into, merger.link(2).into, merger.link(3).into,
                                merger.link(4).into};
    EXPECT_EQ(into, (std::vector<int>{-1, 4, 0, -1, -1}));
    // The absorbed box sits at q's length less the shared blank: 30 - 4 = 26.
    EXPECT_EQ(merger.link(2).dx, 26);
    EXPECT_EQ(merger.link(2).dy, 0);
    EXPECT_EQ(q.id, 0);
    // q grows to 30 + 31 - 4 = 57 but keeps its id.
    EXPECT_EQ(q.length, 57);
    // The boxes merged in this pass (0, 1, 2 and 4) are no partners any more.
    ClusterBox three{3, 31, 41, 4, 6};
    EXPECT_FALSE(merger.findAndMerge(three, candidates));
}

TEST_F(Clustering, FindAndMergeRefusesPartnersBeyondTheDistance) {
    const auto d = design(200, {kTall, kTall});
    BoxMerger merger(d->cells(), d->settings().cluster);
    ClusterBox q{0, 30, 40, 4, 6};
    // Default settings refuse a length difference of 1, and an empty list merges nothing; q and
    // both links stay untouched.
    EXPECT_FALSE(merger.findAndMerge(q, {{0, 30, 40, 4, 6}, {1, 31, 40, 4, 6}}));
    EXPECT_FALSE(merger.findAndMerge(q, {}));
    EXPECT_EQ(merger.link(0).into, -1);
    EXPECT_EQ(merger.link(1).into, -1);
    EXPECT_EQ(q.length, 30);
    // Nothing counts as merged: a partner within the distance is still taken.
    ClusterBox one{1, 30, 40, 4, 6};
    EXPECT_TRUE(merger.findAndMerge(one, {{0, 30, 40, 4, 6}}));
}

TEST_F(Clustering, WithoutPassesEveryCharacterIsItsOwnBlock) {
    const auto d = design(200, {kTall, kWide, kTall});
    // Default settings run no pass, so each cell comes back with its own size, blanks and shots
    // and one member at offset 0, 0.
    const std::vector<PackerBlock> blocks = clusterCharacters(d->cells(), d->settings().cluster);
    ASSERT_EQ(blocks.size(), 3u);
    std::set<int> ids;
    for (const PackerBlock& b : blocks) {
        const Cell* c = cellWithId(d->cells(), b.id);
        ids.insert(b.id);
        EXPECT_EQ(b.length, c->length());
        EXPECT_EQ(b.width, c->width());
        EXPECT_EQ(b.hblank, c->hblank());
        EXPECT_EQ(b.vblank, c->vblank());
        EXPECT_EQ(b.cpShots, c->cpShots());
        EXPECT_EQ(b.vsbShots, c->vsbShots());
        EXPECT_EQ(membersOf(b), (std::vector<MemberPlace>{{c->id(), 0, 0}}));
    }
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2}));
}

struct PairCase {
    const char* name;
    Char both;
    std::vector<int> box;  // length, width, hblank, vblank, cp and vsb shots
    std::vector<MemberPlace> members;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class MergedPair : public TwoD, public testing::WithParamInterface<PairCase> {};

// Two equal characters become one box rooted at the first, grown along the
// direction of its shape and sharing the blank of the joined sides.
TEST_P(MergedPair, GrowsAlongTheShape) {
    const PairCase& c = GetParam();
    const auto d = design(200, {c.both, c.both});
    const std::vector<PackerBlock> blocks = clusterCharacters(d->cells(), clusterSettings(1));
    ASSERT_EQ(blocks.size(), 1u);
    const PackerBlock& box = blocks[0];
    EXPECT_EQ(box.id, 0);
    EXPECT_EQ(std::vector<int>({box.length, box.width, box.hblank, box.vblank, box.cpShots, box.vsbShots}), c.box);
    EXPECT_EQ(membersOf(box), c.members);
}

// The tall pair is 30 + 30 - 4 = 56 long, with its second member 26 along x. The wide pair is 20 +
// 20 - 3 = 37 wide, with its second member 17 along y. Shots add up, for example 2 * 3 and 2 * 57
// for the tall pair.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MergedPair,
    testing::Values(PairCase{"TallSideBySide", kTall, {56, 40, 4, 6, 6, 114}, {{0, 0, 0}, {1, 26, 0}}},
                    PairCase{"WideStacked", kWide, {40, 37, 5, 3, 4, 20}, {{0, 0, 0}, {1, 0, 17}}}),
    [](const testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

struct MergeCase {
    const char* name;
    Char second;
    double distance;
    bool merges;
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class MergeLimits : public TwoD, public testing::WithParamInterface<MergeCase> {};

TEST_P(MergeLimits, NeedTheRangeAndTheDistance) {
    const auto d = design(200, {kTall, GetParam().second});
    EXPECT_EQ(clusterCharacters(d->cells(), clusterSettings(1, GetParam().distance)).size(),
              GetParam().merges ? 1u : 2u);
}

// A length off by one is refused at distance 0 and taken at distance 1. A width off by two merges
// even at 0, while a width or blank off by three is refused even at 100.
INSTANTIATE_TEST_SUITE_P(Cases, MergeLimits,
                         testing::Values(MergeCase{"LengthOffByOne", {40, 31, 4, 6, 5, 1}, 0.0, false},
                                         MergeCase{"LengthOffByOneWithinDistance", {40, 31, 4, 6, 5, 1}, 1.0, true},
                                         MergeCase{"WidthOffByTwoStillInRange", {42, 30, 4, 6, 5, 1}, 0.0, true},
                                         MergeCase{"WidthOffByThreeOutOfRange", {43, 30, 4, 6, 5, 1}, 100.0, false},
                                         MergeCase{"BlankOutOfRange", {40, 30, 7, 6, 5, 1}, 100.0, false}),
                         [](const testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

// Each box merges at most once per pass; the grown boxes merge again in the
// next pass, so a member's place adds the offsets of both merges.
TEST_F(Clustering, PassesRepeatUntilTheCountIsReached) {
    const auto d = design(200, {kTall, kTall, kTall, kTall});
    const std::vector<PackerBlock> blocks = clusterCharacters(d->cells(), clusterSettings(1));
    ASSERT_EQ(blocks.size(), 1u);
    const PackerBlock& box = blocks[0];
    // The first pass joins 0 with 1 and 2 with 3 into boxes 56 by 40. Since 40 / 56 is below 5/6,
    // the second pass stacks them: 40 + 40 - 6 = 74, so the second pair sits 34 down.
    EXPECT_EQ(box.length, 56);
    EXPECT_EQ(box.width, 74);
    EXPECT_EQ(box.cpShots, 12);
    std::vector<int> members;
    for (const MemberPlace& m : membersOf(box)) members.push_back(m.id);
    EXPECT_EQ(members, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(offsetsOf(box), (std::set<std::pair<int, int>>{{0, 0}, {26, 0}, {0, 34}, {26, 34}}));
}

TEST_F(Clustering, StopsAsSoonAsFewEnoughBoxesAreLeft) {
    const auto d = design(200, {kTall, kTall, kTall, kTall});
    const std::vector<PackerBlock> blocks = clusterCharacters(d->cells(), clusterSettings(2));
    // A threshold of 2 is met after the first pass, so the pairs are never stacked.
    EXPECT_EQ(blocks.size(), 2u);
    EXPECT_EQ(memberCount(blocks), 4u);
}

// Of three equal characters one pair merges in the first pass; the third is
// then too unlike the grown box, so the loop ends with two boxes.
TEST_F(Clustering, AnAbsorbingBoxTakesOnlyOnePartnerPerPass) {
    const auto d = design(200, {kTall, kTall, kTall});
    const std::vector<PackerBlock> blocks = clusterCharacters(d->cells(), clusterSettings(1));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(memberCount(blocks), 3u);
    std::multiset<size_t> sizes;
    for (const PackerBlock& b : blocks) sizes.insert(b.members.size());
    EXPECT_EQ(sizes, (std::multiset<size_t>{1, 2}));
}

// Pre-removal leaves gaps in the ids; clustering works on the survivors only.
TEST_F(Clustering, SkipsCharactersRemovedBeforehand) {
    std::vector<Char> chars(6, Char{5, 5, 1, 1, 9, 1});
    chars[2].vsb = 2;  // least profitable: removed
    const auto d = design(10, chars);
    d->setSettings(withRemoveRatio(d->settings(), 0.5));
    d->preRemove();
    // preRemove drops the cell from the design, so its id no longer resolves.
    ASSERT_EQ(cellWithId(d->cells(), 2), nullptr);
    const std::vector<PackerBlock> blocks = clusterCharacters(d->cells(), clusterSettings(1));
    EXPECT_EQ(memberCount(blocks), d->cells().size());
    for (const PackerBlock& b : blocks)
        for (const MemberPlace& m : membersOf(b)) EXPECT_NE(m.id, 2);
}

}  // namespace
