// The shelf packing: where it lays pieces, which ones it leaves to the
// filling, and legal, repeatable packings of random inputs.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "PackerTestSupport.h"
#include "TilvaneTestSupport.h"
#include "tilvane/Blocks.h"
#include "tilvane/Shelves.h"

namespace {

using tilvane::Piece;
using tilvane::Problem;

constexpr std::int64_t kFillWork = 5'000'000;

Problem stencil(int side, std::vector<Piece> pieces) {
    Problem problem;
    problem.width = problem.height = side;
    problem.pieces = std::move(pieces);
    return problem;
}

Piece piece(int w, int h, int hAllow, int vAllow, double profit = 1.0) {
    return Piece{0, w, h, hAllow, vAllow, profit};
}

std::vector<int> allPieces(const Problem& problem) {
    std::vector<int> all(problem.pieces.size());
    std::iota(all.begin(), all.end(), 0);
    return all;
}

// What breaks the placement rule once the packing is given to the blocks.
std::vector<std::string> breaches(const std::vector<TestBlock>& blocks, int side, const Problem& problem,
                                  const tilvane::Packing& packing) {
    tarselfp::DB db = makeDB(blocks, side);
    tilvane::applyPacking(db, problem, packing);
    return violations(placedBlocks(db), side, side);
}

TEST(Shelves, EqualPiecesFillShelvesSunkIntoTheirAllowances) {
    // Five pieces of 20 sharing 2 make a shelf of 92; shelves of 25 sharing 3 stand 22 apart.
    std::vector<TestBlock> blocks;
    blocks.reserve(20);
    for (int k = 0; k < 20; ++k) blocks.push_back(TestBlock{"b" + std::to_string(k), 20, 25, 2, 3, 2, 1});
    const Problem problem = tilvane::problemOf(makeDB(blocks, 100));
    ASSERT_EQ(problem.pieces.size(), blocks.size());
    const tilvane::Packing packing = tilvane::packInShelves(problem, allPieces(problem), 1, kFillWork);
    for (std::size_t k = 0; k < problem.pieces.size(); ++k) {
        ASSERT_TRUE(packing.spots[k].placed) << k;
        EXPECT_EQ(packing.spots[k].x, static_cast<int>(k % 5) * 18) << k;
        EXPECT_EQ(packing.spots[k].y, static_cast<int>(k / 5) * 22) << k;
    }
    EXPECT_TRUE(breaches(blocks, 100, problem, packing).empty());
}

TEST(Shelves, LaysTallestFirstAndLikeAllowancesSideBySide) {
    // One shelf of the three tall pieces, by rising horizontal allowance; the short one above.
    const Problem problem =
        stencil(100, {piece(30, 40, 4, 0), piece(30, 20, 1, 0), piece(30, 40, 1, 0), piece(30, 40, 2, 0)});
    const tilvane::Packing packing = tilvane::packInShelves(problem, allPieces(problem), 1, kFillWork);
    EXPECT_EQ(packing.spots[2].x, 0);
    EXPECT_EQ(packing.spots[3].x, 29);
    EXPECT_EQ(packing.spots[0].x, 57);
    EXPECT_EQ(packing.spots[1].y, 40);

    // Two bands of vertical allowance: the low band rising, then the high band falling.
    const Problem banded = stencil(
        200, {piece(30, 40, 1, 6), piece(30, 40, 3, 1), piece(30, 40, 2, 6), piece(30, 40, 1, 1), piece(30, 40, 4, 6)});
    const tilvane::Packing twoBands = tilvane::packInShelves(banded, allPieces(banded), 2, kFillWork);
    std::vector<int> byX = allPieces(banded);
    std::sort(byX.begin(), byX.end(), [&](int a, int b) { return twoBands.spots[a].x < twoBands.spots[b].x; });
    EXPECT_EQ(byX, (std::vector<int>{3, 1, 4, 2, 0}));
    for (int k : byX) EXPECT_EQ(twoBands.spots[k].y, 0) << k;
}

TEST(Shelves, StackTallestByHeightLessVerticalAllowance) {
    // One piece a shelf, so the shelves are one column. By full height
    // (40, 38, 36) the 38 without allowance parts the two that share 8,
    // and the column needs 114; by height less allowance (38, 32, 28)
    // those two stack, and the column of 106 holds all three.
    Problem problem;
    problem.width = 30;
    problem.height = 106;
    problem.pieces = {piece(30, 40, 0, 8), piece(30, 38, 0, 0), piece(30, 36, 0, 8)};
    const tilvane::Packing packing = tilvane::packInShelves(problem, allPieces(problem), 1, kFillWork);
    const std::vector<int> ys{38, 0, 70};
    for (std::size_t k = 0; k < ys.size(); ++k) {
        ASSERT_TRUE(packing.spots[k].placed) << k;
        EXPECT_EQ(packing.spots[k].y, ys[k]) << k;
    }
}

TEST(Shelves, AShelfTakesWhatFitsInTheOrderItIsLaid) {
    // Three bands: piece 3 alone in the first, the others in the last,
    // horizontal allowance rising. Counted with every allowance shared, 3, 0
    // and 1 would take 68; laid as 3, 1, 0, piece 1 shares nothing and they
    // need 70, so the last one fell off the end. Measured as laid, 1 waits
    // and 4, which shares with both neighbours, goes in; the 12 left at the
    // end then take 1 in place of 3, and the shelf reaches exactly 68.
    Problem problem;
    problem.width = 68;
    problem.height = 20;
    problem.pieces = {piece(20, 20, 4, 4), piece(30, 20, 0, 4), piece(40, 20, 0, 4),
                      piece(20, 20, 2, 1), piece(20, 20, 2, 4), piece(40, 20, 2, 4)};
    const tilvane::Packing packing = tilvane::packInShelves(problem, allPieces(problem), 3, 0);
    struct Expected {
        int piece;
        int x;
    };
    for (const Expected& e : {Expected{1, 0}, Expected{4, 30}, Expected{0, 48}}) {
        ASSERT_TRUE(packing.spots[e.piece].placed) << e.piece;
        EXPECT_EQ(packing.spots[e.piece].x, e.x) << e.piece;
        EXPECT_EQ(packing.spots[e.piece].y, 0) << e.piece;
    }
    EXPECT_EQ(packing.profit, 3.0);
}

TEST(Shelves, AShelfEndIsFilledByALongerPieceOfLikeHeight) {
    // Taken in order, 0 and 1 leave 20 of the first shelf empty, 2 and 3
    // leave 30 of the second, and 4 finds no room. The first shelf gives 1
    // up for 4, which fills it, and 1 fills the second.
    Problem problem;
    problem.width = 100;
    problem.height = 60;
    problem.pieces = {piece(50, 30, 0, 0), piece(30, 30, 0, 0), piece(30, 30, 0, 0), piece(40, 30, 0, 0),
                      piece(50, 30, 0, 0)};
    const tilvane::Packing packing = tilvane::packInShelves(problem, allPieces(problem), 1, kFillWork);
    const std::vector<tilvane::Spot> spots{{0, 0, true}, {70, 30, true}, {0, 30, true}, {30, 30, true}, {50, 0, true}};
    for (std::size_t k = 0; k < spots.size(); ++k) {
        ASSERT_TRUE(packing.spots[k].placed) << k;
        EXPECT_EQ(packing.spots[k].x, spots[k].x) << k;
        EXPECT_EQ(packing.spots[k].y, spots[k].y) << k;
    }
}

TEST(Shelves, LeftOutAndUnshelvedPiecesFillTheRoomByProfit) {
    // The shelved piece too wide for the room its shelf mate leaves goes to
    // the filling, which takes the more profitable of two that compete.
    const Problem problem = stencil(
        60, {piece(60, 40, 0, 0), piece(60, 30, 0, 0, 1.0), piece(60, 20, 0, 0, 5.0), piece(60, 20, 0, 0, 2.0)});
    const tilvane::Packing packing = tilvane::packInShelves(problem, {0, 1}, 1, kFillWork);
    EXPECT_TRUE(packing.spots[0].placed);
    EXPECT_FALSE(packing.spots[1].placed);
    EXPECT_TRUE(packing.spots[2].placed);
    EXPECT_FALSE(packing.spots[3].placed);
    EXPECT_EQ(packing.profit, 6.0);
}

TEST(Shelves, TheFillingGetsItsWorkWhateverTheShelvesTook) {
    // Nineteen shelves of ten pieces leave one row of room for the
    // unshelved piece, which is worth more than all of them; the filling
    // needs a fraction of the work that laying so many shelves takes, over
    // the whole stencil or, with no work there, in the top row of windows.
    std::vector<Piece> pieces(190, piece(20, 10, 0, 0));
    pieces.push_back(piece(20, 10, 0, 0, 1000.0));
    const Problem problem = stencil(200, pieces);
    std::vector<int> shelved = allPieces(problem);
    shelved.pop_back();
    struct Case {
        std::int64_t fillWork;
        tilvane::WindowFill windows;
    };
    for (const Case& c :
         {Case{5'000, {}}, Case{0, {1, 5'000}}, Case{0, {2, 5'000}}, Case{0, {4, 5'000}}, Case{0, {7, 5'000}}}) {
        const tilvane::Packing packing = tilvane::packInShelves(problem, shelved, 1, c.fillWork, c.windows);
        const tilvane::Spot& last = packing.spots.back();
        ASSERT_TRUE(last.placed) << c.windows.across;
        EXPECT_EQ(last.y, 190) << c.windows.across;
        EXPECT_EQ(packing.profit, 1190.0) << c.windows.across;
    }
}

TEST(Shelves, FillingByWindowsPlacesAPieceLargerThanAWindow) {
    const Problem empty = stencil(100, {piece(70, 60, 0, 0)});
    for (int across : {1, 2, 4, 7}) {
        const tilvane::Packing packing = tilvane::packInShelves(empty, {}, 1, 0, {across, 5'000});
        ASSERT_TRUE(packing.spots[0].placed) << across;
        EXPECT_EQ(packing.spots[0].x, 0) << across;
        EXPECT_EQ(packing.spots[0].y, 0) << across;
    }
}

TEST(Shelves, RandomInputsPackLegallyAndRepeatably) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const int side = 60 + static_cast<int>(seed * 37 % 340);
        const std::vector<TestBlock> blocks = randomBlocks(seed, 40 + static_cast<int>(seed * 53 % 260), side, false);
        const Problem problem = tilvane::problemOf(makeDB(blocks, side));
        std::vector<int> shelved = allPieces(problem);
        shelved.resize(shelved.size() * 2 / 3);
        // The filling by windows puts pieces across their borders.
        for (int bands = 1; bands <= 3; ++bands)
            for (int across : {0, 4}) {
                const std::string what = "seed " + std::to_string(seed) + " bands " + std::to_string(bands) +
                                         " across " + std::to_string(across);
                const tilvane::Packing packing =
                    tilvane::packInShelves(problem, shelved, bands, kFillWork, {across, kFillWork});
                const std::vector<std::string> found = breaches(blocks, side, problem, packing);
                EXPECT_TRUE(found.empty()) << what << ": " << found.front();
                const tilvane::Packing again =
                    tilvane::packInShelves(problem, shelved, bands, kFillWork, {across, kFillWork});
                for (std::size_t k = 0; k < packing.spots.size(); ++k) {
                    EXPECT_EQ(packing.spots[k].placed, again.spots[k].placed) << what << " piece " << k;
                    EXPECT_EQ(packing.spots[k].x, again.spots[k].x) << what << " piece " << k;
                    EXPECT_EQ(packing.spots[k].y, again.spots[k].y) << what << " piece " << k;
                }
            }
    }
}

TEST(Shelves, AMirroredPackingMirroredBackIsLegal) {
    // Shelves of the mirrored problem stand as columns once mirrored back;
    // the extents and allowances must change axes with the spots.
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const int side = 80 + static_cast<int>(seed * 61 % 300);
        const std::vector<TestBlock> blocks = randomBlocks(seed, 60 + static_cast<int>(seed * 41 % 200), side, false);
        const Problem problem = tilvane::problemOf(makeDB(blocks, side));
        const std::vector<int> shelved = allPieces(problem);
        const tilvane::Packing packing = tilvane::mirrored(
            tilvane::packInShelves(tilvane::mirrored(problem), shelved, 4, kFillWork, {2, kFillWork}));
        const std::vector<std::string> found = breaches(blocks, side, problem, packing);
        EXPECT_TRUE(found.empty()) << "seed " << seed << ": " << found.front();
        EXPECT_GT(packing.profit, 0.0) << "seed " << seed;
    }
}

}  // namespace
