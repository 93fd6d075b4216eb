#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SettingsFor.h"
#include "WorkDir.h"
#include "model/Benchmark.h"
#include "rows/RowPlan.h"
#include "rows/RowSteps.h"

// One character of a fixture benchmark, in the fields of a blocks record.
struct Char {
    int length;
    int lblank;
    int rblank;
    int cpShots;
    int vsbShots;
    std::vector<int> times;  // per region
    int width = 40;
};

// A character of a single region that occurs once, 1 shot on the stencil.
inline Char ch(int length, int lblank, int rblank, int vsbShots = 10) {
    return {length, lblank, rblank, 1, vsbShots, {1}};
}

// The blocks and times files of a row benchmark, as benchgen writes them.
// The regions are those of the first character (none without characters).
std::string blocksText(int rows, int capacity, const std::vector<Char>& chars);
std::string timesText(const std::vector<Char>& chars);

// Writes a fixture benchmark named `name` into a working directory.
void writeBench(const WorkDir& dir, const std::string& name, int rows, int capacity, const std::vector<Char>& chars);

// The same benchmark as the readers' values.
RowBenchmark rowBenchmark(int rows, int capacity, const std::vector<Char>& chars);

// A row design built in memory from a fixture benchmark, with a directory of
// its own for the files its steps write.
struct RowBench {
    RowBench(int rows, int capacity, const std::vector<Char>& chars);
    Design1D& operator*() const { return *design; }
    Design1D* operator->() const { return design.get(); }

    WorkDir dir;
    std::unique_ptr<Design1D> design;
};

// The ids of a row, left to right.
std::vector<int> rowIds(const Column& row);

// The rows are a legal placement: every row within its capacity under the
// real blanks with its free length booked right, positions laid out from the
// left end, each character in one row at most, exactly the characters in
// rows on the stencil, and each of them naming its row.
void expectLegalPlacement(const Design1D& design);

// Every row of a working plan within the capacity, its booked length the
// shortest order of its characters, every character in the row it names and
// taken from `order`; returns how many are on the stencil.
int expectLegalRows(const RowPlan& plan, const std::vector<int>& order);
