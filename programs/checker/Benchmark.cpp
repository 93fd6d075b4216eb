#include "checker/Benchmark.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>

#include "TextFields.h"

namespace {

// The number of a labelled line: its second field when split at " :,",
// read as leading digits (none gives 0). False when there is no second field.
bool labelNumber(const std::string& line, int& value) {
    const std::vector<std::string> fields = splitFields(line, " :,");
    if (fields.size() < 2) return false;
    const long v = std::strtol(fields[1].c_str(), nullptr, 10);
    value = static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
    return true;
}

// Reads lines until one contains `label` and takes its number; false at end
// of file or when that line has no number.
bool readLabelNum(std::istream& in, const std::string& label, int& value) {
    std::string line;
    while (std::getline(in, line))
        if (line.find(label) != std::string::npos) return labelNumber(line, value);
    return false;
}

bool readCount(std::istream& in, const std::string& label, const std::string& file, int& value, std::string& error) {
    if (readLabelNum(in, label, value) && value >= 0) return true;
    error = file + ": no valid " + label + " line";
    return false;
}

// The lines up to NUM_CAPACITY. A NUM_ROW line among them marks the row
// layout; without one the benchmark is two-dimensional.
bool readLayout(std::istream& in, const std::string& file, Benchmark& bench, std::string& error) {
    bench.type = 2;
    std::string line;
    while (std::getline(in, line)) {
        if (bench.type == 2 && line.find("NUM_ROW") != std::string::npos) {
            bench.type = 1;
            if (labelNumber(line, bench.rows) && bench.rows >= 0) continue;
            error = file + ": no valid NUM_ROW line";
            return false;
        }
        if (line.find("NUM_CAPACITY") == std::string::npos) continue;
        if (labelNumber(line, bench.capacity) && bench.capacity >= 0) return true;
        break;
    }
    error = file + ": no valid NUM_CAPACITY line";
    return false;
}

// A character needs a positive size, and no blank may be larger than the
// side it lies on: the row form's blanks lie on its length, the 2D form's
// horizontal blank on its length and its vertical blank on its width.
bool soundRecord(const BenchCell& c, int type) {
    if (c.length <= 0 || c.width <= 0 || c.blank1 > c.length) return false;
    return c.blank2 <= (type == 1 ? c.length : c.width);
}

// Blanks and shots are never negative.
bool countsRecord(const BenchCell& c) { return c.blank1 >= 0 && c.blank2 >= 0 && c.cpShots >= 0 && c.vsbShots >= 0; }

// Values are added as they are read, so a count the file cannot back
// allocates nothing.
bool readNumbers(std::istream& in, int count, std::vector<int>& values) {
    values.clear();
    for (int k = 0, v = 0; k < count; ++k) {
        if (!(in >> v)) return false;
        values.push_back(v);
    }
    return true;
}

bool readBlocks(const std::string& file, Benchmark& bench, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot open " + file;
        return false;
    }
    int count = 0;
    if (!readCount(in, "NUM_CELLS", file, count, error) || !readLayout(in, file, bench, error)) return false;
    // Characters are added as their records are read, so a count the file
    // cannot back allocates nothing.
    bench.cells.clear();
    for (int id = 0; id < count; ++id) {
        std::vector<int> f;
        const std::string record = file + ": record of character " + std::to_string(id);
        if (!readNumbers(in, 6, f)) {
            error = record + " is missing or not numeric";
            return false;
        }
        BenchCell& c = bench.cells.emplace_back();
        if (bench.type == 1) {
            // length, width, left blank, right blank, CP shots, VSB shots
            c = BenchCell{f[0], f[1], f[2], f[3], f[4], f[5], {}};
        } else {
            // width, length, horizontal blank, vertical blank, VSB shots, CP shots
            c = BenchCell{f[1], f[0], f[2], f[3], f[5], f[4], {}};
        }
        if (!soundRecord(c, bench.type)) {
            error = record + " has a size that is not positive or a blank larger than its side";
            return false;
        }
        if (!countsRecord(c)) {
            error = record + " has a negative blank or shot count";
            return false;
        }
    }
    return true;
}

bool readTimes(const std::string& file, Benchmark& bench, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot open " + file;
        return false;
    }
    int count = 0;
    if (!readCount(in, "NUM_CELLS", file, count, error)) return false;
    if (count != static_cast<int>(bench.cells.size())) {
        error = file + ": NUM_CELLS " + std::to_string(count) + " differs from the blocks file's " +
                std::to_string(bench.cells.size());
        return false;
    }
    if (!readCount(in, "NUM_CP", file, bench.regions, error)) return false;
    for (size_t id = 0; id < bench.cells.size(); ++id) {
        const std::vector<int>& times = bench.cells[id].times;
        if (!readNumbers(in, bench.regions, bench.cells[id].times)) {
            error = file + ": repetitions of character " + std::to_string(id) + " are missing or not numeric";
            return false;
        }
        if (std::any_of(times.begin(), times.end(), [](int n) { return n < 0; })) {
            error = file + ": repetitions of character " + std::to_string(id) + " are negative";
            return false;
        }
    }
    return true;
}

}  // namespace

bool readBenchmark(const std::string& prefix, Benchmark& bench, std::string& error) {
    bench = Benchmark();
    return readBlocks(prefix + ".blocks", bench, error) && readTimes(prefix + ".times", bench, error);
}
