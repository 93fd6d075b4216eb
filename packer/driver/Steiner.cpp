/*
 * Reads the two FLUTE table files in step, degree 4 to 9. Both files must open each degree with
 * the line d=<degree>. After that, POWV9.dat gives d! groups. A group is either a base-62 solution
 * count followed by that many solution lines, or a 0 that names an earlier group whose table it
 * shares. Each solution also takes one fixed-size record from PORT9.dat. TableReader tracks the
 * current degree and group so that every error message says where reading stopped.
 * loadSteinerTables turns any fault into a status-1 failure and loads the tables at most once per
 * process.
 */
#include "Steiner.h"

#include <fstream>
#include <optional>

#include "RunInfo.h"
#include "common/Failure.h"
#include "common/Integer.h"

namespace {

// Registered at priority 0, so entries with a higher priority print before this notice.
const RunInfoEntry fluteNotice(0,
                               "-=##=oooooo===<\n"
                               "FLUTE: rectilinear Steiner trees by Chris Chu, Iowa State University\n"
                               "see http://home.eng.iastate.edu/~cnchu/flute.html\n"
                               "\n"
                               "FLUTE is freely available for academic use.\n"
                               "Binary and source code distributions of Tamblo authorized\n"
                               "for industrial use (not containing FLUTE) are\n"
                               "available unconditionally upon request from the\n"
                               "Tamblo maintainers.\n"
                               "\n");

const char* const kPowvName = "POWV9.dat";
const char* const kPortName = "PORT9.dat";
// Longest solution line of POWV9.dat, its newline not counted.
constexpr std::size_t kMaxSolutionLine = 30;
// Longest line of a degree header or a group reference.
constexpr std::size_t kMaxShortLine = 16;

// The number of solutions written as one base-62 digit; -1 for no digit.
int base62(int c) {
    // '0'-'9' give 0-9, 'A'-'Z' give 10-35 and 'a'-'z' give 36-61, so 'B' reads as 11 solutions;
    // EOF and any other character give -1.
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 36;
    return -1;
}

// Groups per degree: 4! = 24 for degree 4, up to 9! = 362880 for degree 9.
std::size_t factorial(int n) { return n <= 1 ? 1 : static_cast<std::size_t>(n) * factorial(n - 1); }

// Reads a line of at most maxLength characters; false when the input ends
// before its newline or the line is longer.
bool readLine(std::istream& in, std::string& line, std::size_t maxLength) {
    line.clear();
    // The length is checked before a character is stored, so a line of exactly maxLength
    // characters passes once its newline follows. The newline is consumed, not stored. A last line
    // without a newline fails.
    for (int c = in.get(); c != '\n'; c = in.get()) {
        if (c == EOF || line.size() == maxLength) return false;
        line.push_back(static_cast<char>(c));
    }
    return true;
}

bool readBytes(std::istream& in, std::string& bytes, std::size_t count) {
    bytes.resize(count);
    // gcount says how many bytes arrived, so a file that ends inside a record fails here.
    in.read(&bytes[0], static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(in.gcount()) == count;
}

// Reads both files degree by degree, and group by group in step.
class TableReader {
public:
    TableReader(std::istream& powv, std::istream& port) : powv_(powv), port_(port) {}

    bool read(SteinerTables& tables) {
        tables.degrees.clear();
        for (degree_ = SteinerTables::kMinDegree; degree_ <= SteinerTables::kMaxDegree; ++degree_) {
            tables.degrees.emplace_back();
            group_ = 0;
            // Both files must agree on the degree before any of its groups is read. group_ is
            // reset first, so a header failure reports group 0.
            if (!readDegreeLine(powv_, kPowvName) || !readDegreeLine(port_, kPortName)) return false;
            const std::size_t groups = factorial(degree_);
            for (group_ = 0; group_ < groups; ++group_)
                if (!readGroup(tables.degrees.back())) return false;
        }
        return true;
    }

    const std::string& error() const { return error_; }

private:
    // Returns false so callers can return fail(...) directly. The message ends with the position,
    // such as "(degree 5, group 17)".
    bool fail(const char* file, const char* reason) {
        error_ = std::string("Error in reading ") + file + ": " + reason + " (degree " + std::to_string(degree_) +
                 ", group " + std::to_string(group_) + ")";
        return false;
    }

    bool readDegreeLine(std::istream& in, const char* file) {
        std::string line;
        if (!readLine(in, line, kMaxShortLine) || line != "d=" + std::to_string(degree_))
            return fail(file, "expected the line d=<degree>");
        return true;
    }

    bool readGroup(SteinerDegreeTables& degree) {
        const int count = base62(powv_.get());
        if (count < 0) return fail(kPowvName, "expected a solution count");
        // Count 0 marks a shared group; the rest of the same line holds the earlier group's
        // number.
        if (count == 0) return readSharedGroup(degree);
        if (powv_.get() != '\n') return fail(kPowvName, "expected a newline after the solution count");
        std::vector<SteinerSolution> table(static_cast<std::size_t>(count));
        for (SteinerSolution& solution : table)
            if (!readSolution(solution)) return false;
        // The new table's index becomes this group's entry, so groupTable keeps one entry per
        // group read.
        degree.groupTable.push_back(degree.tables.size());
        degree.tables.push_back(std::move(table));
        return true;
    }

    // A group that uses the table of an earlier group, given by its number.
    bool readSharedGroup(SteinerDegreeTables& degree) {
        std::string line;
        const bool read = readLine(powv_, line, kMaxShortLine);
        const std::optional<long long> earlier = common::parseInteger(line, 0);
        // Only an earlier group of this degree may be named, so its groupTable entry exists. A
        // negative number becomes a huge size_t and fails the same test. Group 0 can never be
        // shared.
        if (!read || !earlier || static_cast<std::size_t>(*earlier) >= group_)
            return fail(kPowvName, "expected the number of an earlier group");
        degree.groupTable.push_back(degree.groupTable[static_cast<std::size_t>(*earlier)]);
        return true;
    }

    bool readSolution(SteinerSolution& solution) {
        if (!readLine(powv_, solution.wirelengthVector, kMaxSolutionLine))
            return fail(kPowvName, "expected a solution line of at most 30 characters");
        std::string packed;
        const auto d = static_cast<std::size_t>(degree_);
        // A PORT9.dat record is d - 2 row/column bytes, then d - 1 packed bytes, then a newline;
        // for degree 9 that is 7 + 8 bytes.
        if (!readBytes(port_, solution.rowColumn, d - 2) || !readBytes(port_, packed, d - 1) || port_.get() != '\n')
            return fail(kPortName, "expected a topology record and its newline");
        solution.neighbours.clear();
        for (char byte : packed) {
            const auto code = static_cast<unsigned char>(byte);
            // High nibble first: byte 53 (3 * 16 + 5) gives codes 3 then 5, so d - 1 bytes yield
            // 2(d - 1) codes.
            solution.neighbours.push_back(static_cast<char>(code >> 4));
            solution.neighbours.push_back(static_cast<char>(code & 15));
        }
        return true;
    }

    std::istream& powv_;
    std::istream& port_;
    int degree_ = 0;
    std::size_t group_ = 0;
    std::string error_;
};

// A table file that cannot be opened stops the run with the advice where to find both.
common::Failure missingTable(const char* fileName) {
    return common::Failure(std::string("Error in opening ") + fileName + "\nPlease make sure " + kPowvName + " and " +
                               kPortName +
                               "\n(found in the Flute directory of Tamblo)\nare in the current working directory.",
                           1);
}

}  // namespace

bool readSteinerTables(std::istream& powv, std::istream& port, SteinerTables& tables, std::string& error) {
    TableReader reader(powv, port);
    if (reader.read(tables)) return true;
    error = reader.error();
    return false;
}

void loadSteinerTables() {
    static SteinerTables tables;
    static bool loaded = false;
    // loaded turns true only after a full read; a failed load throws before that, so a later call
    // reads again from a cleared table.
    if (loaded) return;
    // POWV9.dat is checked first, so when both files are missing only it is named.
    std::ifstream powv(kPowvName, std::ios::binary);
    if (!powv) throw missingTable(kPowvName);
    std::ifstream port(kPortName, std::ios::binary);
    if (!port) throw missingTable(kPortName);
    std::string error;
    if (!readSteinerTables(powv, port, tables, error)) throw common::Failure(error, 1);
    loaded = true;
}
