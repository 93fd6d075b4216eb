#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "common/Draw.h"

namespace {

// The mapping from the engine's words is fixed: a changed mapping would
// silently change every generated benchmark and every packing search.
TEST(CommonDraw, MapsTheEngineWordsByMultiplyAndShift) {
    common::Draw draw(5489);             // std::mt19937's default seed
    EXPECT_EQ(draw.uniform(0, 99), 81);  // first word 3499211612
    common::Draw full(5489);
    EXPECT_EQ(full.uniform(INT_MIN, INT_MAX), static_cast<int>(3499211612LL + INT_MIN));
    common::Draw index(5489);
    EXPECT_EQ(index.below(100), 81u);
}

TEST(CommonDraw, StaysInsideTheRangeAndReachesBothEnds) {
    common::Draw draw(3);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) seen.insert(draw.uniform(-2, 3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2, 3}));
    EXPECT_EQ(draw.uniform(7, 7), 7);
    EXPECT_EQ(draw.below(1), 0u);
}

TEST(CommonDraw, BelowIsTheUniformDrawFromZero) {
    common::Draw a(11);
    common::Draw b(11);
    for (int n = 1; n < 200; ++n)
        EXPECT_EQ(a.below(static_cast<std::size_t>(n)), static_cast<std::size_t>(b.uniform(0, n - 1)));
}

}  // namespace
