/*
 * Tests benchgen's generate and stencilShare on small Options built by rowOptions, and reads the
 * results through allCounts, which flattens the per-candidate, per-region counts into one vector.
 * Several tests build the same base options twice, one copy altered, and expect every count
 * outside the altered part to match exactly. They therefore rely on generate giving equal results
 * for equal options.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "benchgen/Generator.h"
#include "benchgen/Options.h"

using namespace benchgen;

namespace {

// Rows and capacity stay fixed at 4 and 1000, so only the candidate and region counts vary between
// tests.
Options rowOptions(int cells, int regions) {
    Options options;
    options.cells = cells;
    options.regions = regions;
    options.rows = 4;
    options.capacity = 1000;
    options.out = "unused";
    return options;
}

// times is indexed by candidate, then by region, so the result lists each candidate's regions in
// turn: 2000 candidates and one region give 2000 values.
std::vector<int> allCounts(const Benchmark& benchmark) {
    std::vector<int> counts;
    for (const auto& perRegion : benchmark.times) counts.insert(counts.end(), perRegion.begin(), perRegion.end());
    return counts;
}

}  // namespace

TEST(BenchgenGenerate, CountsAreSkewedTowardsRareCandidates) {
    const std::vector<int> counts = allCounts(generate(rowOptions(2000, 1)));
    // Rare means at most 10 occurrences and frequent means more than 100. The checks below want
    // many rare counts, some frequent ones, and rare outnumbering frequent by more than three to
    // one.
    const auto rare = std::count_if(counts.begin(), counts.end(), [](int c) { return c <= 10; });
    const auto frequent = std::count_if(counts.begin(), counts.end(), [](int c) { return c > 100; });
    EXPECT_GT(rare, 1000);  // more than half
    EXPECT_GT(frequent, 20);
    EXPECT_LT(frequent, rare / 3);
    EXPECT_EQ(*std::min_element(counts.begin(), counts.end()), 1);  // one region: every candidate occurs
    EXPECT_LE(*std::max_element(counts.begin(), counts.end()), 1000);
}

TEST(BenchgenGenerate, RegionsHaveTheirOwnCountsAndSomeAbsences) {
    Options options = rowOptions(500, 5);
    options.absentPercent = 30;
    const Benchmark benchmark = generate(options);
    const std::vector<int> counts = allCounts(benchmark);
    // A zero count marks a candidate absent from a region; the bounds are 500 and 1250 of the 2500
    // values.
    const auto absent = std::count(counts.begin(), counts.end(), 0);
    EXPECT_GT(absent, 500 * 5 / 5);  // about 30% of 2500
    EXPECT_LT(absent, 500 * 5 / 2);
    int differing = 0;
    // A candidate differs when some neighbouring pair of its region counts is unequal, that is,
    // when its counts are not all the same.
    for (const auto& perRegion : benchmark.times)
        if (std::adjacent_find(perRegion.begin(), perRegion.end(), std::not_equal_to<int>()) != perRegion.end())
            ++differing;
    EXPECT_GT(differing, 400);
}

TEST(BenchgenGenerate, AnUpperCountOfOneGivesOnlyOnes) {
    Options options = rowOptions(50, 1);
    // maxTimes caps each count, and with one region every candidate occurs, so each of the 50
    // counts must be exactly 1.
    options.maxTimes = 1;
    for (int count : allCounts(generate(options))) EXPECT_EQ(count, 1);
}

TEST(BenchgenGenerate, StencilShareComparesRoomWithPlainSize) {
    Options options = rowOptions(2, 1);
    options.rows = 2;
    options.capacity = 30;
    Benchmark benchmark;
    benchmark.candidates = {Candidate{40, 50, 1, 1, 1, 9}, Candidate{40, 70, 1, 1, 1, 9}};
    // Row model: the room is rows × capacity = 2 × 30 = 60, set against the candidates' second
    // fields summed, 50 + 70 = 120.
    EXPECT_DOUBLE_EQ(stencilShare(options, benchmark), 0.5);  // 60 / 120
    options.model = Model::Plane;
    // Plane model: the room is capacity squared, 900, set against the products of the first two
    // fields, 40·50 + 40·70 = 4800.
    EXPECT_DOUBLE_EQ(stencilShare(options, benchmark), 900.0 / 4800.0);
}

TEST(BenchgenGenerate, HotCandidatesStandFarAboveTheRestInTheirRegionOnly) {
    Options options = rowOptions(400, 4);
    options.hot = 5;
    options.hotFactor = 20;
    options.hotRegion = 3;
    const Benchmark plain = generate(rowOptions(400, 4));
    const Benchmark skewed = generate(options);
    int hot = 0;
    for (std::size_t i = 0; i < skewed.times.size(); ++i) {
        // hotRegion 3 leaves columns 0, 1 and 3 unchanged and raises column 2, so the option
        // counts regions from 1.
        for (int region : {0, 1, 3}) EXPECT_EQ(skewed.times[i][region], plain.times[i][region]);
        if (skewed.times[i][2] == plain.times[i][2]) continue;
        ++hot;
        // A raised count is hotFactor times a value between 500 and 1000.
        EXPECT_GE(skewed.times[i][2], 20 * 500);
        EXPECT_LE(skewed.times[i][2], 20 * 1000);
    }
    EXPECT_EQ(hot, 5);
}

TEST(BenchgenGenerate, RegionSkewScalesTheFirstRegionMostAndTheLastNot) {
    Options options = rowOptions(300, 3);
    options.regionSkew = 5;
    const Benchmark plain = generate(rowOptions(300, 3));
    const Benchmark skewed = generate(options);
    for (std::size_t i = 0; i < skewed.times.size(); ++i) {
        // With skew 5 over 3 regions, the factors run 5, 3 and 1 from the first region to the
        // last.
        EXPECT_EQ(skewed.times[i][0], 5 * plain.times[i][0]);
        EXPECT_EQ(skewed.times[i][1], 3 * plain.times[i][1]);
        EXPECT_EQ(skewed.times[i][2], plain.times[i][2]);
    }
}
