// Strategies 1, 3 and 4: the packer hand-off.
#include "twod/PackerHandoff.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "common/Failure.h"
#include "solver/Helpers.h"
#include "solver/Shell.h"
#include "solver/Solver.h"
#include "solver/WorkingFiles.h"
#include "twod/Design2D.h"
#include "twod/Legality.h"

namespace {
// Files the planner writes or removes around the packer's run.
const char* const kHandoffFiles[] = {files::kPackerBlocks, files::kPackerBlanks,  files::kStencilSize,
                                     files::kPlacement,    files::kPlacementPlot, files::kPackerLog};

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code errorA;
    std::error_code errorB;
    const std::filesystem::path pathA = std::filesystem::weakly_canonical(a, errorA);
    const std::filesystem::path pathB = std::filesystem::weakly_canonical(b, errorB);
    return !errorA && !errorB && pathA == pathB;
}

// The exchange file (hand-off file or packer companion) that `path` names,
// or nullptr.
const char* exchangeFileAt(const std::string& path) {
    for (const char* name : kHandoffFiles)
        if (sameFile(path, name)) return name;
    for (const char* name : files::kPackerCompanions)
        if (sameFile(path, name)) return name;
    return nullptr;
}

// Companions left in the working directory change the packer's input.
void warnStrayCompanions() {
    std::string stray;
    for (const char* name : files::kPackerCompanions) {
        std::error_code ignored;
        if (std::filesystem::exists(std::filesystem::symlink_status(name, ignored))) stray += std::string(" ") + name;
    }
    if (!stray.empty())
        std::printf("WARNING| stray packer input in the working directory, read with the blocks:%s\n", stray.c_str());
}
}  // namespace

// A benchmark whose files are exchange files would be overwritten or read
// as packer input and then removed with them.
void refuseExchangeNames(const std::string& bench) {
    for (const char* ext : {".blocks", ".times"}) {
        if (const char* exchange = exchangeFileAt(bench + ext))
            throw common::Failure("ERROR| benchmark file " + bench + ext + " is the exchange file " + exchange +
                                      " of the working directory; rename it",
                                  255);
    }
}

std::vector<PackerBlock> characterBlocks(const std::vector<Cell*>& cells) {
    std::vector<PackerBlock> blocks;
    blocks.reserve(cells.size());
    for (Cell* c : cells)
        blocks.push_back(
            {c->id(), c->length(), c->width(), c->hblank(), c->vblank(), c->cpShots(), c->vsbShots(), {{c, 0, 0}}});
    return blocks;
}

void writeBlocksFile(const std::vector<PackerBlock>& blocks, const std::string& fileName) {
    std::ofstream out(fileName);
    out << "KOVA blocks 1.0\n"
        << "# Created      : Thu Nov 16 02:11:49 PST 2000\n"
        << "# User         : qelmar\n"
        << "# Platform     : SunOS 5.6 sparc\n"
        << "NumSoftRectangularBlocks : 0\n"
        << "NumHardRectilinearBlocks : " << blocks.size() << "\n"
        << "NumTerminals : 0\n";
    for (const PackerBlock& b : blocks) {
        out << "M" << b.id << " hardrectilinear 4 (0, 0) (0, " << b.width << ") (" << b.length << ", " << b.width
            << ") (" << b.length << ", 0) " << b.vsbShots << " " << b.cpShots << "\n";
    }
}

// The packer takes the second value as the horizontal overlap allowance and
// the third as the vertical one, so the third is the vertical blank: with the
// horizontal blank there, stacked characters would share more than their
// vertical blanks allow.
void writeBlanksFile(const std::vector<PackerBlock>& blocks, const std::string& fileName) {
    std::ofstream out(fileName);
    for (size_t k = 0; k < blocks.size(); ++k) out << k << "  " << blocks[k].hblank << "  " << blocks[k].vblank << "\n";
}

void removeExchangeFiles() {
    removeFiles(
        {files::kStencilSize, files::kPlacement, files::kPlacementPlot, files::kPackerBlanks, files::kPackerBlocks});
}

namespace {
void runPacker(const std::vector<PackerBlock>& blocks, const std::vector<Cell*>& cells, int side,
               const std::string& packer) {
    writeBlocksFile(blocks, files::kPackerBlocks);
    writeBlanksFile(blocks, files::kPackerBlanks);
    {
        std::ofstream size(files::kStencilSize);
        size << side << "  " << side << "\n";
    }
    // A placement left by an earlier run must not pass for this one's.
    std::remove(files::kPlacement);
    warnStrayCompanions();
    runShell(helperCommand(packer) + files::kPackerArguments);
    removeFiles({files::kPackerLog});
    readPlacement(files::kPlacement, blocks, cells, side);
}
}  // namespace

void packBlocks(const std::vector<PackerBlock>& blocks, const std::vector<Cell*>& cells, int side,
                const std::string& packer) {
    try {
        runPacker(blocks, cells, side, packer);
    } catch (const common::Failure&) {
        // A run that ends early leaves no exchange file behind either.
        removeExchangeFiles();
        throw;
    }
}

namespace {
// A whole word as a finite number; false for anything else.
bool parseCoordinate(const std::string& word, double& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(word.c_str(), &end);
    return *end == '\0' && errno == 0 && std::isfinite(value);
}

// A whole word as a 32-bit integer; false for anything else.
bool parseCount(const std::string& word, int& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (*end != '\0' || errno != 0 || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}
}  // namespace

namespace {
// The block's root character, or nullptr when it has none.
Cell* rootOf(const PackerBlock& block) {
    for (const BlockMember& m : block.members)
        if (m.cell->id() == block.id) return m.cell;
    return nullptr;
}

// The placement records, in order: the blocks they place (each once, in the
// order of its first record) with their root characters at the recorded
// positions. Records that name no block or hold no coordinates are skipped;
// a later record of the same block moves it.
std::vector<const PackerBlock*> placeRecords(std::istream& in, int count, const std::vector<PackerBlock>& blocks) {
    std::map<int, size_t> byName;
    for (size_t b = 0; b < blocks.size(); ++b) byName.emplace(blocks[b].id, b);
    std::vector<bool> recorded(blocks.size(), false);
    std::vector<const PackerBlock*> placed;
    for (int k = 0; k < count; ++k) {
        std::string name, xWord, yWord;
        if (!(in >> name >> xWord >> yWord)) break;
        int id = 0;
        double x = 0.0;
        double y = 0.0;
        if (!parseIndexedName(name, "M", id) || !parseCoordinate(xWord, x) || !parseCoordinate(yWord, y)) continue;
        const auto found = byName.find(id);
        if (found == byName.end()) continue;
        const PackerBlock& block = blocks[found->second];
        Cell* root = rootOf(block);
        if (!root) continue;
        root->placeAt(truncateToInt(x), truncateToInt(y));
        if (!recorded[found->second]) placed.push_back(&block);
        recorded[found->second] = true;
    }
    return placed;
}

// Characters of a box take the box's position plus their offsets.
void placeMembers(const std::vector<PackerBlock>& blocks) {
    for (const PackerBlock& b : blocks) {
        const Cell* root = rootOf(b);
        if (!root) continue;
        for (const BlockMember& m : b.members)
            if (m.cell != root) m.cell->placeAt(clampToInt(root->x() + m.dx), clampToInt(root->y() + m.dy));
    }
}

// Only a legal stencil is taken from the placement: the characters of the
// blocks in record order, each block's characters in list order, each
// accepted when it keeps the shared blanks with those accepted before it. A
// character reaching beyond the far edges carries the packer's mark for a
// block it could not place and is left off without complaint; a block
// without a record is not placed, and its characters are refused.
void acceptPlacedCells(const std::vector<const PackerBlock*>& placed, const std::vector<Cell*>& cells, int side) {
    const long long s = side;
    std::vector<Cell*> candidates;
    size_t members = 0;
    for (const PackerBlock* b : placed) {
        members += b->members.size();
        for (const BlockMember& m : b->members) {
            const Cell* c = m.cell;
            if (static_cast<long long>(c->x()) + c->length() <= s && static_cast<long long>(c->y()) + c->width() <= s)
                candidates.push_back(m.cell);
        }
    }
    for (Cell* c : cells) c->setOnStencil(false);
    const Acceptance verdict = acceptLegal(candidates, s);
    for (Cell* c : verdict.accepted) c->setOnStencil(true);
    warnRefused("packer", verdict, static_cast<int>(cells.size() - members));
}
}  // namespace

void readPlacement(const std::string& fileName, const std::vector<PackerBlock>& blocks, const std::vector<Cell*>& cells,
                   int side) {
    std::ifstream in(fileName);
    if (!in) throw common::Failure("ERROR| can NOT open " + fileName, 255);
    std::string word;
    int count = 0;
    if (!(in >> word) || !parseCount(word, count))
        throw common::Failure("ERROR| can NOT read the block count in " + fileName, 255);
    const std::vector<const PackerBlock*> placed = placeRecords(in, count, blocks);
    placeMembers(blocks);
    acceptPlacedCells(placed, cells, side);
}
