#pragma once

#include <iosfwd>
#include <string>

#include "model/Benchmark.h"

// The benchmark readers. A file that cannot be read throws common::Failure
// carrying the line torvel prints and its exit status, 255.

// The blocks file "<bench>.blocks", then the times file "<bench>.times".
RowBenchmark readRowBenchmark(const std::string& bench);
Benchmark2D read2DBenchmark(const std::string& bench);

// The same from open streams; `fileName` names the file in the messages.
// The blocks readers leave the times empty.
RowBenchmark readRowBlocks(std::istream& in, const std::string& fileName);
Benchmark2D read2DBlocks(std::istream& in, const std::string& fileName);
RegionTimes readTimes(std::istream& in, const std::string& fileName, int cells);

// The form a blocks file is written in: rows when a NUM_ROW line stands
// between its NUM_CELLS and NUM_CAPACITY lines, 2D when none does; unknown
// without those two lines. The readers refuse a file of the other form.
enum class BenchmarkForm { unknown, rows, twoD };
BenchmarkForm blocksForm(std::istream& in);
BenchmarkForm benchmarkForm(const std::string& bench);  // of "<bench>.blocks"

// The number of the next line holding `label` (its second token, by the
// digit rule), or -1 at the end of the stream. The lines read are consumed,
// so labels must be asked for in the order of the file.
int ReadLabelNum(std::istream& in, const std::string& label);
