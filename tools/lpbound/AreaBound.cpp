#include "AreaBound.h"

#include <fstream>
#include <memory>
#include <vector>

#include "model/BenchmarkReader.h"
#include "model/Cell.h"
#include "model/Design.h"
#include "twod/AreaRelaxation.h"

// Why the relaxation bounds every legal stencil: two characters stand
// legally when along x (or along y) they overlap by at most the smaller of
// their two blanks. The smaller blank is at most the mean of the two, so
// with each character shrunk by half its own blank on every side their
// extents along that axis no longer overlap: the shrunk rectangles of a
// legal stencil are disjoint. Each lies inside the stencil, at least half
// the least blank away from every edge, so their areas add up to at most the
// budget of shrunkBudget. A stencil is thus a 0/1 point of the relaxation,
// whose Lagrangian value (taken with the solver's prices, so that its
// tolerance cannot loosen the bound) is at most the stencil's system shots.

namespace {

struct Characters {
    int side = 0;
    int regions = 0;
    std::vector<std::unique_ptr<Cell>> cells;
};

// The blocks file: NUM_CELLS, NUM_CAPACITY, then per character its width,
// length, horizontal and vertical blank, shots without and with stencil.
void readBlocks(std::istream& in, const std::string& fileName, Characters& out) {
    const int n = readRequiredLabel(in, "NUM_CELLS");
    out.side = readRequiredLabel(in, "NUM_CAPACITY");
    for (int k = 0; k < n; ++k) {
        const auto v = readBlockRecord(in, fileName, k);
        auto c = std::make_unique<Cell>(Cell::readerForm, v[0], v[1], 0, 0, v[5], v[4], k);
        c->SetHVBlanks(v[2], v[3]);
        out.cells.push_back(std::move(c));
    }
}

// The times file: NUM_CELLS (as in the blocks file), NUM_CP, then per
// character its repetitions in every region.
bool readTimes(std::istream& in, const std::string& fileName, Characters& out, std::string& error) {
    const int n = Design::ReadLabelNum(in, "NUM_CELLS");
    if (n != static_cast<int>(out.cells.size())) {
        error = "in times file, num_cells (" + std::to_string(n) + ") != NUM_CELLS(" +
                std::to_string(out.cells.size()) + ")";
        return false;
    }
    out.regions = readRequiredLabel(in, "NUM_CP");
    for (size_t k = 0; k < out.cells.size(); ++k) {
        std::vector<int> times(out.regions, 0);
        readIntegers(in, fileName, times.data(), out.regions, static_cast<int>(k));
        out.cells[k]->SetTimes(times);
    }
    return true;
}

bool readCharacters(const std::string& bench, Characters& out, std::string& error) {
    const std::string blocksName = bench + ".blocks";
    const std::string timesName = bench + ".times";
    std::ifstream blocks(blocksName);
    std::ifstream times(timesName);
    if (!blocks || !times) {
        error = "can NOT open file: " + (blocks ? timesName : blocksName);
        return false;
    }
    readBlocks(blocks, blocksName, out);
    return readTimes(times, timesName, out, error);
}

}  // namespace

bool areaLowerBound(const std::string& bench, double& bound, std::string& error) {
    Characters chars;
    if (!readCharacters(bench, chars, error)) return false;
    std::vector<Cell*> cells;
    for (const auto& c : chars.cells) cells.push_back(c.get());
    const AreaSolution s = solveAreaRelaxation(areaProblemOf(cells, chars.regions, chars.side));
    if (!s.solved) {
        error = "the area relaxation has no optimum";
        return false;
    }
    bound = s.bound;
    return true;
}
