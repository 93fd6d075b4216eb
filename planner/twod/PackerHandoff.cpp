// Strategies 1, 3 and 4: the blocks go to a packer program through files,
// and its placement decides which characters are on the stencil.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

void Design2D::outputGSRC() const {
    outputBlocks(files::kPackerBlocks);
    outputBlanks(files::kPackerBlanks);
}

void Design2D::outputBlocks(const std::string& fileName) const {
    std::ofstream out(fileName);
    out << "KOVA blocks 1.0\n"
        << "# Created      : Thu Nov 16 02:11:49 PST 2000\n"
        << "# User         : qelmar\n"
        << "# Platform     : SunOS 5.6 sparc\n"
        << "NumSoftRectangularBlocks : 0\n"
        << "NumHardRectilinearBlocks : " << clusterCells_.size() << "\n"
        << "NumTerminals : 0\n";
    for (const Cell* c : clusterCells_) {
        const int w = c->width();
        const int l = c->length();
        out << "M" << c->id() << " hardrectilinear 4 (0, 0) (0, " << w << ") (" << l << ", " << w << ") (" << l
            << ", 0) " << c->vsbShots() << " " << c->cpShots() << "\n";
    }
}

// The packer takes the second value as the horizontal overlap allowance and
// the third as the vertical one, so the third is the vertical blank: with the
// horizontal blank there, stacked characters would share more than their
// vertical blanks allow.
void Design2D::outputBlanks(const std::string& fileName) const {
    std::ofstream out(fileName);
    for (size_t k = 0; k < clusterCells_.size(); ++k)
        out << k << "  " << clusterCells_[k]->hblank() << "  " << clusterCells_[k]->vblank() << "\n";
}

void Design2D::solveTarselSP() {
    {
        std::ofstream size(files::kStencilSize);
        size << capacity() << "  " << capacity() << "\n";
    }
    // A placement left by an earlier run must not pass for this one's.
    std::remove(files::kPlacement);
    warnStrayCompanions();
    const std::string packer = helperCommand(settings().algo == 4 ? files::kGreedyPacker : files::kSecondPacker);
    runShell(packer + files::kPackerArguments);
    removeFiles({files::kPackerLog});
    parseFPFile(files::kPlacement);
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

void Design2D::parseFPFile(const std::string& fileName) {
    std::ifstream in(fileName);
    if (!in) throw common::Failure("ERROR| can NOT open " + fileName, 255);
    std::string word;
    int count = 0;
    if (!(in >> word) || !parseCount(word, count))
        throw common::Failure("ERROR| can NOT read the block count in " + fileName, 255);
    std::vector<Cell*> blocks;  // the boxes placed, in the order of their first record
    for (int k = 0; k < count; ++k) {
        std::string name, xWord, yWord;
        if (!(in >> name >> xWord >> yWord)) break;
        Cell* box = placeBlock(name, xWord, yWord);
        if (box && std::find(blocks.begin(), blocks.end(), box) == blocks.end()) blocks.push_back(box);
    }
    placeMembers();
    acceptPlacedCells(blocks);
}

// Gives the box named by a placement record its position and returns its
// root character; records that name no box or hold no coordinates are
// skipped (nullptr). A later record of the same box moves it.
Cell* Design2D::placeBlock(const std::string& name, const std::string& xWord, const std::string& yWord) {
    int id = 0;
    double x = 0.0;
    double y = 0.0;
    if (!parseIndexedName(name, "M", id) || !parseCoordinate(xWord, x) || !parseCoordinate(yWord, y)) return nullptr;
    Cell* c = cellById(id);
    if (!c || belongID_[id] != -1) return nullptr;
    c->placeAt(truncateToInt(x), truncateToInt(y));
    return c;
}

// Characters absorbed into a box take the box's position plus their offsets.
void Design2D::placeMembers() {
    for (Cell* c : cells()) {
        if (belongID_[c->id()] == -1) continue;
        const BoxPath path = pathToRoot(c->id());
        const Cell* root = cellById(path.root);
        if (!root) continue;
        c->placeAt(clampToInt(root->x() + path.dx), clampToInt(root->y() + path.dy));
    }
}

// Only a legal stencil is taken from the placement: the characters of the
// boxes in record order, each box's members in list order, each accepted
// when it keeps the shared blanks with those accepted before it. A character
// reaching beyond the far edges carries the packer's mark for a box it could
// not place and is left off without complaint; a box without a record is not
// placed, and its characters are refused.
void Design2D::acceptPlacedCells(const std::vector<Cell*>& blocks) {
    const long long s = capacity();
    std::vector<std::vector<Cell*>> members(byId_.size());
    for (Cell* c : cells()) members[pathToRoot(c->id()).root].push_back(c);
    std::vector<Cell*> candidates;
    size_t placed = 0;
    for (const Cell* box : blocks) {
        placed += members[box->id()].size();
        for (Cell* c : members[box->id()]) {
            if (static_cast<long long>(c->x()) + c->length() <= s && static_cast<long long>(c->y()) + c->width() <= s)
                candidates.push_back(c);
        }
    }
    for (Cell* c : cells()) c->setOnStencil(false);
    const Acceptance verdict = acceptLegal(candidates, s);
    for (Cell* c : verdict.accepted) c->setOnStencil(true);
    warnRefused("packer", verdict, static_cast<int>(cells().size() - placed));
}
