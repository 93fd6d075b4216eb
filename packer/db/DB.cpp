/*
 * Builds the packer's database from the input files and reports on a placement. The constructor
 * reads the nodes, then the nets, and only then calls attachPins, which needs both.
 * readStencilSize must run before printResult, since isInside and shotsOf compare each block with
 * the stencil sides. saveTxt needs only the blocks and their positions.
 */
#include "DB.h"

#include <iostream>
#include <sstream>

#include "FPcommon.h"
#include "common/AtomicFile.h"

namespace tarselfp {

namespace {

// From this many blocks on, blocks that stick out of the stencil count partly.
constexpr std::size_t kPartialCountBlocks = 1000;
// The fallback used for a missing file and for each unusable side.
constexpr float kDefaultStencilSide = 1000;

// One side read from floorsize.input. A side that is missing, not a number,
// below 1 or above kMaxStencilSide is reported and becomes 1000.
float stencilSide(TextReader& in) {
    // The side is read as a whole number, so "12.5" gives 12 and leaves ".5" for the next side,
    // whose read then fails and falls back to 1000.
    long long value = 0;
    if (!in.readNumber(value)) {
        std::cout << "WARNING| stencil side in floorsize.input is missing or not a number, " << kDefaultStencilSide
                  << " used\n";
        return kDefaultStencilSide;
    }
    if (value < 1) {
        std::cout << "WARNING| stencil side " << value << " in floorsize.input is below 1, " << kDefaultStencilSide
                  << " used\n";
        return kDefaultStencilSide;
    }
    if (value > DB::kMaxStencilSide) {
        std::cout << "WARNING| stencil side " << value << " in floorsize.input is above " << DB::kMaxStencilSide << ", "
                  << kDefaultStencilSide << " used\n";
        return kDefaultStencilSide;
    }
    return static_cast<float>(value);
}

}  // namespace

DB::DB(const std::string& base) {
    std::cout << "Reading Nodes (files " << base << ".blocks and " << base << ".pl)\n";
    nodes = Nodes(base);
    std::cout << "Reading Nets (file " << base << ".nets)\n";
    nets = Nets(base);
    attachPins(nodes, nets);
    std::cout << "Done creating DB \n";
}

void DB::readStencilSize(const std::string& fileName) {
    stencilWidth = 0;
    stencilHeight = 0;
    TextReader in(fileName);
    if (!in.isOpen()) {
        std::cout << "WARNING| floorplanning size can be determined by floorsize.input\n";
        stencilWidth = stencilHeight = kDefaultStencilSide;
        return;
    }
    // Each side falls back on its own, so "800 abc" gives an 800 by 1000 stencil.
    stencilWidth = stencilSide(in);
    stencilHeight = stencilSide(in);
}

bool DB::isInside(const Node& block) const {
    // Only the far edges are compared with the stencil; the block's x and y are not checked
    // against zero.
    return block.x + block.width <= stencilWidth && block.y + block.height <= stencilHeight;
}

// A block inside costs its character shots, and without partial counting a block outside costs its
// full shots. With partial counting, a block with one side fully in and the other at least half in
// costs the character shots plus half the profit; with both halves in it adds a quarter. On a 100
// by 100 stencil, x 80 and width 30 put the half edge at 95 and the full edge at 110. With y 0,
// height 10, vsbShots 10 and cpShots 2, this gives 2 + 8 / 2 = 6.
float DB::shotsOf(const Node& block, bool countPartly) const {
    if (isInside(block)) return block.cpShots;
    if (!countPartly) return block.vsbShots;
    const float p = block.profit();
    const bool fullX = block.x + block.width <= stencilWidth;
    const bool halfX = block.x + block.width / 2 <= stencilWidth;
    const bool fullY = block.y + block.height <= stencilHeight;
    const bool halfY = block.y + block.height / 2 <= stencilHeight;
    if ((fullX && halfY) || (halfX && fullY)) return block.cpShots + p / 2;
    if (halfX && halfY) return block.cpShots + p / 4;
    return block.vsbShots;
}

void DB::printResult() const {
    // Merged blocks already carry the summed shots of their members, so shots and profit need no
    // multiplier, while multiplicity counts each member as a character.
    const bool countPartly = nodes.blocks.size() >= kPartialCountBlocks;
    int onStencil = 0;
    float totalShots = 0;
    float totalProfit = 0;
    for (const Node& block : nodes.blocks) {
        totalShots += shotsOf(block, countPartly);
        if (!isInside(block)) continue;
        onStencil += block.multiplicity;
        totalProfit += block.profit();
    }
    std::cout << "DB::printResult()| the total number of characters is " << nodes.blocks.size() << '\n'
              << "DB::printResult()| the number of characters on stencil is " << onStencil << '\n'
              << "DB::printResult()| the total number of ProfitOverlap is " << totalShots << '\n'
              << "DB::printResult()| the total number of Profit is " << totalProfit << '\n';
}

void DB::saveTxt(const std::string& fileName) const {
    std::cout << "Saving in txt Format " << fileName << '\n';
    std::ostringstream text;
    // Only blocks are written; terminals are left out.
    text << nodes.blocks.size() << '\n';
    for (const Node& block : nodes.blocks) text << block.name << ' ' << block.x << ' ' << block.y << '\n';
    // The reader never sees half a file; one that cannot be written is left as it was.
    common::writeFileAtomically(fileName, text.str());
}

}  // namespace tarselfp
