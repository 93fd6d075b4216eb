// The packer's parts linked directly: the placement rule, the occupancy
// search, the conversion from the database, and whole packings of random inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "PackerTestSupport.h"
#include "TilvaneTestSupport.h"
#include "common/Draw.h"
#include "tilvane/Blocks.h"
#include "tilvane/Occupancy.h"
#include "tilvane/Options.h"
#include "tilvane/Search.h"

namespace {

using tilvane::Piece;

// Small limits keep the random cases fast; the search still runs many rounds.
const tilvane::SearchLimits kTestLimits{2'000'000, 500'000};

// The arguments are width, height, horizontal allowance and vertical allowance; the block index is
// 0 and the profit 1.
Piece piece(int w, int h, int hAllow, int vAllow) { return Piece{0, w, h, hAllow, vAllow, 1.0}; }

TEST(PlacementRule, PairsApartByTheirSharedAllowance) {
    struct Case {
        const char* what;
        Piece a;
        int ax, ay;
        Piece b;
        int bx, by;
        bool apart;
    };
    // Two pieces may overlap on an axis by at most the smaller of their two allowances on that
    // axis, and they are apart when either axis is clear. With widths 10 and allowances 3 and 2, a
    // second piece at x 8 overlaps by 2 and passes, while at x 7 it overlaps by 3 and fails. A
    // shared vertical allowance of 4 lets a stack at y 6 pass but not one at 5.
    const Case cases[] = {
        {"side by side, touching", piece(10, 10, 0, 0), 0, 0, piece(10, 10, 0, 0), 10, 0, true},
        {"overlap by one without allowance", piece(10, 10, 0, 0), 0, 0, piece(10, 10, 0, 0), 9, 0, false},
        {"overlap within the shared allowance", piece(10, 10, 3, 0), 0, 0, piece(10, 10, 2, 0), 8, 0, true},
        {"overlap beyond the smaller allowance", piece(10, 10, 3, 0), 0, 0, piece(10, 10, 2, 0), 7, 0, false},
        {"stacked within the vertical allowance", piece(10, 10, 0, 4), 0, 0, piece(10, 10, 0, 4), 0, 6, true},
        {"stacked too deep", piece(10, 10, 0, 4), 0, 0, piece(10, 10, 0, 4), 0, 5, false},
        {"horizontal allowance does not help vertically", piece(10, 10, 5, 0), 0, 0, piece(10, 10, 5, 0), 0, 9, false},
        {"diagonal overlap in both directions", piece(10, 10, 2, 2), 0, 0, piece(10, 10, 2, 2), 8, 9, true},
        {"diagonal, neither direction clear", piece(10, 10, 2, 2), 0, 0, piece(10, 10, 2, 2), 7, 7, false},
        {"far apart", piece(10, 10, 0, 0), 0, 0, piece(10, 10, 0, 0), 50, 50, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tilvane::apart(c.a, c.ax, c.ay, c.b, c.bx, c.by), c.apart) << c.what;
        // The rule must not depend on which piece comes first, so each row is also checked with
        // the pieces swapped.
        EXPECT_EQ(tilvane::apart(c.b, c.bx, c.by, c.a, c.ax, c.ay), c.apart) << c.what << " (reversed)";
    }
}

TEST(Occupancy, LowestSpotSinksIntoAllowancesAndJumpsOverPieces) {
    tilvane::Problem problem;
    problem.width = problem.height = 100;
    // Piece 1 shares a vertical allowance of only 1 with piece 0 and a horizontal one of 2. Piece
    // 2 has no allowance. Piece 3 is 60 tall, too tall to fit above both stacked pieces in a
    // height of 100.
    problem.pieces = {piece(20, 30, 2, 3), piece(20, 30, 2, 1), piece(20, 20, 0, 0), piece(20, 60, 0, 0)};
    tilvane::Work work(std::numeric_limits<std::int64_t>::max());
    tilvane::Occupancy occupancy(problem, work);
    occupancy.insert(0, 0, 0);
    // Above piece 0, sunk by the smaller vertical allowance.
    EXPECT_EQ(occupancy.lowestFrom(1, 0, 0), 29);
    // Beside piece 0, overlapping by the smaller horizontal allowance.
    EXPECT_EQ(occupancy.lowestFrom(1, 18, 0), 0);
    // At x 17 the horizontal overlap is 3, more than the shared 2, so piece 1 must go above piece
    // 0: piece 0's top at 30, less the shared vertical allowance of 1, gives 29.
    EXPECT_EQ(occupancy.lowestFrom(1, 17, 0), 29);
    // Piece 1 now covers y 29 to 59 above piece 0, so every lower spot for piece 2 at x 5 is
    // blocked by one piece or the other.
    occupancy.insert(1, 0, 29);
    // Two pieces in the way: the spot is above both.
    EXPECT_EQ(occupancy.lowestFrom(2, 5, 0), 59);
    // The third argument is the lowest y tried and the fourth the highest, and -1 means no legal
    // y. Pieces 1 and 2 share no vertical allowance, so at 58 piece 2 overlaps piece 1's top at 59
    // by 1, and nothing within 58 to 58 is legal.
    EXPECT_EQ(occupancy.lowestFrom(2, 5, 59, 59), 59);
    EXPECT_EQ(occupancy.lowestFrom(2, 5, 58, 58), -1);
    // Too tall above the pieces, and a ceiling below any legal spot.
    EXPECT_EQ(occupancy.lowestFrom(3, 0, 0), -1);
    EXPECT_EQ(occupancy.lowestFrom(2, 5, 0, 58), -1);
    // Outside the stencil at the sides.
    EXPECT_EQ(occupancy.lowestFrom(2, 81, 0), -1);
    EXPECT_EQ(occupancy.lowestFrom(2, -1, 0), -1);
    // Once piece 0 is erased, piece 1 stays at 29 and piece 2, 20 tall, fits below it at 0:
    // erasing frees room without moving the others.
    occupancy.erase(0);
    EXPECT_EQ(occupancy.lowestFrom(2, 5, 0), 0);
}

// The lowest legal y from `from` up to `ceiling` by testing every y against every placed piece.
int lowestByScan(const tilvane::Problem& problem, const std::vector<tilvane::Spot>& spots, int piece, int x, int from,
                 int ceiling) {
    const Piece& p = problem.pieces[static_cast<std::size_t>(piece)];
    // Uses the same side rule as lowestFrom, returning -1 when the piece runs past either side.
    if (x < 0 || x + p.w > problem.width) return -1;
    // From is clamped to 0 and the ceiling to the highest y at which the piece still fits, so a
    // from of -1 or a ceiling past the top still tries only y values on the stencil.
    for (int y = std::max(from, 0); y <= std::min(ceiling, problem.height - p.h); ++y) {
        bool legal = true;
        // Only placed spots count, and spots is indexed like problem.pieces, so k names both the
        // spot and its piece.
        for (std::size_t k = 0; k < spots.size() && legal; ++k)
            if (spots[k].placed) legal = tilvane::apart(p, x, y, problem.pieces[k], spots[k].x, spots[k].y);
        if (legal) return y;
    }
    return -1;
}

TEST(Occupancy, AnswersAsAScanOfEveryPieceOnRandomStencils) {
    // Stencils from a few buckets to many, pieces from much smaller than a
    // bucket to several buckets, placed and taken off again in random order.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        common::Draw random(seed);
        tilvane::Problem problem;
        problem.width = random.uniform(40, 340);
        problem.height = random.uniform(40, 340);
        const int largest = random.uniform(4, 44);
        for (int k = 0; k < 120; ++k) {
            const int w = random.uniform(1, largest);
            const int h = random.uniform(1, largest);
            // Allowances stay within half of each extent, the bound that
            // ConversionKeepsPlacementsLegal shows problemOf keeping.
            problem.pieces.push_back(piece(w, h, random.uniform(0, w / 2), random.uniform(0, h / 2)));
        }
        tilvane::Work work(std::numeric_limits<std::int64_t>::max());
        tilvane::Occupancy occupancy(problem, work);
        for (int step = 0; step < 400; ++step) {
            const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            const int k = random.uniform(0, static_cast<int>(problem.pieces.size()) - 1);
            // A placed piece is not moved, and about one time in three it is taken off, so the
            // stencil both fills and empties over the 400 steps.
            if (occupancy.spots()[static_cast<std::size_t>(k)].placed) {
                if (random.uniform(0, 2) == 0) occupancy.erase(k);
                continue;
            }
            // X and from reach one step past each edge, and the ceiling can lie far above the
            // stencil, so the side checks and both clamps are exercised.
            const int x = random.uniform(-1, problem.width);
            const int from = random.uniform(-1, problem.height);
            const int ceiling = from + random.uniform(0, problem.height);
            ASSERT_EQ(occupancy.lowestFrom(k, x, from, ceiling),
                      lowestByScan(problem, occupancy.spots(), k, x, from, ceiling))
                << where;
            // The bounded query above only checks answers; this unbounded query decides the
            // placement, so every inserted piece sits at a spot the scan also finds legal.
            const int y = occupancy.lowestFrom(k, x, 0);
            ASSERT_EQ(y, lowestByScan(problem, occupancy.spots(), k, x, 0, problem.height)) << where;
            if (y >= 0) occupancy.insert(k, x, y);
            // Every placed piece that meets a random rectangle is near it, once and in order.
            const long long x0 = random.uniform(-10, problem.width);
            const long long y0 = random.uniform(-10, problem.height);
            const long long x1 = x0 + random.uniform(1, 60);
            const long long y1 = y0 + random.uniform(1, 60);
            // Near may list more pieces than meet the rectangle, but it must list each placed
            // piece whose area overlaps the half-open rectangle from x0 to x1 and y0 to y1, and it
            // must never list an unplaced piece.
            const std::vector<int> near = occupancy.near(x0, x1, y0, y1);
            ASSERT_TRUE(std::is_sorted(near.begin(), near.end())) << where;
            ASSERT_TRUE(std::adjacent_find(near.begin(), near.end()) == near.end()) << where;
            for (std::size_t j = 0; j < problem.pieces.size(); ++j) {
                const tilvane::Spot& s = occupancy.spots()[j];
                const Piece& q = problem.pieces[j];
                const bool meets = s.placed && s.x + q.w > x0 && s.x < x1 && s.y + q.h > y0 && s.y < y1;
                const bool listed = std::binary_search(near.begin(), near.end(), static_cast<int>(j));
                EXPECT_TRUE(listed || !meets) << where << " piece " << j << " meets the rectangle";
                EXPECT_TRUE(s.placed || !listed) << where << " piece " << j << " is not placed";
            }
        }
    }
}

TEST(Blocks, ConversionKeepsPlacementsLegal) {
    tarselfp::DB db = makeDB({{"M0", 10, 10, 3, 3, 5, 1},
                              {"M1", 10, 10, 9, 9, 5, 5},    // no profit
                              {"M2", 10, 10, 9, 9, 1, 5},    // loses on the stencil
                              {"M3", 101, 10, 0, 0, 9, 1},   // wider than the stencil
                              {"M4", 10, 100, 8, 20, 9, 1},  // allowances above half the size
                              {"M5", 0, 10, 0, 0, 9, 1}},    // no size
                             100);
    // Sizes round up and allowances round down, so a width of 9.5 becomes 10 and an allowance of
    // 2.7 becomes 2: the integer piece is never smaller or more forgiving than the block, and
    // legal piece spots stay legal for the blocks.
    db.nodes.blocks[0].width = 9.5f;
    db.nodes.blocks[0].hAllow = 2.7f;
    const tilvane::Problem problem = tilvane::problemOf(db);
    EXPECT_EQ(problem.width, 100);
    EXPECT_EQ(problem.height, 100);
    // Only M0 and M4 become pieces: M1 and M2 have no positive profit, M3 is wider than the
    // stencil of 100, and M5 has zero width.
    ASSERT_EQ(problem.pieces.size(), 2u);
    const Piece& first = problem.pieces[0];
    EXPECT_EQ(first.block, 0);
    EXPECT_EQ(first.w, 10);      // sizes round up
    EXPECT_EQ(first.hAllow, 2);  // allowances round down
    EXPECT_EQ(first.profit, 4.0);
    const Piece& tall = problem.pieces[1];
    EXPECT_EQ(tall.block, 4);
    // M4's horizontal allowance of 8 is more than half its width of 10 and is cut to 5; its
    // vertical allowance of 20 is within half of 100 and stays.
    EXPECT_EQ(tall.hAllow, 5);  // at most half the extent
    EXPECT_EQ(tall.vAllow, 20);
}

TEST(Blocks, UnplacedBlocksGoToTheStencilCorner) {
    tarselfp::DB db = makeDB({{"M0", 10, 10, 0, 0, 5, 1}, {"M1", 10, 10, 0, 0, 1, 1}, {"M2", 10, 10, 0, 0, 6, 1}}, 50);
    const tilvane::Problem problem = tilvane::problemOf(db);
    ASSERT_EQ(problem.pieces.size(), 2u);
    // The two pieces are M0 and M2, since M1 has no profit: the first goes at the origin and the
    // second is not placed.
    tilvane::Packing packing{{{0, 0, true}, {0, 0, false}}, 4};
    tilvane::applyPacking(db, problem, packing);
    const std::vector<tarselfp::Node>& b = db.nodes.blocks;
    EXPECT_EQ(b[0].x, 0.0f);
    EXPECT_TRUE(b[0].onStencil);
    // M1, which never became a piece, and M2, which was not placed, both end at (50, 50), the far
    // corner of the stencil, with onStencil false.
    EXPECT_EQ(b[1].x, 50.0f);
    EXPECT_EQ(b[1].y, 50.0f);
    EXPECT_FALSE(b[1].onStencil);
    EXPECT_EQ(b[2].x, 50.0f);
    EXPECT_FALSE(b[2].onStencil);
}

// Packs the blocks through the database as the program does.
tarselfp::DB packed(const std::vector<TestBlock>& blocks, int side, const tilvane::SearchLimits& limits) {
    // Follows the program's path: the database becomes a Problem, the Problem is packed under the
    // limits, and the spots are written back into the blocks.
    tarselfp::DB db = makeDB(blocks, side);
    const tilvane::Problem problem = tilvane::problemOf(db);
    tilvane::applyPacking(db, problem, tilvane::pack(problem, limits));
    return db;
}

// Sums profit only over the blocks the database counts as inside the stencil, the measure on which
// both packers are compared.
double profitInside(const tarselfp::DB& db) {
    double profit = 0;
    for (const tarselfp::Node& b : db.nodes.blocks)
        if (db.isInside(b)) profit += b.profit();
    return profit;
}

TEST(RandomInputs, EveryPlacementIsLegal) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        // The side ranges from 20 to 299 and the count stays below 250, so some stencils are
        // smaller than many of the blocks. Even seeds pass true as the last argument of
        // randomBlocks.
        const int side = 20 + static_cast<int>(seed * 37 % 280);
        const int count = static_cast<int>(seed * 53 % 250);
        const std::vector<TestBlock> blocks = randomBlocks(seed, count, side, seed % 2 == 0);
        const tarselfp::DB db = packed(blocks, side, kTestLimits);
        const std::vector<std::string> found = violations(placedBlocks(db), side, side);
        // Gtest evaluates the streamed message only when the expectation fails, so found.front()
        // is reached only when found is not empty.
        EXPECT_TRUE(found.empty()) << "seed " << seed << ": " << found.size() << " violations, first " << found.front();
        for (const tarselfp::Node& b : db.nodes.blocks) {
            // Each block is either inside the stencil or parked at the corner (side, side), and
            // nothing inside may have zero or negative profit.
            EXPECT_TRUE(db.isInside(b) || (b.x == side && b.y == side)) << "seed " << seed << " " << b.name;
            if (db.isInside(b)) {
                EXPECT_GT(b.profit(), 0) << "seed " << seed << " " << b.name;
            }
        }
    }
}

TEST(RandomInputs, MoreProfitThanTheSkylineOfBoxlay) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const int side = 150 + static_cast<int>(seed * 41 % 250);
        const std::vector<TestBlock> blocks = randomBlocks(seed, 120 + static_cast<int>(seed * 17 % 150), side, false);
        tarselfp::DB boxlay = makeDB(blocks, side);
        {
            // The capture silences what packSkyline prints to cout, and only for this scope.
            CoutCapture quiet;
            boxlay.packSkyline();
        }
        const double skylineProfit = profitInside(boxlay);
        const double ownProfit = profitInside(packed(blocks, side, kTestLimits));
        EXPECT_GT(ownProfit, skylineProfit) << "seed " << seed;
    }
}

// Identical input and limits must give identical coordinates for every block.
TEST(RandomInputs, SameInputSamePacking) {
    const std::vector<TestBlock> blocks = randomBlocks(7, 300, 300, false);
    const tarselfp::DB first = packed(blocks, 300, kTestLimits);
    const tarselfp::DB second = packed(blocks, 300, kTestLimits);
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        EXPECT_EQ(first.nodes.blocks[k].x, second.nodes.blocks[k].x) << k;
        EXPECT_EQ(first.nodes.blocks[k].y, second.nodes.blocks[k].y) << k;
    }
}

// The test expects every block with positive profit, and no other block, to be on the 1000 by 1000
// stencil.
TEST(RandomInputs, EveryProfitableBlockPlacedWhenThereIsRoom) {
    const std::vector<TestBlock> blocks = randomBlocks(3, 40, 1000, false);
    const tarselfp::DB db = packed(blocks, 1000, kTestLimits);
    for (const tarselfp::Node& b : db.nodes.blocks) EXPECT_EQ(b.onStencil, b.profit() > 0) << b.name;
}

TEST(Options, CommandLines) {
    struct Case {
        std::vector<std::string> args;
        std::string base;
        bool help;
        std::string error;
    };
    // Options may come in any order, and -h needs no base name. An unknown argument is reported
    // even when -f is given, and a value-less -f counts as an error of its own.
    const Case cases[] = {
        {{"-f", "output", "-FPrep", "SeqPair"}, "output", false, ""},
        {{"-FPrep", "Best", "-f", "x/y"}, "x/y", false, ""},
        {{"-h"}, "", true, ""},
        {{}, "", false, "missing -f <base name>"},
        {{"-f"}, "", false, "missing value after -f"},
        {{"-f", "output", "-cluster"}, "output", false, "unknown argument -cluster"},
    };
    for (const Case& c : cases) {
        const tilvane::ParsedOptions parsed = tilvane::parseOptions(c.args);
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_EQ(parsed.options.help, c.help);
        // When parsing fails, the base name is not checked.
        if (c.error.empty()) {
            EXPECT_EQ(parsed.options.baseName, c.base);
        }
    }
}

}  // namespace
