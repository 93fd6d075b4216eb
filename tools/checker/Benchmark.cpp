#include "Benchmark.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>

#include "TextFields.h"

namespace {

// Reads lines until one contains `label`; its number is the second field
// when split at " :,", read as leading digits (none gives 0). False at end
// of file or when the line has no second field.
bool readLabelNum(std::istream& in, const std::string& label, int& value) {
    std::string line;
    while (std::getline(in, line)) {
        if (line.find(label) == std::string::npos) continue;
        const std::vector<std::string> fields = splitFields(line, " :,");
        if (fields.size() < 2) return false;
        const long v = std::strtol(fields[1].c_str(), nullptr, 10);
        value = static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
        return true;
    }
    return false;
}

bool readCount(std::istream& in, const std::string& label, const std::string& file, int& value,
               std::string& error) {
    if (readLabelNum(in, label, value) && value >= 0) return true;
    error = file + ": no valid " + label + " line";
    return false;
}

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

bool readBlocks(const std::string& file, int type, Benchmark& bench, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot open " + file;
        return false;
    }
    int count = 0;
    if (!readCount(in, "NUM_CELLS", file, count, error)) return false;
    if (type == 1 && !readCount(in, "NUM_ROW", file, bench.rows, error)) return false;
    if (!readCount(in, "NUM_CAPACITY", file, bench.capacity, error)) return false;
    // Characters are added as their records are read, so a count the file
    // cannot back allocates nothing.
    bench.cells.clear();
    for (int id = 0; id < count; ++id) {
        std::vector<int> f;
        if (!readNumbers(in, 6, f)) {
            error = file + ": record of character " + std::to_string(id) + " is missing or not numeric";
            return false;
        }
        BenchCell& c = bench.cells.emplace_back();
        if (type == 1) {
            // length, width, left blank, right blank, CP shots, VSB shots
            c = BenchCell{f[0], f[1], f[2], f[3], f[4], f[5], {}};
        } else {
            // width, length, horizontal blank, vertical blank, VSB shots, CP shots
            c = BenchCell{f[1], f[0], f[2], f[3], f[5], f[4], {}};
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
        if (!readNumbers(in, bench.regions, bench.cells[id].times)) {
            error = file + ": repetitions of character " + std::to_string(id) + " are missing or not numeric";
            return false;
        }
    }
    return true;
}

}  // namespace

bool readBenchmark(const std::string& prefix, int type, Benchmark& bench, std::string& error) {
    bench = Benchmark();
    bench.type = type;
    return readBlocks(prefix + ".blocks", type, bench, error) && readTimes(prefix + ".times", bench, error);
}
