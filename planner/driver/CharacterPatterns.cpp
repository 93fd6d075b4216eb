/*
 * Parses a benchmark's pattern file into a PatternLibrary: five header lines in a fixed order,
 * then one record per character, whose ids must run 0, 1, 2, ... and whose count must equal the
 * candidate count. Every line is read through nextLine, so blank lines and lines starting with '#'
 * may appear anywhere. Any malformed field throws common::Failure with exit code 255, so a caller
 * gets either a complete library or none at all.
 */
#include "driver/CharacterPatterns.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/Failure.h"

namespace {

constexpr int kRefused = 255;
// A GDSII boundary holds at most 8191 points, the first one repeated last.
constexpr long long kLargestPolygon = 8190;

[[noreturn]] void fail(const std::string& message) { throw common::Failure(message, kRefused); }

// The next line that is neither empty nor a comment.
bool nextLine(std::istream& in, std::string& line) {
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') return true;
    return false;
}

// The value of the header line "<label> <value>"; refused when missing.
template <typename Value>
Value headerValue(std::istream& in, const std::string& label) {
    std::string line;
    std::string word;
    Value value{};
    if (!nextLine(in, line)) fail("ERROR| can NOT read " + label);
    std::istringstream fields(line);
    // The label must be the first word of the line, and anything after the value is ignored.
    if (!(fields >> word >> value) || word != label) fail("ERROR| can NOT read " + label);
    return value;
}

CharacterPattern readCharacter(std::istream& in, const std::string& fileName, int id) {
    const auto bad = [&]() { fail("ERROR| can NOT read record " + std::to_string(id) + " of file: " + fileName); };
    std::string line;
    if (!nextLine(in, line)) bad();
    std::istringstream fields(line);
    std::string word;
    int readId = -1;
    CharacterPattern pattern;
    std::array<long long, 7> numbers{};  // width, height, pattern box (4), shots
    long long polygons = 0;
    // Ids must follow file order from 0, so a missing, repeated or shuffled record is refused
    // here.
    if (!(fields >> word >> readId >> pattern.cell) || word != "character" || readId != id) bad();
    // These seven numbers must be present but are not kept.
    for (long long& n : numbers)
        if (!(fields >> n)) bad();
    if (!(fields >> polygons) || polygons < 0) bad();
    for (long long p = 0; p < polygons; ++p) {
        if (!nextLine(in, line)) bad();
        std::istringstream points(line);
        long long count = 0;
        // A polygon line holds its point count, then that many x y pairs; the closing point is not
        // stored, because the stream writer appends it.
        if (!(points >> count) || count < 3 || count > kLargestPolygon) bad();
        PatternPolygon polygon(static_cast<std::size_t>(count));
        for (auto& [x, y] : polygon)
            if (!(points >> x >> y)) bad();
        pattern.polygons.push_back(std::move(polygon));
    }
    return pattern;
}

}  // namespace

std::optional<PatternLibrary> readPatternLibrary(const std::string& bench, int candidates) {
    const std::string fileName = bench + ".chars";
    // Only a missing file gives no library; a file that exists but cannot be opened throws.
    if (!std::filesystem::exists(fileName)) return std::nullopt;
    std::ifstream in(fileName);
    if (!in) fail("ERROR| can NOT open file: " + fileName);
    PatternLibrary library;
    // Source and layer are read to keep the header's order, but their values are dropped.
    headerValue<std::string>(in, "source");
    headerValue<std::string>(in, "layer");
    library.dbuMicrons = headerValue<double>(in, "dbu");
    library.unit = headerValue<long long>(in, "unit");
    const int count = headerValue<int>(in, "characters");
    // Written as !(x > 0), so a NaN dbu is refused too.
    if (!(library.dbuMicrons > 0) || !std::isfinite(library.dbuMicrons)) fail("ERROR| can NOT read dbu");
    if (library.unit < 1) fail("ERROR| can NOT read unit");
    if (count != candidates)
        fail("ERROR| in chars file, characters (" + std::to_string(count) + ") != NUM_CELLS(" +
             std::to_string(candidates) + ")");
    for (int id = 0; id < count; ++id) library.characters.push_back(readCharacter(in, fileName, id));
    return library;
}
