/*
 * Builds the row-based design from a benchmark. It adds one cell per block in reader order, each
 * with an id equal to its index, then sets the region times, candidate count and capacity, and
 * takes the character size from the first cell. It then creates one stencil row per benchmark row.
 * The rows exist before the warning runs, because fitsRows and the row height read them. The
 * horizontal overlap table is replaced last with one that holds each cell's blanks.
 */
#include "rows/Design1D.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "model/BenchmarkReader.h"

Design1D::Design1D(const std::string& bench) : Design1D(readRowBenchmark(bench)) {}

Design1D::Design1D(const RowBenchmark& benchmark) {
    for (const RowBlock& b : benchmark.blocks)
        addCell(new Cell(Cell::readerForm, b.width, b.length, b.lblank, b.rblank, b.cpShots, b.vsbShots,
                         static_cast<int>(cells().size())));
    setRegionTimes(benchmark.times);
    setCandidateCount(static_cast<int>(cells().size()));
    setCapacity(benchmark.capacity);
    if (!cells().empty()) setCharacterSize(cells().front()->width(), cells().front()->length());
    // Row r gets id r; every row shares the same character width and capacity.
    for (int r = 0; r < benchmark.rows; ++r) rows_.emplace_back(characterWidth(), capacity(), r, hOverlaps());
    warnTallCharacters();
    // A character shares its right blank with the left blank of the next one.
    OverlapTable rowOverlaps(OverlapTable::Diagonal::zero);
    rowOverlaps.resize(cells().size());
    for (const Cell* c : cells()) rowOverlaps.setBlanks(c->id(), c->rblank(), c->lblank());
    setHOverlaps(std::move(rowOverlaps));
}

void Design1D::warnTallCharacters() const {
    if (rows_.empty()) return;
    const long tall = std::count_if(cells().begin(), cells().end(), [this](const Cell* c) { return !fitsRows(c); });
    if (tall > 0)
        std::printf("WARNING| %ld characters are taller than the rows (%d) and stay off the stencil\n", tall,
                    rows_.front().height());
}

// Rows all take the first row's height, as fitsRows also assumes, so the stencil is that height
// times the row count, and 0 with no rows.
int Design1D::getStencilHeight() { return rows_.empty() ? 0 : rows_.front().height() * rowCount(); }
