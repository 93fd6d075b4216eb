/*
 * Parses the solver's two inputs: a parameter file of KEY = value lines, and a TSPLIB problem
 * whose header is checked keyword by keyword before the full weight matrix is filled row by row.
 * Both parsers cut lines with splitEntry, which upper-cases keys so keywords match in any case,
 * and report failures as one error string, prefixed with a line number through atLine.
 * ProblemReader counts lines itself in nextLine, so the header, weight and trailing stages share
 * one counter and one stream position. The stages must run in that order because readWeights sizes
 * the matrix from the dimension the header set. loadFile wraps either reader for a named file and
 * puts the path in front of any reader error.
 */
#include "tour/Reader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>

#include "common/Integer.h"

namespace tour {

namespace {

// For text of only spaces, first lands at the end and last at the start, so the comparison yields
// an empty string instead of an inverted range.
std::string trim(const std::string& text) {
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

std::string upper(std::string text) {
    // The cast to unsigned char keeps std::toupper defined for bytes above 127, which are negative
    // as plain char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

struct Entry {
    std::string key;  // upper case
    std::string value;
};

// "KEY <separator> value", spaces optional; without the separator the first
// word is the key and the rest the value.
Entry splitEntry(const std::string& line, char separator) {
    const std::string text = trim(line);
    // With "DIMENSION: 5" the cut is at 9 and the value starts at 10, giving key DIMENSION and
    // value 5.
    std::size_t cut = text.find(separator);
    std::size_t valueStart = cut == std::string::npos ? cut : cut + 1;
    if (cut == std::string::npos) {
        // Without the separator the cut goes at the first blank, or at the end when there is none
        // because npos exceeds size; a bare "EDGE_WEIGHT_SECTION" thus gives that key and an empty
        // value.
        cut = std::min(text.size(), text.find_first_of(" \t"));
        valueStart = cut;
    }
    return {upper(trim(text.substr(0, cut))), trim(text.substr(std::min(valueStart, text.size())))};
}

std::string atLine(int line, const std::string& message) { return "line " + std::to_string(line) + ": " + message; }

// Reads the problem header up to EDGE_WEIGHT_SECTION, then the matrix.
class ProblemReader {
public:
    ProblemReader(std::istream& in, Problem& problem, std::string& error) : in_(in), problem_(problem), error_(error) {}

    bool read() {
        std::string line;
        while (nextLine(line)) {
            const Entry entry = splitEntry(line, ':');
            // Blank lines trim to an empty key and are skipped.
            if (entry.key.empty()) continue;
            // An EOF before the section falls through to the missing-section error below.
            if (entry.key == "EOF") break;
            // The header is checked as a whole only here, so its keywords may come in any order,
            // and a repeated keyword simply overwrites the earlier value.
            if (entry.key == "EDGE_WEIGHT_SECTION") return checkHeader() && readWeights(entry.value) && checkEnd();
            if (!header(entry)) return false;
        }
        error_ = "no EDGE_WEIGHT_SECTION";
        return false;
    }

private:
    bool nextLine(std::string& line) {
        if (!std::getline(in_, line)) return false;
        // The count reaches 1 on the first line read, so messages from fail match the file's line
        // numbers.
        ++line_;
        return true;
    }

    bool fail(const std::string& message) {
        error_ = atLine(line_, message);
        return false;
    }

    bool header(const Entry& entry) {
        if (entry.key == "NAME") {
            problem_.name = entry.value;
        } else if (entry.key == "TYPE") {
            // Stored upper-cased; checkHeader only tests that it was set, and TSP and ATSP are
            // read identically.
            type_ = upper(entry.value);
            if (type_ != "TSP" && type_ != "ATSP") return fail("unsupported TYPE '" + entry.value + "' (TSP or ATSP)");
        } else if (entry.key == "DIMENSION") {
            // The bounds reject 0 and anything above kMaxDimension, so dimension_ staying 0
            // reliably means DIMENSION never appeared.
            const std::optional<long long> n = common::parseInteger(entry.value, 1, kMaxDimension);
            if (!n) return fail("DIMENSION must be a whole number from 1 to " + std::to_string(kMaxDimension));
            dimension_ = static_cast<int>(*n);
        } else if (entry.key == "EDGE_WEIGHT_TYPE") {
            if (upper(entry.value) != "EXPLICIT")
                return fail("unsupported EDGE_WEIGHT_TYPE '" + entry.value + "' (EXPLICIT)");
            explicit_ = true;
        } else if (entry.key == "EDGE_WEIGHT_FORMAT") {
            if (upper(entry.value) != "FULL_MATRIX")
                return fail("unsupported EDGE_WEIGHT_FORMAT '" + entry.value + "' (FULL_MATRIX)");
            fullMatrix_ = true;
        } else if (entry.key != "COMMENT") {
            return fail("unsupported keyword '" + entry.key + "'");
        }
        return true;
    }

    bool checkHeader() {
        if (type_.empty()) return fail("EDGE_WEIGHT_SECTION before TYPE");
        if (dimension_ == 0) return fail("EDGE_WEIGHT_SECTION before DIMENSION");
        if (!explicit_) return fail("EDGE_WEIGHT_SECTION before EDGE_WEIGHT_TYPE: EXPLICIT");
        if (!fullMatrix_) return fail("EDGE_WEIGHT_SECTION before EDGE_WEIGHT_FORMAT: FULL_MATRIX");
        return true;
    }

    // The n * n weights, row by row, in any layout of lines; `rest` is what
    // followed the section keyword on its own line.
    bool readWeights(const std::string& rest) {
        // Matrix(n) starts zero-filled and replaces whatever the problem held, so a failure part
        // way leaves a partly filled matrix.
        problem_.weights = Matrix(dimension_);
        const long long total = static_cast<long long>(dimension_) * dimension_;
        long long count = 0;
        std::string text = rest;
        while (true) {
            std::istringstream tokens(text);
            std::string token;
            while (count < total && tokens >> token) {
                const std::optional<long long> value = common::parseInteger(token);
                if (!value) return fail("bad weight '" + token + "'");
                if (*value > kMaxWeight || *value < -kMaxWeight) return fail("weight " + token + " out of range");
                // With DIMENSION 3, the sixth weight (count 5) lands in row 1, column 2.
                problem_.weights(static_cast<int>(count / dimension_), static_cast<int>(count % dimension_)) = *value;
                ++count;
            }
            // Surplus tokens are only caught on the line that completed the matrix; anything on
            // later lines is left to checkEnd.
            if (count == total) return tokens >> token ? fail("more weights than DIMENSION squared") : true;
            // Each further line goes through the same token loop, so line breaks may fall anywhere
            // among the weights.
            if (!nextLine(text))
                return fail("EDGE_WEIGHT_SECTION ends after " + std::to_string(count) + " of " + std::to_string(total) +
                            " weights");
        }
    }

    // After the matrix only blank lines and EOF may follow.
    bool checkEnd() {
        std::string line;
        while (nextLine(line)) {
            const std::string text = trim(line);
            // EOF matches in any case, and nothing after it is read.
            if (upper(text) == "EOF") return true;
            if (!text.empty()) return fail("unexpected '" + text + "' after the weights");
        }
        // Reaching the end of the stream without EOF is also accepted.
        return true;
    }

    // The reader writes straight into the caller's problem and error string, so it must not
    // outlive them.
    std::istream& in_;
    Problem& problem_;
    std::string& error_;
    int line_ = 0;
    std::string type_;
    int dimension_ = 0;
    bool explicit_ = false;
    bool fullMatrix_ = false;
};

template <typename Result>
bool loadFile(const std::string& path, Result& result, std::string& error,
              bool (*read)(std::istream&, Result&, std::string&)) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open '" + path + "'";
        return false;
    }
    // A reader's error gets the path in front; an open failure already names the path in its own
    // message.
    if (read(in, result, error)) return true;
    error = path + ": " + error;
    return false;
}

}  // namespace

// Other solver settings are accepted and ignored: the search is fixed.
bool readParameters(std::istream& in, Parameters& parameters, std::string& error) {
    std::string line;
    // number counts every line, blank ones included, so errors point at the real file line.
    for (int number = 1; std::getline(in, line); ++number) {
        if (trim(line).empty()) continue;
        if (upper(trim(line)) == "EOF") break;
        // '=' is tested on the raw line because splitEntry would otherwise fall back to splitting
        // at the first blank.
        if (line.find('=') == std::string::npos) {
            error = atLine(number, "expected KEY = value");
            return false;
        }
        const Entry entry = splitEntry(line, '=');
        // Keys are compared upper-cased, so "tour_file = x" counts too; other keys may have empty
        // values.
        if (entry.value.empty() && (entry.key == "PROBLEM_FILE" || entry.key == "TOUR_FILE")) {
            error = atLine(number, entry.key + " without a file name");
            return false;
        }
        // A repeated key keeps its last value.
        if (entry.key == "PROBLEM_FILE") parameters.problemFile = entry.value;
        if (entry.key == "TOUR_FILE") parameters.tourFile = entry.value;
    }
    if (parameters.problemFile.empty() || parameters.tourFile.empty()) {
        // When both are missing, PROBLEM_FILE is the one reported.
        error = parameters.problemFile.empty() ? "no PROBLEM_FILE" : "no TOUR_FILE";
        return false;
    }
    return true;
}

bool readProblem(std::istream& in, Problem& problem, std::string& error) {
    // A fresh ProblemReader per call restarts the line count and header flags.
    return ProblemReader(in, problem, error).read();
}

bool loadParameters(const std::string& path, Parameters& parameters, std::string& error) {
    return loadFile(path, parameters, error, readParameters);
}

bool loadProblem(const std::string& path, Problem& problem, std::string& error) {
    return loadFile(path, problem, error, readProblem);
}

}  // namespace tour
