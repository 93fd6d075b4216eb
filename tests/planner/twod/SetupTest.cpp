#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "Fixture2D.h"
#include "OverlapMatrix.h"

namespace {

using DesignSetup = TwoD;

TEST_F(DesignSetup, ReadsTheTwoDimensionalColumnsAndFillsBothOverlapTables) {
    const auto d = design(200, {{40, 30, 4, 6, 57, 3, {1, 2}}, {20, 50, 2, 8, 9, 1, {0, 1}}});
    ASSERT_EQ(d->cells().size(), 2u);
    const Cell& c = *d->cells()[0];
    EXPECT_EQ(c.width(), 40);
    EXPECT_EQ(c.length(), 30);
    EXPECT_EQ(c.hblank(), 4);
    EXPECT_EQ(c.vblank(), 6);
    EXPECT_EQ(c.lblank(), 4);
    EXPECT_EQ(c.rblank(), 4);
    EXPECT_EQ(c.vsbShots(), 57);
    EXPECT_EQ(c.cpShots(), 3);
    EXPECT_EQ(d->getStencilHeight(), 200);
    EXPECT_EQ(matrixOf(d->hOverlaps()), (std::vector<std::vector<int>>{{4, 2}, {2, 2}}));
    EXPECT_EQ(matrixOf(d->vOverlaps()), (std::vector<std::vector<int>>{{6, 6}, {6, 8}}));
    EXPECT_EQ(idsOf(d->cells()), (std::vector<int>{0, 1}));
}

struct TuneCase {
    int regions;
    double removeRatio;
    double selectRatio;
    int clusterNum;  // after tuning, "-clusternum" having said 12
};

class Tuning : public TwoD, public testing::WithParamInterface<TuneCase> {};

// The design plans with its tuned settings from the start; the driver tunes
// the command line's the same way, which keeps the rest of them.
TEST_P(Tuning, FollowsTheNumberOfRegionsAndIsIdempotent) {
    const TuneCase& t = GetParam();
    PlanSettings given;
    given.algo = 3;
    given.threads = 7;
    given.preRemoveRatio = 0.9;
    given.preSelectRatio = 0.5;
    given.cluster = {1.5, 3.0, 12};
    const PlanSettings once = tuned2DSettings(given, t.regions);
    for (const PlanSettings& tuned : {once, tuned2DSettings(once, t.regions)}) {
        EXPECT_DOUBLE_EQ(tuned.preRemoveRatio, t.removeRatio);
        EXPECT_DOUBLE_EQ(tuned.preSelectRatio, t.selectRatio);
        EXPECT_EQ(tuned.cluster.count, t.clusterNum);
        EXPECT_EQ(tuned.algo, 3);
        EXPECT_EQ(tuned.threads, 7);
        EXPECT_DOUBLE_EQ(tuned.cluster.distance, 1.5);
        EXPECT_DOUBLE_EQ(tuned.cluster.range, 3.0);
    }
    const auto d = design(200, {{40, 30, 4, 6, 57, 3, std::vector<int>(t.regions, 1)}});
    EXPECT_DOUBLE_EQ(d->settings().preRemoveRatio, t.removeRatio);
    EXPECT_DOUBLE_EQ(d->settings().preSelectRatio, t.selectRatio);
    EXPECT_EQ(d->settings().cluster.count, t.clusterNum == 12 ? ClusterSettings{}.count : t.clusterNum);
}

INSTANTIATE_TEST_SUITE_P(Regions, Tuning,
                         testing::Values(TuneCase{1, 0.3, 0.0, 12}, TuneCase{4, 0.3, 0.0, 12},
                                         TuneCase{5, 0.4, 0.2, 600}, TuneCase{8, 0.4, 0.2, 600}));

struct RemovalCase {
    const char* name;
    std::vector<int> profits;  // one 5 x 5 character each, on a 10 x 10 stencil
    double ratio;
    std::vector<int> order;  // ids left in cells(), in order
};

void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class PreRemoval : public TwoD, public testing::WithParamInterface<RemovalCase> {};

// Four characters fill the stencil, so from the fourth in decreasing unit
// profit on every character is in the overflow list.
TEST_P(PreRemoval, DropsTheLeastProfitableShareOfTheOverflow) {
    const RemovalCase& c = GetParam();
    std::vector<Char> chars;
    for (int profit : c.profits) chars.push_back({5, 5, 1, 1, profit + 1, 1});
    const auto d = design(10, chars);
    d->setSettings(withRemoveRatio(d->settings(), c.ratio));
    d->preRemove();
    EXPECT_EQ(idsOf(d->cells()), c.order);
    // The dropped characters keep their shots, written without the stencil.
    std::set<int> dropped;
    for (const auto& removed : d->removedCharacters()) dropped.insert(removed.first);
    for (int id = 0; id < static_cast<int>(c.profits.size()); ++id) {
        const bool kept = std::find(c.order.begin(), c.order.end(), id) != c.order.end();
        EXPECT_EQ(dropped.count(id) == 0, kept) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreRemoval,
    testing::Values(
        // Overflow 1 3 5 6 0 4 2: seven characters, the one reaching the area exactly included.
        RemovalCase{"SevenTimesPointThree", {3, 7, 1, 6, 2, 5, 4, 10, 9, 8}, 0.3, {7, 8, 9, 1, 3, 5, 6, 0}},
        RemovalCase{"SevenTimesPointFour", {3, 7, 1, 6, 2, 5, 4, 10, 9, 8}, 0.4, {7, 8, 9, 1, 3, 5, 6, 0}},
        RemovalCase{"SevenTimesPointFive", {3, 7, 1, 6, 2, 5, 4, 10, 9, 8}, 0.5, {7, 8, 9, 1, 3, 5, 6}},
        RemovalCase{"TwoTimesPointFour", {3, 7, 1, 6, 2}, 0.4, {1, 3, 0, 4, 2}},
        RemovalCase{"UnderTheAreaOnlyReorders", {3, 7, 1}, 0.3, {1, 0, 2}},
        RemovalCase{"TinyRatioKeepsTheOrder", {3, 7, 1, 6, 2, 5, 4, 10, 9, 8}, 0.01, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}),
    [](const testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

// Strategies 3 and 4 hand every survivor to the packer as a block of its own.
TEST_F(DesignSetup, CharacterBlocksListTheSurvivorsInTheirOrder) {
    const auto d = design(10, {{5, 5, 1, 1, 2, 1}, {5, 5, 1, 1, 9, 1}});
    d->preRemove();
    const std::vector<PackerBlock> blocks = characterBlocks(d->cells());
    EXPECT_EQ(blockIds(blocks), (std::vector<int>{1, 0}));
    for (const PackerBlock& b : blocks) EXPECT_EQ(membersOf(b), (std::vector<MemberPlace>{{b.id, 0, 0}}));
    EXPECT_EQ(blockIds(characterBlocks(d->cells())), blockIds(blocks));
}

TEST(TruncateToInt, KeepsTheIntegerPartWithinRange) {
    EXPECT_EQ(truncateToInt(37.9), 37);
    EXPECT_EQ(truncateToInt(-3.5), -3);
    EXPECT_EQ(truncateToInt(1e12), INT_MAX);
    EXPECT_EQ(truncateToInt(-1e12), INT_MIN);
    EXPECT_EQ(truncateToInt(std::nan("")), 0);
}

}  // namespace
