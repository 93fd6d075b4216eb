// The pattern bound where merging the rows is loose: characters of 60 % of
// a row, two rows. Only whole characters fit a row, so the best stencil
// holds as many as the rows do one by one; the merged relaxation spreads
// 3.33 of them over the room.
#include <gtest/gtest.h>

#include "bound/RowPatternBound.h"
#include "bound/RowRelaxation.h"

namespace {

// Four characters of one region, each saving 10 of its 20 shots when on the
// stencil: 80 shots with none on.
RowSelectionProblem fourCharacters(const RowPiece& piece) {
    RowSelectionProblem p;
    p.rows = 2;
    p.capacity = 100;
    p.base = {80.0};
    p.pieces.assign(4, piece);
    p.gain.assign(4, {10.0});
    return p;
}

TEST(RowPatternBound, KeepsEveryRowWhole) {
    struct Case {
        RowPiece piece;
        double optimum;  // 10 shots fewer per character on
        double merged;   // the merged relaxation's optimum
    };
    const Case cases[] = {
        {{60, 0, 0}, 60.0, 80.0 - 10.0 * 200.0 / 60.0},
        // Two share nothing in either order (a right blank 0 meets the left
        // 20): 120 long. The merged relaxation sees no shared level either.
        {{60, 20, 0}, 60.0, 80.0 - 10.0 * 200.0 / 60.0},
        // Two share 20 and fill a row: all four on, as merged.
        {{60, 20, 20}, 40.0, 40.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.piece.length) + " " + std::to_string(c.piece.lblank) + " " +
                     std::to_string(c.piece.rblank));
        const RowSelectionProblem p = fourCharacters(c.piece);
        RowRelaxation merged(p);
        ASSERT_TRUE(merged.solve());
        EXPECT_NEAR(merged.lowerBound(), c.merged, 1e-6);
        const RowPatternBound bound = rowPatternBound(p, RowPatternLimits{});
        EXPECT_TRUE(bound.optimal);
        EXPECT_NEAR(bound.bound, c.optimum, 1e-6);
    }
}

// Out of work at once, the bound still holds (it is then only the trivial
// one); with one round it already counts the best single row.
TEST(RowPatternBound, HoldsAtAnyStop) {
    const RowSelectionProblem p = fourCharacters({60, 0, 0});
    for (int rounds : {0, 1, 2, 3}) {
        RowPatternLimits limits;
        limits.rounds = rounds;
        const RowPatternBound bound = rowPatternBound(p, limits);
        SCOPED_TRACE(rounds);
        EXPECT_LE(bound.bound, 60.0 + 1e-9);
        EXPECT_GE(bound.bound, 0.0);
    }
    RowPatternLimits starved;
    starved.quickNodes = 1;
    starved.nodesPerRound = 1;
    EXPECT_LE(rowPatternBound(p, starved).bound, 60.0 + 1e-9);
}

}  // namespace
