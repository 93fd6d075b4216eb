/*
 * Reads a plan text file into a Plan in one pass over the stream. readHeader gathers keyed integer
 * lists up to the "characters" line. checkHeader then checks them and copies into the plan the
 * ones the plan's type needs. readEntries takes exactly the announced number of eight-integer
 * character lines. Empty lines and lines starting with '#' are skipped throughout, errors name the
 * line reached, and readPlan puts the file name in front.
 */
#include "checker/Plan.h"

#include <climits>
#include <fstream>
#include <map>
#include <set>

#include "TextFields.h"

namespace {

using Fields = std::vector<std::string>;

// Reads the next line that is neither empty nor a comment, split at spaces.
bool nextLine(std::istream& in, Fields& fields, int& lineNo) {
    std::string line;
    while (std::getline(in, line)) {
        ++lineNo;
        // A line that splits into no fields is skipped as well.
        if (line.empty() || line[0] == '#') continue;
        fields = splitFields(line, " ");
        if (!fields.empty()) return true;
    }
    return false;
}

// The fields from `first` on as integers from -hi - 1 to hi.
bool parseIntegers(const Fields& fields, size_t first, long long hi, std::vector<long long>& values) {
    values.clear();
    for (size_t i = first; i < fields.size(); ++i) {
        long long v = 0;
        if (!parseInteger(fields[i], hi, v)) return false;
        values.push_back(v);
    }
    return true;
}

bool parseInts(const Fields& fields, size_t first, std::vector<int>& values) {
    std::vector<long long> wide;
    // The INT_MAX bound keeps every value within int, so the narrowing assign below loses nothing.
    if (!parseIntegers(fields, first, INT_MAX, wide)) return false;
    values.assign(wide.begin(), wide.end());
    return true;
}

// Shot totals reach beyond 32 bits; every other header number is an int.
long long headerLimit(const std::string& key) {
    // Bounding the other keys to INT_MAX makes the cast to int in single() keep the value.
    return key == "region_shots" || key == "system_shots" ? LLONG_MAX : INT_MAX;
}

class PlanReader {
public:
    // Only references are held, so the stream, plan and error string must outlive the reader.
    PlanReader(std::istream& in, Plan& plan, std::string& error) : in_(in), plan_(plan), error_(error) {}

    bool read() {
        if (!readHeader() || !checkHeader()) return false;
        return readEntries();
    }

private:
    // lineNo_ is the last line read, so the message points at the offending line, or at the last
    // line when input ran out.
    bool fail(const std::string& reason) {
        error_ = "line " + std::to_string(lineNo_) + ": " + reason;
        return false;
    }

    // Header lines up to and including "characters N", as key -> numbers.
    bool readHeader() {
        static const std::set<std::string> keys = {"type", "benchmark", "strategy",     "rows",         "capacity",
                                                   "side", "regions",   "region_shots", "system_shots", "characters"};
        Fields fields;
        while (nextLine(in_, fields, lineNo_)) {
            const std::string& key = fields[0];
            if (!keys.count(key)) return fail("unknown header key \"" + key + "\"");
            if (header_.count(key)) return fail("header key \"" + key + "\" repeated");
            std::vector<long long> values;
            // The benchmark value is never parsed, so it may hold any text and is stored as an
            // empty list.
            if (key != "benchmark" && !parseIntegers(fields, 1, headerLimit(key), values))
                return fail("header \"" + key + "\" needs integer values");
            header_[key] = values;
            // The characters line ends the header, and every later line is read as a character
            // entry.
            if (key == "characters") return true;
        }
        return fail("no \"characters\" line");
    }

    template <typename Integer>
    bool single(const std::string& key, Integer& value) {
        const auto it = header_.find(key);
        // A key must carry exactly one value, so "regions 2 3" fails. This error skips the line
        // prefix because a key is checked only after the whole header has been read.
        if (it == header_.end() || it->second.size() != 1) {
            error_ = "header \"" + key + "\" missing or not a single integer";
            return false;
        }
        value = static_cast<Integer>(it->second[0]);  // within its range (headerLimit)
        return true;
    }

    bool checkHeader() {
        int strategy = 0;
        if (!single("type", plan_.type) || !single("strategy", strategy) || !single("regions", plan_.regions) ||
            !single("system_shots", plan_.systemShots) || !single("characters", count_))
            return false;
        if (!header_.count("benchmark")) return fail("header \"benchmark\" missing");
        // The type decides which stencil keys are required: rows and capacity for 1, side for 2.
        // Keys of the other type are accepted and ignored.
        if (plan_.type == 1) {
            if (!single("rows", plan_.rows) || !single("capacity", plan_.capacity)) return false;
        } else if (plan_.type == 2) {
            if (!single("side", plan_.side)) return false;
        } else {
            return fail("type must be 1 or 2");
        }
        const auto shots = header_.find("region_shots");
        if (shots == header_.end()) return fail("header \"region_shots\" missing");
        plan_.regionShots = shots->second;
        // The count of region_shots values must equal regions: "regions 3" with "region_shots 10
        // 20" fails.
        if (plan_.regions < 0 || static_cast<int>(plan_.regionShots.size()) != plan_.regions)
            return fail("region_shots has " + std::to_string(plan_.regionShots.size()) + " values, regions is " +
                        std::to_string(plan_.regions));
        if (count_ < 0) return fail("negative character count");
        return true;
    }

    bool readEntries() {
        Fields fields;
        std::vector<int> v;
        while (nextLine(in_, fields, lineNo_)) {
            // Checked before the new line is parsed, so the error names the first line beyond the
            // announced count.
            if (static_cast<int>(plan_.entries.size()) == count_)
                return fail("more character lines than the " + std::to_string(count_) + " announced");
            if (fields.size() != 8 || !parseInts(fields, 0, v))
                return fail("a character line needs 8 integers: id row x y length width blank1 blank2");
            // The field order id, row, x, y, length, width, blank1, blank2 fills the PlanEntry in
            // that order.
            plan_.entries.push_back(PlanEntry{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
        }
        // Catches input that ends before the announced number of lines.
        if (static_cast<int>(plan_.entries.size()) != count_)
            return fail(std::to_string(plan_.entries.size()) + " character lines, " + std::to_string(count_) +
                        " announced");
        return true;
    }

    std::istream& in_;
    Plan& plan_;
    std::string& error_;
    std::map<std::string, std::vector<long long>> header_;
    int lineNo_ = 0;
    int count_ = 0;
};

}  // namespace

bool readPlan(const std::string& file, Plan& plan, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot open " + file;
        return false;
    }
    // The plan is reset only once the file opens, and after a failed parse it keeps whatever was
    // read up to the error.
    plan = Plan();
    PlanReader reader(in, plan, error);
    if (reader.read()) return true;
    // Gives "file: line N: reason", or "file: header ..." for errors set by single().
    error = file + ": " + error;
    return false;
}
