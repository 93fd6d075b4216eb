#include "Design.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "BenchmarkReader.h"
#include "DigitRule.h"
#include "Globals.h"

Design::~Design() {
    for (Cell* c : cells_) delete c;
}

void Design::initOverlaps() {
    hOverlaps_.resize(cells_.size());
    vOverlaps_.resize(cells_.size());
}

// Symmetric: two neighbours share the smaller of their blanks.
void Design::updateOverlaps() {
    for (const Cell* c : cells_) {
        hOverlaps_.setBlanks(c->m_id, c->m_hblank, c->m_hblank);
        vOverlaps_.setBlanks(c->m_id, c->m_vblank, c->m_vblank);
    }
}

std::vector<Cell*> Design::rankedCells() const {
    std::vector<Cell*> ranking(cells_);
    std::stable_sort(ranking.begin(), ranking.end(), SortByUnitProfit());
    return ranking;
}

namespace {
size_t countedCells(const std::vector<Cell*>& cells) {
    return std::min(cells.size(), static_cast<size_t>(std::max(NUM_CELLS, 0)));
}
}  // namespace

int Design::TotalCellsInMask() const {
    const size_t m = countedCells(cells_);
    return static_cast<int>(std::count_if(cells_.begin(), cells_.begin() + m,
                                          [](const Cell* c) { return c->m_inMask; }));
}

int Design::TotalProfit() const {
    const size_t m = countedCells(cells_);
    long long profit = 0;
    for (size_t i = 0; i < m; ++i)
        if (cells_[i]->m_inMask) profit += cells_[i]->GetProfit();
    return clampToInt(profit);
}

int Design::TotalTime() const {
    long long shots = 0;
    for (const Cell* c : cells_) shots += c->m_inMask ? c->m_cpShots : c->m_vsbShots;
    return clampToInt(shots);
}

int Design::GetRegionShotNum(int r) const {
    long long shots = r >= 0 && r < static_cast<int>(removedShots_.size()) ? removedShots_[r] : 0;
    for (const Cell* c : cells_) shots = saturatingAdd(shots, c->GetRegionShotNum(r));
    return clampToInt(shots);
}

// Shots of the whole system: those of its busiest region (0 without regions).
int Design::SystemShotNum() const {
    int worst = INT_MIN;
    for (int r = 0; r < numCP_; ++r) worst = std::max(worst, GetRegionShotNum(r));
    return numCP_ > 0 ? worst : 0;
}

void Design::ResultStat() const {
    std::printf("\n");
    std::printf("============================  Result Statistics  ========================= \n");
    std::printf(" # of Characters on Stencil                          : %d\n", TotalCellsInMask());
    for (int r = 0; r < numCP_; ++r)
        std::printf(" # of Shot on region %d                               : %d\n", r, GetRegionShotNum(r));
    std::printf(" # of Shot for the whole CP/MCC System               : %d\n", SystemShotNum());
    std::printf("========================================================================== \n");
}

void Design::recordRemovedShots(const Cell& c) {
    removedShots_.resize(std::max(removedShots_.size(), c.m_times.size()), 0);
    for (size_t r = 0; r < c.m_times.size(); ++r)
        removedShots_[r] = saturatingAdd(removedShots_[r], static_cast<long long>(c.m_times[r]) * c.m_vsbShots);
}

int Design::ReadLabelNum(std::istream& in, const std::string& label) {
    std::string line;
    while (true) {
        if (!std::getline(in, line) || in.eof()) return -1;
        if (line.find(label) == std::string::npos) continue;
        // Tokens are separated by runs of space, colon and comma.
        std::vector<std::string> tokens;
        size_t pos = 0;
        while ((pos = line.find_first_not_of(" :,", pos)) != std::string::npos) {
            const size_t end = line.find_first_of(" :,", pos);
            tokens.push_back(line.substr(pos, end - pos));
            pos = end;
        }
        if (tokens.size() < 2) return -1;
        return labelInteger(tokens[1]);
    }
}

void Design::ReadTimes(const std::string& bench) {
    const std::string fileName = bench + ".times";
    std::ifstream in(fileName);
    if (!in) {
        std::printf("ERROR| can NOT open file: %s\n", fileName.c_str());
        std::exit(255);
    }
    const int n = ReadLabelNum(in, "NUM_CELLS");
    if (n != NUM_CELLS) {
        std::printf("ERROR| in times file, num_cells (%d) != NUM_CELLS(%d)\n", n, NUM_CELLS);
        std::exit(255);
    }
    numCP_ = readRequiredLabel(in, "NUM_CP");
    requireBackedCount(in, fileName, "NUM_CP", numCP_, static_cast<long long>(NUM_CELLS) * numCP_);
    std::vector<int> times;
    for (size_t i = 0; i < cells_.size(); ++i) {
        times.clear();
        for (int r = 0; r < numCP_; ++r) {
            int value = 0;
            readIntegers(in, fileName, &value, 1, static_cast<int>(i));
            times.push_back(value);
        }
        cells_[i]->SetTimes(times);
    }
    std::vector<long long> sums(numCP_, 0);
    for (const Cell* c : cells_)
        for (int r = 0; r < numCP_; ++r)
            sums[r] = saturatingAdd(sums[r], static_cast<long long>(c->m_times[r]) * c->m_vsbShots);
    regionShots_.resize(numCP_);
    std::transform(sums.begin(), sums.end(), regionShots_.begin(), clampToInt);
}
