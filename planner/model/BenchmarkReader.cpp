#include "model/BenchmarkReader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <fstream>
#include <vector>

#include "common/Failure.h"
#include "model/DigitRule.h"

namespace {

constexpr int kRefused = 255;

[[noreturn]] void fail(const std::string& message) { throw common::Failure(message, kRefused); }

// The labelled number; a missing or negative one is refused.
int readRequiredLabel(std::istream& in, const std::string& label) {
    const int value = ReadLabelNum(in, label);
    if (value < 0) fail("ERROR| can NOT read " + label);
    return value;
}

// Length of the file and the bytes from the current position to its end;
// false when the stream cannot tell.
bool streamExtent(std::istream& in, long long& length, long long& left) {
    const std::streampos here = in.tellg();
    if (here < 0 || !in.seekg(0, std::ios::end)) return false;
    const std::streampos end = in.tellg();
    in.seekg(here);
    length = end;
    left = end - here;
    return end >= 0 && static_cast<bool>(in);
}

// Refuses a count that the file cannot back, before anything is sized by it:
// when the rest of the file has fewer characters than the `values` numbers
// it announces, or when the count exceeds the file's length (for counts that
// no record backs, such as rows). Shorter shortfalls are left to the record
// error.
void requireBackedCount(std::istream& in, const std::string& fileName, const std::string& label, long long count,
                        long long values) {
    long long length = 0;
    long long left = 0;
    if (!streamExtent(in, length, left)) return;
    if (count <= length && values <= left) return;
    fail("ERROR| " + label + " (" + std::to_string(count) + ") is more than file " + fileName + " can hold");
}

constexpr int kRecordNumbers = 6;

// Refuses a character count of more records than the rest of a blocks file
// can hold.
void requireBackedRecords(std::istream& in, const std::string& fileName, int cells) {
    requireBackedCount(in, fileName, "NUM_CELLS", cells, static_cast<long long>(cells) * kRecordNumbers);
}

[[noreturn]] void recordError(const std::string& fileName, int record) {
    fail("ERROR| can NOT read record " + std::to_string(record) + " of file: " + fileName);
}

// Reads `count` whitespace-separated integers; a short or non-numeric record
// is refused.
void readIntegers(std::istream& in, const std::string& fileName, int* values, int count, int record) {
    for (int k = 0; k < count; ++k)
        if (!(in >> values[k])) recordError(fileName, record);
}

// A character covers some room, each blank lies within the side it lies
// on, and shots are counts. Rows carry their blanks along the length.
bool isSound(const RowBlock& b) {
    return b.length >= 1 && b.width >= 1 && b.lblank >= 0 && b.rblank >= 0 && b.lblank <= b.length &&
           b.rblank <= b.length && b.cpShots >= 0 && b.vsbShots >= 0;
}

bool isSound(const Block2D& b) {
    return b.length >= 1 && b.width >= 1 && b.hblank >= 0 && b.vblank >= 0 && b.hblank <= b.length &&
           b.vblank <= b.width && b.cpShots >= 0 && b.vsbShots >= 0;
}

// The `cells` records after the header; a record that is short or not sound
// is refused with its number.
template <typename Block>
std::vector<Block> readBlocks(std::istream& in, const std::string& fileName, int cells) {
    std::vector<Block> blocks;
    for (int k = 0; k < cells; ++k) {
        std::array<int, kRecordNumbers> v{};
        readIntegers(in, fileName, v.data(), kRecordNumbers, k);
        blocks.push_back(Block{v[0], v[1], v[2], v[3], v[4], v[5]});
        if (!isSound(blocks.back())) recordError(fileName, k);
    }
    return blocks;
}

std::ifstream openFile(const std::string& fileName) {
    std::ifstream in(fileName);
    if (!in) fail("ERROR| can NOT open file: " + fileName);
    return in;
}

RegionTimes readTimesFile(const std::string& bench, int cells) {
    const std::string fileName = bench + ".times";
    std::ifstream in = openFile(fileName);
    return readTimes(in, fileName, cells);
}

}  // namespace

int ReadLabelNum(std::istream& in, const std::string& label) {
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

RowBenchmark readRowBlocks(std::istream& in, const std::string& fileName) {
    RowBenchmark benchmark;
    const int cells = readRequiredLabel(in, "NUM_CELLS");
    benchmark.rows = readRequiredLabel(in, "NUM_ROW");
    benchmark.capacity = readRequiredLabel(in, "NUM_CAPACITY");
    requireBackedRecords(in, fileName, cells);
    requireBackedCount(in, fileName, "NUM_ROW", benchmark.rows, 0);
    benchmark.blocks = readBlocks<RowBlock>(in, fileName, cells);
    return benchmark;
}

Benchmark2D read2DBlocks(std::istream& in, const std::string& fileName) {
    Benchmark2D benchmark;
    const int cells = readRequiredLabel(in, "NUM_CELLS");
    benchmark.side = readRequiredLabel(in, "NUM_CAPACITY");
    requireBackedRecords(in, fileName, cells);
    benchmark.blocks = readBlocks<Block2D>(in, fileName, cells);
    return benchmark;
}

RegionTimes readTimes(std::istream& in, const std::string& fileName, int cells) {
    const int n = ReadLabelNum(in, "NUM_CELLS");
    if (n != cells)
        fail("ERROR| in times file, num_cells (" + std::to_string(n) + ") != NUM_CELLS(" + std::to_string(cells) + ")");
    RegionTimes times;
    times.regions = readRequiredLabel(in, "NUM_CP");
    // Without a region there are no shots to lower: nothing to plan.
    if (times.regions == 0) fail("ERROR| NUM_CP is 0 in file " + fileName + ": the benchmark has no region");
    requireBackedCount(in, fileName, "NUM_CP", times.regions, static_cast<long long>(cells) * times.regions);
    times.counts.assign(cells, std::vector<int>(times.regions, 0));
    for (int i = 0; i < cells; ++i) {
        std::vector<int>& counts = times.counts[i];
        readIntegers(in, fileName, counts.data(), times.regions, i);
        if (std::any_of(counts.begin(), counts.end(), [](int n) { return n < 0; })) recordError(fileName, i);
    }
    return times;
}

namespace {

// Refuses a blocks file read in the other form: its lines would mean
// something else.
void requireForm(const std::string& fileName, BenchmarkForm form) {
    std::ifstream in(fileName);
    const BenchmarkForm declared = blocksForm(in);
    if (declared == BenchmarkForm::rows && form == BenchmarkForm::twoD)
        fail("ERROR| " + fileName + " is a rows (1D) benchmark: plan it with -type 1");
    if (declared == BenchmarkForm::twoD && form == BenchmarkForm::rows)
        fail("ERROR| " + fileName + " is a 2D benchmark: plan it with -type 2");
}

// The rows' y runs up to NUM_ROW times the row height (the first character's
// width), which must stay a 32-bit coordinate.
void requireRowCoordinates(const RowBenchmark& benchmark, const std::string& fileName) {
    if (benchmark.blocks.empty()) return;
    const long long height = static_cast<long long>(benchmark.rows) * benchmark.blocks.front().width;
    if (height <= INT_MAX) return;
    fail("ERROR| NUM_ROW (" + std::to_string(benchmark.rows) + ") rows of height " +
         std::to_string(benchmark.blocks.front().width) + " in file " + fileName + " exceed 32-bit coordinates");
}

}  // namespace

BenchmarkForm blocksForm(std::istream& in) {
    std::string line;
    bool cells = false;
    bool rows = false;
    while (std::getline(in, line)) {
        if (!cells) {
            cells = line.find("NUM_CELLS") != std::string::npos;
        } else if (line.find("NUM_CAPACITY") != std::string::npos) {
            return rows ? BenchmarkForm::rows : BenchmarkForm::twoD;
        } else {
            rows = rows || line.find("NUM_ROW") != std::string::npos;
        }
    }
    return BenchmarkForm::unknown;
}

BenchmarkForm benchmarkForm(const std::string& bench) {
    std::ifstream in(bench + ".blocks");
    return blocksForm(in);
}

RowBenchmark readRowBenchmark(const std::string& bench) {
    const std::string fileName = bench + ".blocks";
    std::ifstream in = openFile(fileName);
    RowBenchmark benchmark = readRowBlocks(in, fileName);
    requireForm(fileName, BenchmarkForm::rows);
    requireRowCoordinates(benchmark, fileName);
    benchmark.times = readTimesFile(bench, static_cast<int>(benchmark.blocks.size()));
    return benchmark;
}

Benchmark2D read2DBenchmark(const std::string& bench) {
    const std::string fileName = bench + ".blocks";
    std::ifstream in(fileName);
    if (!in) fail("ERROR: " + fileName + " could not be opened successfully");
    Benchmark2D benchmark = read2DBlocks(in, fileName);
    requireForm(fileName, BenchmarkForm::twoD);
    benchmark.times = readTimesFile(bench, static_cast<int>(benchmark.blocks.size()));
    return benchmark;
}
