/*
 * Parses generated benchmark texts strictly. splitLines, parseNumbers and headerValue check lines,
 * number lists and "LABEL : n" headers, and readFile chains them: it reads the headers in order,
 * takes the first header as the record count and checks each record's width. readBlocks and
 * readTimes only choose the labels and the width. Each reader returns an empty string or the first
 * fault, and appends to the given vectors without clearing them.
 */
#include "BenchFiles.h"

#include <cctype>

namespace benchfiles {
namespace {

// Splits at line breaks; false when the text does not end with one.
bool splitLines(const std::string& text, std::vector<std::string>& lines) {
    // An empty text fails too, so a sound file has at least one line.
    if (text.empty() || text.back() != '\n') return false;
    std::string::size_type start = 0;
    // Empty lines are kept: "a\n\nb\n" gives "a", "", "b", and the final break ends the loop
    // without adding an empty tail.
    for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

// Non-negative decimal integers separated by single spaces; false otherwise.
bool parseNumbers(const std::string& line, std::vector<long long>& numbers) {
    std::string::size_type i = 0;
    while (i < line.size()) {
        // Each number must start here, which rejects signs, leading spaces and a second space in a
        // row.
        if (!std::isdigit(static_cast<unsigned char>(line[i]))) return false;
        long long value = 0;
        for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i)
            value = value * 10 + (line[i] - '0');
        numbers.push_back(value);
        // After a number, only a single space followed by more text may come: "12 3" passes, "12 "
        // fails here and "12  3" fails at the next digit check.
        if (i < line.size() && (line[i] != ' ' || ++i == line.size())) return false;
    }
    return !numbers.empty();
}

// "LABEL : n" exactly; -1 otherwise.
int headerValue(const std::string& line, const std::string& label) {
    const std::string prefix = label + " : ";
    std::vector<long long> numbers;
    // A line shorter than the prefix fails the compare; "0" is accepted, so -1 is the only failure
    // value.
    if (line.compare(0, prefix.size(), prefix) != 0 || !parseNumbers(line.substr(prefix.size()), numbers) ||
        numbers.size() != 1)
        return -1;
    return static_cast<int>(numbers[0]);
}

// Reads the labelled header lines in order, then `count` records of `width` numbers.
std::string readFile(const std::string& text, const std::vector<std::string>& labels, std::vector<int*> values,
                     int width, std::vector<std::vector<long long>>& records) {
    std::vector<std::string> lines;
    if (!splitLines(text, lines)) return "the file does not end with a line break";
    if (lines.size() < labels.size()) return "the file has fewer lines than headers";
    for (std::size_t h = 0; h < labels.size(); ++h) {
        *values[h] = headerValue(lines[h], labels[h]);
        if (*values[h] < 0) return "line " + std::to_string(h + 1) + " is not \"" + labels[h] + " : n\"";
    }
    // The first header gives the record count, so the line count must match exactly; a stray empty
    // line at the end fails here.
    const std::size_t count = static_cast<std::size_t>(*values[0]);
    if (lines.size() != labels.size() + count)
        return std::to_string(lines.size() - labels.size()) + " records for " + std::to_string(count) + " candidates";
    for (std::size_t i = labels.size(); i < lines.size(); ++i) {
        std::vector<long long> numbers;
        if (!parseNumbers(lines[i], numbers) || numbers.size() != static_cast<std::size_t>(width))
            return "line " + std::to_string(i + 1) + " is not " + std::to_string(width) + " numbers: '" + lines[i] +
                   "'";
        records.push_back(numbers);
    }
    return {};
}

}  // namespace

std::string readBlocks(const std::string& text, bool rowModel, Blocks& blocks) {
    if (rowModel)
        return readFile(text, {"NUM_CELLS", "NUM_ROW", "NUM_CAPACITY"}, {&blocks.cells, &blocks.rows, &blocks.capacity},
                        6, blocks.records);
    return readFile(text, {"NUM_CELLS", "NUM_CAPACITY"}, {&blocks.cells, &blocks.capacity}, 6, blocks.records);
}

std::string readTimes(const std::string& text, Times& times) {
    std::vector<std::string> lines;
    int regions = -1;
    // The record width is known only after the second header line.
    if (splitLines(text, lines) && lines.size() >= 2) regions = headerValue(lines[1], "NUM_CP");
    // Zero regions is refused as well, since records of zero numbers could never pass
    // parseNumbers.
    if (regions < 1) return "no sound \"NUM_CP : n\" line";
    return readFile(text, {"NUM_CELLS", "NUM_CP"}, {&times.cells, &times.regions}, regions, times.counts);
}

double stencilShare(const Blocks& blocks, bool rowModel) {
    long long total = 0;
    // Row-model records add their first column, the length; 2D records add the product of the
    // first two columns, width times length.
    for (const auto& r : blocks.records) total += rowModel ? r[0] : r[0] * r[1];
    const long long room = rowModel ? static_cast<long long>(blocks.rows) * blocks.capacity
                                    : static_cast<long long>(blocks.capacity) * blocks.capacity;
    // For example, 3 rows of capacity 500 over lengths summing to 3000 give 0.5.
    return static_cast<double>(room) / static_cast<double>(total);
}

}  // namespace benchfiles
