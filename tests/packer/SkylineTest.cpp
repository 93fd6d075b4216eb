// Stencil size, the skyline packer and the merge pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "PackerTestSupport.h"
#include "WorkDir.h"
#include "db/DB.h"

namespace {

using tarselfp::DB;
using tarselfp::Node;

// Packs the blocks on a stencil of the given size; returns what the packer printed.
std::string pack(DB& db, const std::vector<Node>& blocks, float width, float height) {
    db.nodes = makeNodes(blocks);
    db.stencilWidth = width;
    db.stencilHeight = height;
    CoutCapture out;
    db.packSkyline();
    return out.str();
}

void expectAt(const Node& block, float x, float y, bool onStencil = true) {
    EXPECT_EQ(block.x, x) << block.name;
    EXPECT_EQ(block.y, y) << block.name;
    EXPECT_EQ(block.onStencil, onStencil) << block.name;
}

// How far [p, p + lp) and [q, q + lq) reach into each other, measured from
// the one that starts first (the longer one when both start together).
float reach(float p, float lp, float q, float lq) {
    if (p < q) return p + lp - q;
    if (q < p) return q + lq - p;
    return std::max(lp, lq);
}

// Every pair of blocks on the stencil that reach into each other by more than
// their shared allowance along both axes, and every block that leaves the stencil.
std::vector<std::string> violations(const DB& db) {
    std::vector<std::string> found;
    const std::vector<Node>& blocks = db.nodes.blocks;
    for (std::size_t a = 0; a < blocks.size(); ++a) {
        const Node& p = blocks[a];
        if (!p.onStencil) continue;
        if (p.x < 0 || p.y < 0 || p.x + p.width > db.stencilWidth || p.y + p.height > db.stencilHeight)
            found.push_back(p.name + " leaves the stencil");
        for (std::size_t b = a + 1; b < blocks.size(); ++b) {
            const Node& q = blocks[b];
            if (!q.onStencil) continue;
            const float hShared = std::min(p.hAllow, q.hAllow);
            const float vShared = std::min(p.vAllow, q.vAllow);
            if (reach(p.x, p.width, q.x, q.width) > hShared && reach(p.y, p.height, q.y, q.height) > vShared)
                found.push_back(p.name + " and " + q.name + " overlap");
        }
    }
    return found;
}

TEST(Skyline, SecondBlockStacksOnTheFirst) {
    DB db;
    EXPECT_EQ(pack(db, {makeBlock(0, 10, 10), makeBlock(1, 10, 10)}, 100, 100), "maxWidth = 100 maxHeight = 100\n");
    expectAt(db.nodes.blocks[0], 0, 0);
    expectAt(db.nodes.blocks[1], 0, 10);
}

TEST(Skyline, VerticalAllowancesLetBlocksSinkIntoEachOther) {
    DB db;
    pack(db, {makeBlock(0, 10, 10, 2), makeBlock(1, 10, 10, 2)}, 100, 100);
    expectAt(db.nodes.blocks[1], 0, 8);
    // The smaller allowance of the pair counts.
    pack(db, {makeBlock(0, 10, 10, 2), makeBlock(1, 10, 10, 5)}, 100, 100);
    expectAt(db.nodes.blocks[1], 0, 8);
}

TEST(Skyline, ColumnsFullUpBeforeThePackerMovesRight) {
    DB db;
    pack(db, {makeBlock(0, 10, 40), makeBlock(1, 10, 40), makeBlock(2, 10, 40), makeBlock(3, 5, 15)}, 100, 100);
    expectAt(db.nodes.blocks[0], 0, 0);
    expectAt(db.nodes.blocks[1], 0, 40);
    expectAt(db.nodes.blocks[2], 10, 0);
    // The tightest place: the 20 units left above the first column.
    expectAt(db.nodes.blocks[3], 0, 80);
}

TEST(Skyline, MostProfitableFirstAndEqualProfitsInBlockOrder) {
    DB db;
    pack(db, {makeBlock(0, 10, 10, 0, 2, 1), makeBlock(1, 10, 10, 0, 9, 1), makeBlock(2, 10, 10, 0, 2, 1)}, 100, 100);
    expectAt(db.nodes.blocks[1], 0, 0);
    expectAt(db.nodes.blocks[0], 0, 10);
    expectAt(db.nodes.blocks[2], 0, 20);
}

TEST(Skyline, HalfHeightBesideABlockWithinItsHorizontalAllowance) {
    DB db;
    Node below = makeBlock(0, 10, 7, 0, 9, 1);
    below.hAllow = 20;
    Node beside = makeBlock(1, 5, 5, 0);
    beside.hAllow = 20;
    pack(db, {below, beside}, 100, 100);
    expectAt(db.nodes.blocks[0], 0, 0);
    // Free height 93 + 7 / 2 over the first block's columns.
    expectAt(db.nodes.blocks[1], 0, 3.5f);
}

TEST(Skyline, FarFromTheRightEdgeOnlyTheVerticalAllowanceCounts) {
    DB db;
    // Columns 0 .. 7 lie more than 2 units left of the first block's right edge.
    Node below = makeBlock(0, 10, 20, 0, 9, 1);
    below.hAllow = 2;
    below.vAllow = 3;
    Node narrow = makeBlock(1, 8, 5, 0);
    narrow.hAllow = 2;
    narrow.vAllow = 3;
    pack(db, {below, narrow}, 100, 100);
    expectAt(db.nodes.blocks[1], 0, 17);
}

TEST(Skyline, BlocksThatFitNowhereGoToTheStencilCorner) {
    struct Case {
        float w;
        float h;
        bool fits;
    };
    const Case cases[] = {{100, 10, false}, {99, 10, true},  {10, 100, false}, {10, 99.5f, true}, {0, 10, false},
                          {10, 0, false},   {-5, 10, false}, {10, -5, false},  {150, 10, false},  {99.5f, 1, true}};
    for (const Case& c : cases) {
        DB db;
        pack(db, {makeBlock(0, c.w, c.h, 0, 9, 1), makeBlock(1, 10, 10, 0, 2, 1)}, 100, 100);
        if (c.fits)
            expectAt(db.nodes.blocks[0], 0, 0);
        else
            expectAt(db.nodes.blocks[0], 100, 100, false);
        EXPECT_TRUE(db.nodes.blocks[1].onStencil) << c.w << 'x' << c.h;
    }
}

TEST(Skyline, FullStencilLeavesTheRestOutside) {
    DB db;
    std::vector<Node> blocks;
    blocks.reserve(12);
    for (int k = 0; k < 12; ++k) blocks.push_back(makeBlock(k, 30, 30));
    pack(db, blocks, 100, 100);
    int placed = 0;
    for (const Node& block : db.nodes.blocks) {
        if (!block.onStencil) {
            expectAt(block, 100, 100, false);
            continue;
        }
        ++placed;
        EXPECT_LE(block.x + block.width, 100);
        EXPECT_LE(block.y + block.height, 100);
    }
    EXPECT_EQ(placed, 9);
}

TEST(Skyline, NoBlocksAndFractionalWidths) {
    DB db;
    EXPECT_EQ(pack(db, {}, 200, 200), "maxWidth = 200 maxHeight = 200\n");
    // A fractional width covers its last partial column too.
    pack(db, {makeBlock(0, 10.5f, 10, 0, 9, 1), makeBlock(1, 88, 95)}, 100, 100);
    expectAt(db.nodes.blocks[0], 0, 0);
    expectAt(db.nodes.blocks[1], 11, 0);
}

TEST(Skyline, ABlockNeverRestsInTheUpperPartOfABlockAnotherSankBeside) {
    // Columns, heights and blanks of a 150 by 150 stencil where M2 sinks beside
    // M1 and the skyline forgets the part of M1 above M2.
    DB db;
    pack(db,
         {makeBlock(0, 57, 55, 1, 60, 1), makeBlock(1, 48, 35, 5, 50, 1), makeBlock(2, 34, 53, 7, 40, 1),
          makeBlock(3, 51, 22, 6, 30, 1), makeBlock(4, 27, 20, 4, 20, 1)},
         150, 150);
    EXPECT_EQ(violations(db), std::vector<std::string>{});
    // The legal placements stay; M4 moves right, off the part of M2 it rested in.
    expectAt(db.nodes.blocks[0], 0, 0);
    expectAt(db.nodes.blocks[1], 0, 54);
    expectAt(db.nodes.blocks[2], 0, 84);
    expectAt(db.nodes.blocks[3], 28, 110.5f);
    expectAt(db.nodes.blocks[4], 30, 129);
}

TEST(Skyline, APartlyCoveredColumnIsNoGapBesideItsBlock) {
    // Column 10 lies under the tall block's last half unit; the small block
    // may not sink beside it there.
    DB db;
    pack(db, {makeBlock(0, 10.5f, 96, 0, 9, 1), makeBlock(1, 5, 5, 0, 2, 1)}, 100, 100);
    expectAt(db.nodes.blocks[0], 0, 0);
    expectAt(db.nodes.blocks[1], 11, 0);
}

// Random block sets, fractional sizes among them, with random allowances.
std::vector<Node> randomBlocks(std::mt19937& random, int count, float fractionStep) {
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto size = [&](int low, int high) {
        return static_cast<float>(uniform(low, high)) + fractionStep * static_cast<float>(uniform(0, 3));
    };
    std::vector<Node> blocks;
    for (int k = 0; k < count; ++k) {
        Node block = makeBlock(k, size(2, 60), size(1, 70), 0, static_cast<float>(uniform(1, 9)), 1);
        block.hAllow = static_cast<float>(uniform(0, 8));
        block.vAllow = static_cast<float>(uniform(0, 8));
        blocks.push_back(block);
    }
    return blocks;
}

TEST(Skyline, EveryPlacementKeepsTheSharedBlankRule) {
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        const float fractionStep = round % 3 == 0 ? 0.0f : (round % 3 == 1 ? 0.5f : 0.25f);
        const int count = std::uniform_int_distribution<int>(1, 40)(random);
        const std::vector<Node> blocks = randomBlocks(random, count, fractionStep);
        const float side = static_cast<float>(std::uniform_int_distribution<int>(40, 200)(random));
        DB db;
        pack(db, blocks, side, side);
        EXPECT_EQ(violations(db), std::vector<std::string>{}) << "round " << round;
    }
}

struct SizeCase {
    const char* content;  // null: no file
    float width;
    float height;
    std::string printed;
};

TEST(StencilSize, ReadFromFloorsizeInput) {
    const std::string warning = "WARNING| floorplanning size can be determined by floorsize.input\n";
    const std::string unread = "WARNING| stencil side in floorsize.input is missing or not a number, 1000 used\n";
    const SizeCase cases[] = {
        {"200  200\n", 200, 200, ""},
        {"0  300\n", 1000, 300, "WARNING| stencil side 0 in floorsize.input is below 1, 1000 used\n"},
        {"-5 abc", 1000, 1000, "WARNING| stencil side -5 in floorsize.input is below 1, 1000 used\n" + unread},
        {"", 1000, 1000, unread + unread},
        {"70", 70, 1000, unread},
        {"1000000 1000001", 1000000, 1000,
         "WARNING| stencil side 1000001 in floorsize.input is above 1000000, 1000 used\n"},
        {"99999999999 5", 1000, 5,
         "WARNING| stencil side 99999999999 in floorsize.input is above 1000000, 1000 used\n"},
        {"999999999999999999999 5", 1000, 5, unread},
        {nullptr, 1000, 1000, warning},
    };
    for (const SizeCase& c : cases) {
        WorkDir dir;
        if (c.content) dir.write("floorsize.input", c.content);
        DB db;
        CoutCapture out;
        db.readStencilSize(dir.file("floorsize.input"));
        EXPECT_EQ(db.stencilWidth, c.width) << (c.content ? c.content : "none");
        EXPECT_EQ(db.stencilHeight, c.height) << (c.content ? c.content : "none");
        EXPECT_EQ(out.str(), c.printed);
    }
}

TEST(MergePass, SimilarNeighboursBecomeOneBlock) {
    tarselfp::Nodes nodes = makeNodes({makeBlock(0, 20, 10, 2, 11, 1), makeBlock(1, 25, 10, 2, 11, 1)});
    nodes.mergeSimilarBlocks();
    ASSERT_EQ(nodes.blocks.size(), 1u);
    const Node& merged = nodes.blocks[0];
    EXPECT_EQ(merged.index, 0);
    EXPECT_EQ(merged.width, 43);
    EXPECT_EQ(merged.height, 10);
    EXPECT_EQ(merged.multiplicity, 2);
    EXPECT_EQ(merged.vsbShots, 22);
    EXPECT_EQ(merged.cpShots, 2);
}

TEST(MergePass, DissimilarBlocksStay) {
    struct Case {
        Node second;
        bool merged;
    };
    const Case cases[] = {
        {makeBlock(1, 10, 10, 2, 12, 1), true},      // profit 11 against 10: within 12 %
        {makeBlock(1, 10, 10, 2, 13, 1), false},     // profit 12: 20 % apart
        {makeBlock(1, 10, 10, 2.1f, 11, 1), false},  // allowance 5 % apart
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        tarselfp::Nodes nodes = makeNodes({makeBlock(0, 10, 10, 2, 11, 1), cases[k].second});
        nodes.mergeSimilarBlocks();
        EXPECT_EQ(nodes.blocks.size(), cases[k].merged ? 1u : 2u) << k;
    }
    // Zero allowances on both sides count as similar; a zero divisor against a nonzero does not.
    tarselfp::Nodes zeros = makeNodes({makeBlock(0, 10, 10, 0, 11, 1), makeBlock(1, 10, 10, 0, 11, 1)});
    zeros.mergeSimilarBlocks();
    EXPECT_EQ(zeros.blocks.size(), 1u);
    tarselfp::Nodes zeroFirst = makeNodes({makeBlock(0, 10, 10, 0, 11, 1), makeBlock(1, 10, 10, 1, 11, 1)});
    zeroFirst.mergeSimilarBlocks();
    EXPECT_EQ(zeroFirst.blocks.size(), 2u);
}

TEST(MergePass, WideBlocksTakeASimilarBlockOnTop) {
    tarselfp::Nodes nodes = makeNodes({makeBlock(0, 30, 10, 2, 11, 1), makeBlock(1, 30, 10, 2, 11, 1),
                                       makeBlock(2, 40, 12, 2, 21, 1), makeBlock(3, 5, 5, 9, 100, 1)});
    nodes.mergeSimilarBlocks();
    ASSERT_EQ(nodes.blocks.size(), 2u);
    const Node& merged = nodes.blocks[0];
    EXPECT_EQ(merged.width, 58);
    EXPECT_EQ(merged.height, 20);
    EXPECT_EQ(merged.multiplicity, 3);
    EXPECT_EQ(merged.vsbShots, 43);
    EXPECT_EQ(nodes.blocks[1].index, 3);
}

TEST(MergePass, PackingFindsMergedBlocksByTheirNumber) {
    DB db;
    db.nodes = makeNodes({makeBlock(0, 5, 5, 0, 30, 1), makeBlock(1, 10, 10, 3, 11, 1), makeBlock(2, 10, 10, 3, 11, 1),
                          makeBlock(3, 8, 8, 3, 2, 1)});
    db.nodes.mergeSimilarBlocks();
    ASSERT_EQ(db.nodes.blocks.size(), 3u);
    db.stencilWidth = db.stencilHeight = 50;
    CoutCapture out;
    db.packSkyline();
    expectAt(db.nodes.blocks[0], 0, 0);
    expectAt(db.nodes.blocks[1], 0, 5);
    EXPECT_EQ(db.nodes.blocks[1].width, 17);
    // Block 3 sinks into the merged block 1 by their common allowance.
    expectAt(db.nodes.blocks[2], 0, 12);
}

}  // namespace

namespace {

// A spot that reaches into a placed block is lifted onto it, as far as
// their vertical allowance lets it sink, until it keeps the rule with all of
// them; false when the block then sticks out at the top.
bool liftToLegal(const DB& db, const Node& block, float x, float& y, const std::vector<const Node*>& placed) {
    const float top = static_cast<float>(static_cast<int>(db.stencilHeight));
    for (bool lifted = true; lifted;) {
        lifted = false;
        for (const Node* other : placed) {
            if (!(reach(x, block.width, other->x, other->width) >
                      db.nodes.hOverlapTable.at(block.index, other->index) &&
                  reach(y, block.height, other->y, other->height) >
                      db.nodes.vOverlapTable.at(block.index, other->index)))
                continue;
            const float shared = db.nodes.vOverlapTable.at(block.index, other->index);
            const float onto = shared < other->height ? other->y + other->height - shared : other->y + other->height;
            y = onto > y ? onto : std::nextafter(y, std::numeric_limits<float>::infinity());
            if (!(top - y > block.height)) return false;
            lifted = true;
        }
    }
    return true;
}

// The packing rule written out column by column, as a reference for the
// packer: every column's spot, tightest first, lifted until it is legal.
void referencePack(DB& db) {
    std::vector<Node*> order;
    for (Node& block : db.nodes.blocks) order.push_back(&block);
    std::stable_sort(order.begin(), order.end(),
                     [](const Node* a, const Node* b) { return a->profit() > b->profit(); });
    const int columns = static_cast<int>(db.stencilWidth);
    const int top = static_cast<int>(db.stencilHeight);
    std::vector<int> freeHeight(static_cast<std::size_t>(columns), top);
    std::vector<int> owner(static_cast<std::size_t>(columns), -1);
    std::vector<const Node*> placed;
    for (Node* block : order) {
        const float w = block->width;
        const float h = block->height;
        std::vector<std::pair<float, int>> spots;  // free height, column
        for (int x = 0; static_cast<float>(x) < db.stencilWidth; ++x) {
            if (!(static_cast<float>(x) + w < db.stencilWidth)) continue;
            float m = db.stencilHeight;
            for (int c = x; static_cast<float>(c) < static_cast<float>(x) + w; ++c) {
                float f = static_cast<float>(freeHeight[static_cast<std::size_t>(c)]);
                const int o = owner[static_cast<std::size_t>(c)];
                if (o != -1) {
                    const Node& below = db.nodes.blocks[static_cast<std::size_t>(o)];
                    const int gap = static_cast<int>(below.x + below.width) - c;
                    if (static_cast<float>(gap) > db.nodes.hOverlapTable.at(o, block->index))
                        f += db.nodes.vOverlapTable.at(o, block->index);
                    else
                        f += below.height / 2;
                }
                m = std::min(m, f);
            }
            if (m > h) spots.emplace_back(m, x);
        }
        std::sort(spots.begin(), spots.end());
        block->x = db.stencilWidth;
        block->y = db.stencilHeight;
        for (const auto& [m, x] : spots) {
            float y = static_cast<float>(top) - m;
            if (!liftToLegal(db, *block, static_cast<float>(x), y, placed)) continue;
            block->x = static_cast<float>(x);
            block->y = y;
            block->onStencil = true;
            placed.push_back(block);
            for (int c = x; static_cast<float>(c) < static_cast<float>(x) + w; ++c) {
                freeHeight[static_cast<std::size_t>(c)] = static_cast<int>(static_cast<float>(top) - y - h);
                owner[static_cast<std::size_t>(c)] = block->index;
            }
            break;
        }
    }
}

TEST(Skyline, SameAsTheColumnByColumnRule) {
    std::mt19937 random(7);
    for (int round = 0; round < 80; ++round) {
        // Odd heights and half-unit sizes exercise the half-height rule and partial columns.
        const std::vector<Node> blocks =
            randomBlocks(random, std::uniform_int_distribution<int>(1, 40)(random), round % 2 == 0 ? 0.0f : 0.5f);
        const float side = static_cast<float>(std::uniform_int_distribution<int>(60, 300)(random));
        // Every fourth stencil is long and low: long runs of equal columns.
        const float width = round % 4 == 3 ? side * 40 : side;
        DB reference;
        reference.nodes = makeNodes(blocks);
        reference.stencilWidth = width;
        reference.stencilHeight = side;
        referencePack(reference);
        DB packed;
        pack(packed, blocks, width, side);
        for (std::size_t k = 0; k < blocks.size(); ++k) {
            EXPECT_EQ(packed.nodes.blocks[k].x, reference.nodes.blocks[k].x) << round << ' ' << k;
            EXPECT_EQ(packed.nodes.blocks[k].y, reference.nodes.blocks[k].y) << round << ' ' << k;
        }
    }
}

}  // namespace
