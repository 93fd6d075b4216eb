#include "Design2D.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "../model/BenchmarkReader.h"
#include "../model/Globals.h"
#include "../solver/Shell.h"
#include "Strategy5_2D.h"

Design2D::Design2D(const std::string& bench) {
    refuseExchangeNames(bench);
    ReadBlocks(bench + ".blocks");
    ReadTimes(bench);
    initOverlaps();
    updateOverlaps();
    const size_t n0 = cells_.size();
    mergedFlag_.assign(n0, false);
    belongID_.assign(n0, -1);
    subX_.assign(n0, 0);
    subY_.assign(n0, 0);
    cellStatus_.assign(n0, 0);
    indexCellsById();
    tuneParameters();
}

Design2D::~Design2D() {
    for (Cell* c : clusterRecords_) delete c;
}

int Design2D::getStencilHeight() { return NUM_CAPACITY; }

void Design2D::ReadBlocks(const std::string& fileName) {
    std::ifstream in(fileName);
    if (!in) {
        std::printf("ERROR: %s could not be opened successfully\n", fileName.c_str());
        std::exit(0);
    }
    NUM_CELLS = readRequiredLabel(in, "NUM_CELLS");
    NUM_CAPACITY = readRequiredLabel(in, "NUM_CAPACITY");
    requireBackedRecords(in, fileName, NUM_CELLS);
    for (int k = 0; k < NUM_CELLS; ++k) {
        const auto v = readBlockRecord(in, fileName, k);
        // Record: width, length, hblank, vblank, shots without stencil, shots on it.
        Cell* c = new Cell(Cell::readerForm, v[0], v[1], 0, 0, v[5], v[4], static_cast<int>(cells_.size()));
        c->SetHVBlanks(v[2], v[3]);
        cells_.push_back(c);
        requireSoundCell(*c, kSmallest2DSize, fileName, k);
    }
}

void Design2D::tuneParameters() {
    if (numCP_ < 5) {
        preRemoveRatio_ = 0.3;
    } else {
        g_thr_num = 600;
        preRemoveRatio_ = 0.4;
        preSelectRatio_ = 0.2;
    }
}

void Design2D::solve() {
    std::cout << "DEBUG| Design2D::solve(), preRemoveRatio_=" << preRemoveRatio_
              << ", preSelectRatio_=" << preSelectRatio_ << "\n";
    // Strategy 5 chooses among all candidates in-process and starts no program.
    if (algo_ == 5) {
        planStrategy5(*this);
        return;
    }
    PreRemoval();
    switch (algo_) {
        case 1: clustering(); break;
        case 2: SolveILP(); break;
        case 3:
        case 4: CopyCellsCluster(); break;
        default: break;
    }
    if (algo_ == 1 || algo_ == 3 || algo_ == 4) {
        outputGSRC();
        solveTarselSP();
    }
    runShell("rm -rf floorsize.input out.fp out.plt output.blanks output.blocks");
}

void Design2D::PreRemoval() {
    if (preRemoveRatio_ <= 0.01) return;
    const std::vector<Cell*> sorted = rankedCells();
    for (int id : preRemovedIds(sorted)) cellStatus_[id] = 2;

    cells_.clear();
    for (Cell* c : sorted) {
        if (cellStatus_[c->m_id] > 1) {
            recordRemovedShots(*c);
            delete c;
        } else {
            cells_.push_back(c);
        }
    }
    indexCellsById();
}

std::vector<int> Design2D::preRemovedIds(const std::vector<Cell*>& sorted) const {
    if (preRemoveRatio_ <= 0.01) return {};
    // The running total is held within +-(2^62 - 1), beyond any stencil
    // area, so that absurd sizes cannot overflow it.
    constexpr long long areaLimit = (1LL << 62) - 1;
    const long long stencilArea = static_cast<long long>(NUM_CAPACITY) * NUM_CAPACITY;
    long long area = 0;
    std::vector<Cell*> overflow;
    for (Cell* c : sorted) {
        area = std::clamp(area + static_cast<long long>(c->m_length) * c->m_width, -areaLimit, areaLimit);
        if (area >= stencilArea) overflow.push_back(c);
    }
    const size_t k = static_cast<size_t>(overflow.size() * preRemoveRatio_);
    std::reverse(overflow.begin(), overflow.end());
    std::vector<int> ids;
    for (size_t i = 0; i < k && i < overflow.size(); ++i) ids.push_back(overflow[i]->m_id);
    return ids;
}

void Design2D::CopyCellsCluster() { clusterCells_ = cells_; }

Cell* Design2D::cellById(int id) const {
    return id >= 0 && id < static_cast<int>(byId_.size()) ? byId_[id] : nullptr;
}

void Design2D::indexCellsById() {
    byId_.assign(cellStatus_.size(), nullptr);
    for (Cell* c : cells_) byId_[c->m_id] = c;
}

int truncateToInt(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::trunc(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX))));
}
