/*
 * Builds the 2D design from a benchmark's blocks and region times and runs one planning strategy
 * on it. Construction turns each block into a character, sets up overlaps and then tunes the
 * settings by region count. Solving first pre-removes low-ranked characters that overflow the
 * stencil area, except under strategy 5, and then hands blocks to a packer or floorplan program.
 */
#include "twod/Design2D.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>

#include "common/Failure.h"
#include "model/BenchmarkReader.h"
#include "solver/WorkingFiles.h"
#include "twod/Clustering.h"
#include "twod/FloorplanIlp.h"
#include "twod/PackerHandoff.h"
#include "twod/Strategy5_2D.h"

namespace {
// A benchmark named on the command line: its files must not be the packer's
// exchange files, which the run overwrites and removes.
Benchmark2D readOwnFiles(const std::string& bench) {
    refuseExchangeNames(bench);
    return read2DBenchmark(bench);
}
}  // namespace

Design2D::Design2D(const std::string& bench) : Design2D(readOwnFiles(bench)) {}

Design2D::Design2D(const Benchmark2D& benchmark) {
    for (const Block2D& b : benchmark.blocks) {
        // Each character's id is the count before it, so ids run 0..n-1 in file order.
        Cell* c = new Cell(Cell::readerForm, b.width, b.length, 0, 0, b.cpShots, b.vsbShots,
                           static_cast<int>(cells().size()));
        c->SetHVBlanks(b.hblank, b.vblank);
        addCell(c);
    }
    setRegionTimes(benchmark.times);
    setCandidateCount(static_cast<int>(cells().size()));
    setCapacity(benchmark.side);
    // Overlaps are built only after every character is added, and settings are tuned last, once
    // the region times are set.
    initOverlaps();
    updateOverlaps();
    setSettings(tuned2DSettings(settings(), regionCount()));
}

int Design2D::getStencilHeight() { return capacity(); }

PlanSettings tuned2DSettings(PlanSettings given, int regions) {
    // For example, 3 regions give ratios 0.3 and 0; 8 regions give 600 boxes and ratios 0.4 and
    // 0.2.
    if (regions < 5) {
        given.preRemoveRatio = 0.3;
        given.preSelectRatio = 0.0;
    } else {
        given.cluster.count = 600;
        given.preRemoveRatio = 0.4;
        given.preSelectRatio = 0.2;
    }
    return given;
}

void Design2D::solve() {
    std::cout << "DEBUG| Design2D::solve(), preRemoveRatio_=" << settings().preRemoveRatio
              << ", preSelectRatio_=" << settings().preSelectRatio << "\n";
    // Strategy 5 chooses among all candidates in-process and starts no program.
    if (settings().algo == 5) {
        // Returns before pre-removal and before the exchange files are removed.
        planStrategy5(*this);
        return;
    }
    preRemove();
    switch (settings().algo) {
        case 1:
            packBlocks(clusterCharacters(cells(), settings().cluster), cells(), capacity(), files::kSecondPacker);
            break;
        case 2: planFloorplanProgram(cells(), hOverlaps(), vOverlaps(), capacity()); break;
        case 3: packBlocks(characterBlocks(cells()), cells(), capacity(), files::kSecondPacker); break;
        case 4: packBlocks(characterBlocks(cells()), cells(), capacity(), files::kGreedyPacker); break;
        default:
            // An unknown strategy throws before removeExchangeFiles runs.
            throw common::Failure("ERROR| no 2D strategy " + std::to_string(settings().algo) + ": choose 1 to 5", 255);
    }
    removeExchangeFiles();
}

void Design2D::preRemove() {
    // A ratio of 0.01 or less counts as off.
    if (settings().preRemoveRatio <= 0.01) return;
    const std::vector<Cell*> ranked = rankedCells();
    removeCells(ranked, preRemovedIds(ranked));
}

std::vector<int> Design2D::preRemovedIds(const std::vector<Cell*>& ranked) const {
    if (settings().preRemoveRatio <= 0.01) return {};
    // The running total is held within +-(2^62 - 1), beyond any stencil
    // area, so that absurd sizes cannot overflow it.
    constexpr long long areaLimit = (1LL << 62) - 1;
    const long long stencilArea = static_cast<long long>(capacity()) * capacity();
    long long area = 0;
    std::vector<Cell*> overflow;
    for (Cell* c : ranked) {
        area = std::clamp(area + static_cast<long long>(c->length()) * c->width(), -areaLimit, areaLimit);
        // Once the running area reaches the stencil area, that character and every later one count
        // as overflow.
        if (area >= stencilArea) overflow.push_back(c);
    }
    const size_t k = static_cast<size_t>(static_cast<double>(overflow.size()) * settings().preRemoveRatio);
    // Reversed so the lowest-ranked go first. Example: side 10 gives area 100, and areas 40, 40,
    // 30, 20, 10 make the last three overflow. Ratio 0.4 gives k = 1, dropping the area-10 one.
    std::reverse(overflow.begin(), overflow.end());
    std::vector<int> ids;
    for (size_t i = 0; i < k && i < overflow.size(); ++i) ids.push_back(overflow[i]->id());
    return ids;
}

int truncateToInt(double value) {
    // Otherwise clamped, then cut toward zero: 3.7 becomes 3, -3.7 becomes -3, and 1e12 becomes
    // INT_MAX.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::trunc(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX))));
}
