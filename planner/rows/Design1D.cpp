#include "rows/Design1D.h"

#include <algorithm>
#include <cstdio>

#include "model/BenchmarkReader.h"

Design1D::Design1D(const std::string& bench) : Design1D(readRowBenchmark(bench)) {}

Design1D::Design1D(const RowBenchmark& benchmark) {
    for (const RowBlock& b : benchmark.blocks)
        cells_.push_back(new Cell(Cell::readerForm, b.width, b.length, b.lblank, b.rblank, b.cpShots, b.vsbShots,
                                  static_cast<int>(cells_.size())));
    setRegionTimes(benchmark.times);
    numCells_ = static_cast<int>(cells_.size());
    numRows_ = benchmark.rows;
    capacity_ = benchmark.capacity;
    if (!cells_.empty()) {
        widthUnit_ = cells_.front()->width();
        lengthUnit_ = cells_.front()->length();
    }
    for (int r = 0; r < numRows_; ++r) columns_.push_back(new Column(widthUnit_, capacity_, r, hOverlaps_));
    rowCells_.assign(numRows_, {});
    warnTallCharacters();
    // A character shares its right blank with the left blank of the next one.
    hOverlaps_ = OverlapTable(OverlapTable::Diagonal::zero);
    hOverlaps_.resize(cells_.size());
    for (const Cell* c : cells_) hOverlaps_.setBlanks(c->id(), c->rblank(), c->lblank());
}

Design1D::~Design1D() {
    for (Column* c : columns_) delete c;
}

// Rows are as high as the first character; a taller one cannot stand in any
// row and is left off the stencil by every strategy.
void Design1D::warnTallCharacters() const {
    if (columns_.empty()) return;
    const long tall =
        std::count_if(cells_.begin(), cells_.end(), [this](const Cell* c) { return !columns_.front()->FitsHeight(c); });
    if (tall > 0)
        std::printf("WARNING| %ld characters are taller than the rows (%d) and stay off the stencil\n", tall,
                    columns_.front()->height());
}

int Design1D::getStencilHeight() { return columns_.empty() ? 0 : columns_.front()->height() * numRows_; }
