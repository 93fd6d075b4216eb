#pragma once

#include <string>
#include <vector>

#include "model/Cell.h"

// Strategies 1, 3 and 4: the blocks go to a packer program through files,
// and its placement decides which characters are on the stencil.

// A character of a block, at its offset from the block's corner.
struct BlockMember {
    Cell* cell = nullptr;
    long long dx = 0;
    long long dy = 0;
};

// One block the packer places: a character, or a box of characters merged
// by the clustering, named after its root character.
struct PackerBlock {
    int id = 0;      // the root character's
    int length = 0;  // along x
    int width = 0;   // along y
    int hblank = 0;
    int vblank = 0;
    int cpShots = 0;  // of all its characters together
    int vsbShots = 0;
    std::vector<BlockMember> members;  // in the design's order, the root at offset (0, 0) among them
};

// Every character a block of its own, in list order (strategies 3 and 4).
std::vector<PackerBlock> characterBlocks(const std::vector<Cell*>& cells);

// The packer's input: the blocks file and the blanks file, one line per
// block in hand-off order.
void writeBlocksFile(const std::vector<PackerBlock>& blocks, const std::string& fileName);
void writeBlanksFile(const std::vector<PackerBlock>& blocks, const std::string& fileName);

// Runs `packer` (files::kGreedyPacker or files::kSecondPacker) on the blocks
// for a square stencil of this side and takes its placement (readPlacement).
// The exchange files are removed when it fails (common::Failure).
void packBlocks(const std::vector<PackerBlock>& blocks, const std::vector<Cell*>& cells, int side,
                const std::string& packer);

// Removes the files exchanged with the packer from the working directory.
void removeExchangeFiles();

// Reads the packer's placement of the blocks: every character of a placed
// block gets the block's position plus its offset, and those that form a
// legal stencil are on it; all other characters of `cells` are off.
// common::Failure when the file cannot be opened or has no block count.
void readPlacement(const std::string& fileName, const std::vector<PackerBlock>& blocks, const std::vector<Cell*>& cells,
                   int side);

// Refuses (common::Failure) a benchmark whose files are the packer's
// exchange files in the working directory.
void refuseExchangeNames(const std::string& bench);
