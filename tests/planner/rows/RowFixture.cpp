/*
 * Builds fixture benchmarks from lists of Char in two forms: benchgen's blocks and times texts,
 * written to a working directory for the file readers, and an in-memory RowBenchmark from which
 * RowBench constructs its Design1D. Both forms take the region count from the first character. It
 * also checks placed designs and working row plans for legality, recomputing positions and row
 * lengths independently of the code under test.
 */
#include "RowFixture.h"

#include <gtest/gtest.h>

#include <set>

#include "benchgen/Writer.h"
#include "bound/RowSequencing.h"

namespace {

// An empty list gives zero regions. Otherwise every character is read with as many regions as the
// first one has.
int regionCount(const std::vector<Char>& chars) {
    return chars.empty() ? 0 : static_cast<int>(chars.front().times.size());
}

benchgen::Options rowOptions(int rows, int capacity, const std::vector<Char>& chars) {
    benchgen::Options options;
    options.model = benchgen::Model::Rows;
    options.cells = static_cast<int>(chars.size());
    options.regions = regionCount(chars);
    options.rows = rows;
    options.capacity = capacity;
    return options;
}

// Candidate records list width before length, while rowBenchmark's block records list length
// first.
benchgen::Benchmark generated(const std::vector<Char>& chars) {
    benchgen::Benchmark benchmark;
    for (const Char& c : chars) {
        benchmark.candidates.push_back({c.width, c.length, c.lblank, c.rblank, c.cpShots, c.vsbShots});
        benchmark.times.push_back(c.times);
    }
    return benchmark;
}

}  // namespace

std::string blocksText(int rows, int capacity, const std::vector<Char>& chars) {
    return benchgen::blocksText(rowOptions(rows, capacity, chars), generated(chars));
}

std::string timesText(const std::vector<Char>& chars) {
    // The times text is built with zero rows and zero capacity.
    return benchgen::timesText(rowOptions(0, 0, chars), generated(chars));
}

void writeBench(const WorkDir& dir, const std::string& name, int rows, int capacity, const std::vector<Char>& chars) {
    dir.write(name + ".blocks", blocksText(rows, capacity, chars));
    dir.write(name + ".times", timesText(chars));
}

RowBenchmark rowBenchmark(int rows, int capacity, const std::vector<Char>& chars) {
    RowBenchmark benchmark;
    benchmark.rows = rows;
    benchmark.capacity = capacity;
    benchmark.times.regions = regionCount(chars);
    for (const Char& c : chars) {
        benchmark.blocks.push_back({c.length, c.width, c.lblank, c.rblank, c.cpShots, c.vsbShots});
        benchmark.times.counts.push_back(c.times);
    }
    return benchmark;
}

// The design is built from values in memory, so no benchmark file is read.
RowBench::RowBench(int rows, int capacity, const std::vector<Char>& chars)
    : design(std::make_unique<Design1D>(rowBenchmark(rows, capacity, chars))) {}

std::vector<int> rowIds(const Column& row) {
    std::vector<int> ids;
    for (const Cell* c : row.cells()) ids.push_back(c->id());
    return ids;
}

// Recomputes each row from its left end: a character must sit at the running length minus its
// overlap with its left neighbour. Example: lengths 30 then 20 with overlap 5 put the second at 25
// and leave 45 used. The placed set catches a character in two rows. The final loop requires the
// stencil flag to be set exactly for the characters found in rows.
void expectLegalPlacement(const Design1D& design) {
    std::set<int> placed;
    for (const Column& row : design.rows()) {
        long long used = 0;
        const Cell* previous = nullptr;
        for (const Cell* c : row.cells()) {
            const int overlap = previous ? design.hOverlaps()[previous->id()][c->id()] : 0;
            EXPECT_EQ(c->x(), used - overlap) << "position of character " << c->id();
            used += c->length() - overlap;
            EXPECT_TRUE(c->onStencil()) << "character " << c->id() << " in row " << row.id();
            EXPECT_EQ(c->row(), row.id()) << "character " << c->id();
            EXPECT_TRUE(placed.insert(c->id()).second) << "character " << c->id() << " placed twice";
            previous = c;
        }
        EXPECT_LE(used, row.capacity()) << "row " << row.id();
        EXPECT_EQ(row.freeLength(), row.capacity() - used) << "row " << row.id();
    }
    for (const Cell* c : design.cells())
        EXPECT_EQ(c->onStencil(), placed.count(c->id()) == 1) << "stencil flag of character " << c->id();
}

// Each member must name its row and come from order. Its booked length must equal the shortest
// order of its pieces and stay within the capacity. The return value counts all members.
int expectLegalRows(const RowPlan& plan, const std::vector<int>& order) {
    const std::set<int> offered(order.begin(), order.end());
    int placed = 0;
    for (int row = 0; row < plan.rows(); ++row) {
        std::vector<RowPiece> pieces;
        for (int i : plan.members(row)) {
            EXPECT_EQ(plan.rowOf(i), row);
            EXPECT_EQ(offered.count(i), 1u) << "character " << i;
            pieces.push_back(plan.piece(i));
        }
        EXPECT_EQ(plan.rowLength(row), shortestRowOrder(pieces).length) << "row " << row;
        EXPECT_LE(plan.rowLength(row), plan.capacity()) << "row " << row;
        placed += static_cast<int>(pieces.size());
    }
    return placed;
}
