#include "Design1D.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "../model/BenchmarkReader.h"
#include "../model/Globals.h"

Design1D::Design1D(const std::string& bench) {
    ReadBlocks(bench);
    ReadTimes(bench);
    numRows_ = NUM_ROW;
    numCells_ = NUM_CELLS;
    for (int r = 0; r < NUM_ROW; ++r) columns_.push_back(new Column(WIDTHUNIT, NUM_CAPACITY, r, this));
    rowCells_.assign(NUM_ROW, {});
    warnTallCharacters();
    // A character shares its right blank with the left blank of the next one.
    hOverlaps_ = OverlapTable(OverlapTable::Diagonal::zero);
    hOverlaps_.resize(cells_.size());
    for (const Cell* c : cells_) hOverlaps_.setBlanks(c->m_id, c->m_rblank, c->m_lblank);
    preSelectRatio_ = 0.2;
}

Design1D::~Design1D() {
    for (Column* c : columns_) delete c;
}

// Rows are as high as the first character; a taller one cannot stand in any
// row and is left off the stencil by every strategy.
void Design1D::warnTallCharacters() const {
    if (columns_.empty()) return;
    const long tall = std::count_if(cells_.begin(), cells_.end(),
                                    [this](const Cell* c) { return !columns_.front()->FitsHeight(c); });
    if (tall > 0)
        std::printf("WARNING| %ld characters are taller than the rows (%d) and stay off the stencil\n", tall,
                    columns_.front()->m_columnwidth);
}

int Design1D::getStencilHeight() {
    return columns_.empty() ? 0 : columns_.front()->m_columnwidth * NUM_ROW;
}

void Design1D::ReadBlocks(const std::string& bench) {
    const std::string fileName = bench + ".blocks";
    std::ifstream in(fileName);
    if (!in) {
        std::printf("ERROR| can NOT open file: %s\n", fileName.c_str());
        std::exit(255);
    }
    NUM_CELLS = readRequiredLabel(in, "NUM_CELLS");
    NUM_ROW = readRequiredLabel(in, "NUM_ROW");
    NUM_CAPACITY = readRequiredLabel(in, "NUM_CAPACITY");
    requireBackedRecords(in, fileName, NUM_CELLS);
    requireBackedCount(in, fileName, "NUM_ROW", NUM_ROW, 0);
    for (int k = 0; k < NUM_CELLS; ++k) {
        const auto v = readBlockRecord(in, fileName, k);
        // Record: length, width, left blank, right blank, shots on stencil, shots without.
        cells_.push_back(new Cell(Cell::readerForm, v[1], v[0], v[2], v[3], v[4], v[5], k));
        requireSoundCell(*cells_.back(), kSmallestRowSize, fileName, k);
    }
    if (!cells_.empty()) {
        WIDTHUNIT = cells_.front()->m_width;
        LENGTHUNIT = cells_.front()->m_length;
    }
}
