#include <algorithm>
#include <set>
#include <utility>

#include "Fixture2D.h"
#include "twod/Quadruple.h"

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

INSTANTIATE_TEST_SUITE_P(Ratios, Direction,
                         testing::Values(DirectionCase{30, 40, DIR_HORIZONTAL},  // tall: 1.33
                                         DirectionCase{10, 12, DIR_HORIZONTAL},  // exactly 1.2
                                         DirectionCase{40, 20, DIR_VERTICAL},    // wide: 0.5
                                         DirectionCase{6, 5, DIR_VERTICAL},      // exactly 5/6
                                         DirectionCase{40, 40, DIR_EITHER}, DirectionCase{10, 11.9, DIR_EITHER},
                                         DirectionCase{0.001, 40, DIR_EITHER}, DirectionCase{40, 0, DIR_EITHER}));

TEST(Distance, MeasuresSizeAlongTheDirectionPlusBlanks) {
    const quadruple q{0, 30, 40, 4, 6};
    const quadruple p{1, 32, 41, 3, 8};  // blanks differ by 1 + 2
    DirectInfo d = DIR_HORIZONTAL;
    EXPECT_DOUBLE_EQ(getDistance(q, p, d), 5.0);
    d = DIR_VERTICAL;
    EXPECT_DOUBLE_EQ(getDistance(q, p, d), 4.0);
    d = DIR_EITHER;
    EXPECT_DOUBLE_EQ(getDistance(q, p, d), 4.0);
    EXPECT_EQ(d, DIR_VERTICAL);
    const quadruple wide{2, 31, 50, 4, 6};
    d = DIR_EITHER;
    EXPECT_DOUBLE_EQ(getDistance(q, wide, d), 1.0);
    EXPECT_EQ(d, DIR_HORIZONTAL);
    const quadruple same{3, 30, 40, 4, 6};
    d = DIR_EITHER;
    EXPECT_DOUBLE_EQ(getDistance(q, same, d), 0.0);
    EXPECT_EQ(d, DIR_VERTICAL);  // a tie grows vertically
}

TEST(BoxGrowth, KeepsTheSmallerBlankOnEverySide) {
    quadruple h{0, 30, 40, 4, 4};
    h.HExtend({1, 30, 38, 5, 7});
    EXPECT_EQ(h.length, 56);
    EXPECT_EQ(h.width, 40);
    EXPECT_EQ(h.hblank, 4);
    EXPECT_EQ(h.vblank, 4);  // not more than the first character's own vertical blank
    quadruple v{0, 40, 20, 4, 3};
    v.VExtend({1, 42, 20, 6, 3});
    EXPECT_EQ(v.length, 42);
    EXPECT_EQ(v.width, 37);
    EXPECT_EQ(v.vblank, 3);
    EXPECT_EQ(v.hblank, 4);
    quadruple huge{0, 2000000000, 40, 0, 0};
    huge.HExtend({1, 2000000000, 40, 0, 0});
    EXPECT_EQ(huge.length, 2147483647);  // held at the limit
}

TEST(Tac, GivesLengthWidthAndBlanksAsCoordinates) {
    const quadruple q{7, 30, 40, 4, 6};
    const tac acc;
    EXPECT_DOUBLE_EQ(acc(q, 0), 30);
    EXPECT_DOUBLE_EQ(acc(q, 1), 40);
    EXPECT_DOUBLE_EQ(acc(q, 2), 4);
    EXPECT_DOUBLE_EQ(acc(q, 3), 6);
}

using Clustering = TwoD;

const Char kTall{40, 30, 4, 6, 57, 3};  // width/length 1.33: grows along x
const Char kWide{20, 40, 5, 3, 10, 2};  // width/length 0.5: grows along y

// The position of a character inside the box of its root.
std::pair<int, int> offsetInBox(const Design2D& d, int id) {
    int x = 0, y = 0;
    for (; d.belongID_[id] != -1; id = d.belongID_[id]) {
        x += d.subX_[id];
        y += d.subY_[id];
    }
    return {x, y};
}

TEST_F(Clustering, FindAndMergeTakesTheFirstClosestFreeCandidate) {
    const auto d = design(200, {kTall, kTall, kTall, kTall});
    d->setSettings(withCluster(d->settings(), ClusterSettings{}.count, 1.0));
    d->mergedFlag_[1] = true;
    quadruple q{0, 30, 40, 4, 6};
    const std::vector<quadruple> candidates{{0, 30, 40, 4, 6}, {1, 30, 40, 4, 6}, {2, 31, 40, 4, 6}, {3, 31, 41, 4, 6}};
    ASSERT_TRUE(d->findAndMerge(q, candidates));
    EXPECT_EQ(d->belongID_, (std::vector<int>{-1, -1, 0, -1}));
    EXPECT_EQ(d->mergedFlag_, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(d->subX_[2], 26);
    EXPECT_EQ(q.id, 0);
    EXPECT_EQ(q.length, 57);
}

TEST_F(Clustering, FindAndMergeRefusesPartnersBeyondTheDistance) {
    const auto d = design(200, {kTall, kTall});
    quadruple q{0, 30, 40, 4, 6};
    EXPECT_FALSE(d->findAndMerge(q, {{0, 30, 40, 4, 6}, {1, 31, 40, 4, 6}}));
    EXPECT_FALSE(d->findAndMerge(q, {}));
    EXPECT_EQ(d->belongID_, (std::vector<int>{-1, -1}));
    EXPECT_EQ(d->mergedFlag_, (std::vector<bool>{false, false}));
    EXPECT_EQ(q.length, 30);
}

TEST_F(Clustering, WithoutPassesEveryCharacterIsItsOwnRecord) {
    const auto d = design(200, {kTall, kWide, kTall});
    d->clustering();
    ASSERT_EQ(d->clusterCells_.size(), 3u);
    std::set<int> ids;
    for (const Cell* r : d->clusterCells_) {
        const Cell* c = d->cellById(r->id());
        ids.insert(r->id());
        EXPECT_NE(r, c);
        EXPECT_EQ(r->length(), c->length());
        EXPECT_EQ(r->width(), c->width());
        EXPECT_EQ(r->hblank(), c->hblank());
        EXPECT_EQ(r->rblank(), c->hblank());
        EXPECT_EQ(r->vblank(), c->vblank());
        EXPECT_EQ(r->cpShots(), c->cpShots());
        EXPECT_EQ(r->vsbShots(), c->vsbShots());
        EXPECT_EQ(c->members(), std::vector<int>{c->id()});
    }
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(d->belongID_, (std::vector<int>{-1, -1, -1}));
}

TEST_F(Clustering, TallCharactersMergeSideBySide) {
    const auto d = design(200, {kTall, kTall});
    d->setSettings(withCluster(d->settings(), 1));
    d->clustering();
    ASSERT_EQ(d->clusterCells_.size(), 1u);
    const Cell& box = *d->clusterCells_[0];
    EXPECT_EQ(box.id(), 0);
    EXPECT_EQ(box.length(), 56);
    EXPECT_EQ(box.width(), 40);
    EXPECT_EQ(box.hblank(), 4);
    EXPECT_EQ(box.vblank(), 6);
    EXPECT_EQ(box.cpShots(), 6);
    EXPECT_EQ(box.vsbShots(), 114);
    EXPECT_EQ(d->belongID_, (std::vector<int>{-1, 0}));
    EXPECT_EQ(d->subX_, (std::vector<int>{0, 26}));
    EXPECT_EQ(d->subY_, (std::vector<int>{0, 0}));
    EXPECT_EQ(d->cellById(0)->members(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(d->mergedFlag_[0]);
}

TEST_F(Clustering, WideCharactersStack) {
    const auto d = design(200, {kWide, kWide});
    d->setSettings(withCluster(d->settings(), 1));
    d->clustering();
    ASSERT_EQ(d->clusterCells_.size(), 1u);
    const Cell& box = *d->clusterCells_[0];
    EXPECT_EQ(box.length(), 40);
    EXPECT_EQ(box.width(), 37);
    EXPECT_EQ(box.hblank(), 5);
    EXPECT_EQ(box.vblank(), 3);
    EXPECT_EQ(d->subY_, (std::vector<int>{0, 17}));
    EXPECT_EQ(d->subX_, (std::vector<int>{0, 0}));
}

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
    d->setSettings(withCluster(d->settings(), 1, GetParam().distance));
    d->clustering();
    EXPECT_EQ(d->clusterCells_.size(), GetParam().merges ? 1u : 2u);
}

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
    d->setSettings(withCluster(d->settings(), 1));
    d->clustering();
    ASSERT_EQ(d->clusterCells_.size(), 1u);
    const Cell& box = *d->clusterCells_[0];
    EXPECT_EQ(box.length(), 56);
    EXPECT_EQ(box.width(), 74);
    EXPECT_EQ(box.cpShots(), 12);
    const Cell* root = d->cellById(box.id());
    std::vector<int> members = root->members();
    std::sort(members.begin(), members.end());
    EXPECT_EQ(members, (std::vector<int>{0, 1, 2, 3}));
    std::set<std::pair<int, int>> places;
    for (int id = 0; id < 4; ++id) places.insert(offsetInBox(*d, id));
    EXPECT_EQ(places, (std::set<std::pair<int, int>>{{0, 0}, {26, 0}, {0, 34}, {26, 34}}));
}

TEST_F(Clustering, StopsAsSoonAsFewEnoughBoxesAreLeft) {
    const auto d = design(200, {kTall, kTall, kTall, kTall});
    d->setSettings(withCluster(d->settings(), 2));
    d->clustering();
    EXPECT_EQ(d->clusterCells_.size(), 2u);
    EXPECT_EQ(std::count(d->belongID_.begin(), d->belongID_.end(), -1), 2);
}

// Of three equal characters one pair merges in the first pass; the third is
// then too unlike the grown box, so the loop ends with two boxes.
TEST_F(Clustering, AnAbsorbingBoxTakesOnlyOnePartnerPerPass) {
    const auto d = design(200, {kTall, kTall, kTall});
    d->setSettings(withCluster(d->settings(), 1));
    d->clustering();
    EXPECT_EQ(d->clusterCells_.size(), 2u);
    EXPECT_EQ(std::count(d->belongID_.begin(), d->belongID_.end(), -1), 2);
    for (const Cell* r : d->clusterCells_) EXPECT_FALSE(d->mergedFlag_[r->id()]);
}

// Pre-removal leaves gaps in the ids; clustering works on the survivors only.
TEST_F(Clustering, SkipsCharactersRemovedBeforehand) {
    std::vector<Char> chars(6, Char{5, 5, 1, 1, 9, 1});
    chars[2].vsb = 2;  // least profitable: removed
    const auto d = design(10, chars);
    d->setSettings(withRemoveRatio(withCluster(d->settings(), 1), 0.5));
    d->PreRemoval();
    ASSERT_EQ(d->cellById(2), nullptr);
    d->clustering();
    size_t members = 0;
    for (const Cell* r : d->clusterCells_) members += d->cellById(r->id())->members().size();
    EXPECT_EQ(members, d->cells().size());
    EXPECT_EQ(d->belongID_[2], -1);
}

}  // namespace
