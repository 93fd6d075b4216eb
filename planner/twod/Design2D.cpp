#include "twod/Design2D.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>

#include "common/Failure.h"
#include "model/BenchmarkReader.h"
#include "solver/Shell.h"
#include "solver/WorkingFiles.h"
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
        Cell* c = new Cell(Cell::readerForm, b.width, b.length, 0, 0, b.cpShots, b.vsbShots,
                           static_cast<int>(cells().size()));
        c->SetHVBlanks(b.hblank, b.vblank);
        addCell(c);
    }
    setRegionTimes(benchmark.times);
    setCandidateCount(static_cast<int>(cells().size()));
    setCapacity(benchmark.side);
    initOverlaps();
    updateOverlaps();
    const size_t n0 = cells().size();
    mergedFlag_.assign(n0, false);
    belongID_.assign(n0, -1);
    subX_.assign(n0, 0);
    subY_.assign(n0, 0);
    cellStatus_.assign(n0, 0);
    indexCellsById();
    setSettings(tuned2DSettings(settings(), regionCount()));
}

Design2D::~Design2D() {
    for (Cell* c : clusterRecords_) delete c;
}

int Design2D::getStencilHeight() { return capacity(); }

PlanSettings tuned2DSettings(PlanSettings given, int regions) {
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
        planStrategy5(*this);
        return;
    }
    PreRemoval();
    switch (settings().algo) {
        case 1: clustering(); break;
        case 2: SolveILP(); break;
        case 3:
        case 4: CopyCellsCluster(); break;
        default:
            throw common::Failure("ERROR| no 2D strategy " + std::to_string(settings().algo) + ": choose 1 to 5", 255);
    }
    const auto removeExchangeFiles = [] {
        removeFiles({files::kStencilSize, files::kPlacement, files::kPlacementPlot, files::kPackerBlanks,
                     files::kPackerBlocks});
    };
    if (settings().algo == 1 || settings().algo == 3 || settings().algo == 4) {
        try {
            outputGSRC();
            solveTarselSP();
        } catch (const common::Failure&) {
            // A run that ends early leaves no exchange file behind either.
            removeExchangeFiles();
            throw;
        }
    }
    removeExchangeFiles();
}

void Design2D::PreRemoval() {
    if (settings().preRemoveRatio <= 0.01) return;
    const std::vector<Cell*> sorted = rankedCells();
    const std::vector<int> removed = preRemovedIds(sorted);
    for (int id : removed) cellStatus_[id] = 2;
    removeCells(sorted, removed);
    indexCellsById();
}

std::vector<int> Design2D::preRemovedIds(const std::vector<Cell*>& sorted) const {
    if (settings().preRemoveRatio <= 0.01) return {};
    // The running total is held within +-(2^62 - 1), beyond any stencil
    // area, so that absurd sizes cannot overflow it.
    constexpr long long areaLimit = (1LL << 62) - 1;
    const long long stencilArea = static_cast<long long>(capacity()) * capacity();
    long long area = 0;
    std::vector<Cell*> overflow;
    for (Cell* c : sorted) {
        area = std::clamp(area + static_cast<long long>(c->length()) * c->width(), -areaLimit, areaLimit);
        if (area >= stencilArea) overflow.push_back(c);
    }
    const size_t k = static_cast<size_t>(static_cast<double>(overflow.size()) * settings().preRemoveRatio);
    std::reverse(overflow.begin(), overflow.end());
    std::vector<int> ids;
    for (size_t i = 0; i < k && i < overflow.size(); ++i) ids.push_back(overflow[i]->id());
    return ids;
}

void Design2D::CopyCellsCluster() { clusterCells_ = cells(); }

Cell* Design2D::cellById(int id) const { return id >= 0 && id < static_cast<int>(byId_.size()) ? byId_[id] : nullptr; }

void Design2D::indexCellsById() {
    byId_.assign(cellStatus_.size(), nullptr);
    for (Cell* c : cells()) byId_[c->id()] = c;
}

int truncateToInt(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::trunc(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX))));
}
