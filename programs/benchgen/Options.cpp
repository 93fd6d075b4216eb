/*
 * Parses the benchgen command line into Options through a table of entries, each pairing an option
 * name with the model it applies to, a setter that checks and stores the value, and help text.
 * parseCommand registers every entry with CLI11, whose callback runs the setter and records the
 * name in a set of given options. After parsing, checkPresence uses that set to require options
 * and to reject options of the other model. Then checkConsistency rejects combinations that give
 * no usable benchmark or could overflow 32 bits. Help, version and errors come back in
 * ParsedCommand rather than ending the program.
 */
#include "benchgen/Options.h"

#include <climits>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>

#include "common/CommandLine.h"
#include "common/Integer.h"

namespace benchgen {
namespace {

constexpr int kLimit = 1000000;  // upper bound of every size, count and shot value

// Checked only after parsing, in checkPresence, because --model may come after an option that
// depends on it.
enum class Applies { Both, RowsOnly, PlaneOnly };

// Stores a value into the options; returns what was expected when the text
// does not fit, an empty text otherwise.
using Setter = std::function<std::string(Options&, const std::string&)>;

// Every help text must open with the value's name followed by ": ", which parseCommand splits into
// the type name and the description.
struct OptionEntry {
    std::string name;
    Applies applies;
    Setter set;
    std::string help;
};

std::string interval(long long lo, long long hi) { return std::to_string(lo) + " to " + std::to_string(hi); }

// The lambda captures the member pointer and bounds by value, so one setter form serves every int
// field; when parseInteger gives no value, the field keeps what it held.
Setter integer(int Options::*field, int lo, int hi) {
    return [=](Options& options, const std::string& text) -> std::string {
        const std::optional<long long> value = common::parseInteger(text, lo, hi);
        if (!value) return "an integer from " + interval(lo, hi);
        options.*field = static_cast<int>(*value);
        return {};
    };
}

Setter range(Range Options::*field, int lo, int hi) {
    return [=](Options& options, const std::string& text) -> std::string {
        std::string expected = "MIN:MAX (or one number), integers from " + interval(lo, hi) + ", MIN <= MAX";
        const auto colon = text.find(':');
        const std::string first = text.substr(0, colon);
        // Text without a colon serves as both ends, so "8" gives 8:8, while "5:60" splits at the
        // first colon into "5" and "60".
        const std::string second = colon == std::string::npos ? first : text.substr(colon + 1);
        const std::optional<long long> min = common::parseInteger(first, lo, hi);
        const std::optional<long long> max = common::parseInteger(second, lo, hi);
        // Both ends are parsed and compared before anything is stored, so a bad text such as "9:3"
        // leaves the field's default in place.
        if (!min || !max || *min > *max) return expected;
        options.*field = Range{static_cast<int>(*min), static_cast<int>(*max)};
        return {};
    };
}

std::string setModel(Options& options, const std::string& text) {
    if (text != "1d" && text != "2d") return "1d or 2d";
    options.model = text == "1d" ? Model::Rows : Model::Plane;
    return {};
}

// Parsed as long long so that the whole unsigned 32-bit range, up to 4294967295, fits before the
// narrowing cast.
std::string setSeed(Options& options, const std::string& text) {
    const std::optional<long long> value = common::parseInteger(text, 0, UINT32_MAX);
    if (!value) return "an integer from " + interval(0, UINT32_MAX);
    options.seed = static_cast<std::uint32_t>(*value);
    return {};
}

std::string setOut(Options& options, const std::string& text) {
    // A prefix ending in '/' names only a directory, which would leave PREFIX.blocks and
    // PREFIX.times without a base name.
    if (text.empty() || text.back() == '/') return "a file name prefix";
    options.out = text;
    return {};
}

// Built once, on the first call, as a function-local static; parseCommand registers the options in
// this order.
const std::vector<OptionEntry>& optionTable() {
    static const std::vector<OptionEntry> table = {
        {"--model", Applies::Both, setModel, "1d|2d: row model (characters of one height in rows) or 2D model"},
        {"--cells", Applies::Both, integer(&Options::cells, 1, kLimit), "N: number of character candidates"},
        {"--regions", Applies::Both, integer(&Options::regions, 1, 1000),
         "R: number of regions of the layout (default 1)"},
        {"--rows", Applies::RowsOnly, integer(&Options::rows, 1, kLimit),
         "K: 1d only, required: number of stencil rows"},
        {"--capacity", Applies::Both, integer(&Options::capacity, 1, kLimit),
         "C: 1d: length capacity of each row; 2d: side of the square stencil"},
        {"--seed", Applies::Both, setSeed, "S: seed of the random generator, 0 to 4294967295 (default 1)"},
        {"--out", Applies::Both, setOut, "PREFIX: path prefix of the two files written"},
        {"--width", Applies::RowsOnly, integer(&Options::width, 1, kLimit),
         "W: 1d only: width of every character, the row height (default 40)"},
        {"--length", Applies::RowsOnly, range(&Options::length, 1, kLimit),
         "MIN:MAX: 1d only: character lengths (default 30:50)"},
        {"--size", Applies::PlaneOnly, range(&Options::size, 1, kLimit),
         "MIN:MAX: 2d only: character widths and lengths (default 20:60)"},
        {"--blank", Applies::Both, range(&Options::blank, 0, kLimit),
         "MIN:MAX: each blank: 1d left and right, 2d horizontal and vertical (default 1:8)"},
        {"--vsb", Applies::Both, range(&Options::vsb, 1, kLimit),
         "MIN:MAX: shots per occurrence without the stencil (default 5:60)"},
        {"--cp", Applies::Both, range(&Options::cp, 0, kLimit),
         "MIN:MAX: shots per occurrence on the stencil (default 1:1)"},
        {"--max-times", Applies::Both, integer(&Options::maxTimes, 1, kLimit),
         "M: largest repetition count in a region (default 1000)"},
        {"--absent", Applies::Both, integer(&Options::absentPercent, 0, 100),
         "P: percent chance that a candidate does not occur in a region, used with 2 or more regions "
         "(default 20)"},
        {"--hot", Applies::Both, integer(&Options::hot, 0, kLimit),
         "N: number of hot candidates (default 0): in the hot region each occurs F times M/2 to F times M "
         "times (M is --max-times)"},
        {"--hot-factor", Applies::Both, integer(&Options::hotFactor, 1, 1000),
         "F: how much hotter than the most frequent usual count, 1 to 1000 (default 10)"},
        {"--hot-region", Applies::Both, integer(&Options::hotRegion, 1, 1000),
         "R: the region, 1 to --regions, where the hot candidates occur so often; elsewhere they keep usual "
         "counts (default 1)"},
        {"--region-skew", Applies::Both, integer(&Options::regionSkew, 1, 1000),
         "S: usual counts of region r are scaled by a factor falling evenly from S in the first region to 1 in "
         "the last (default 1)"},
    };
    return table;
}

// Returns null for an unknown name; checkPresence dereferences the result directly, which relies
// on `given` holding only names taken from this table.
const OptionEntry* findOption(const std::string& name) {
    for (const OptionEntry& entry : optionTable())
        if (entry.name == name) return &entry;
    return nullptr;
}

// Whether a sum of products stays within 32 bits. The products are taken in
// double precision, which holds every product that fits exactly and cannot
// overflow for factors of 32 bits.
bool fitsInt(std::initializer_list<std::initializer_list<double>> products) {
    double sum = 0.0;
    for (const auto& factors : products) {
        double product = 1.0;
        for (double f : factors) product *= f;
        sum += product;
    }
    return sum <= INT_MAX;
}

// Combinations that would give an unusable benchmark, or sums that the planner
// keeps in 32-bit integers and that could overflow.
std::string checkConsistency(const Options& o) {
    const bool rows = o.model == Model::Rows;
    const Range sizes = rows ? o.length : o.size;
    const std::string sizeOption = rows ? "--length" : "--size";
    // Both blanks together must stay below the smallest character: the defaults of 8 and 20 in 2d
    // pass (16 < 20), while --blank 0:10 fails (20 >= 20).
    if (2LL * o.blank.max >= sizes.min)
        return "two blanks of up to " + std::to_string(o.blank.max) + " need characters larger than " +
               std::to_string(2LL * o.blank.max) + " (" + sizeOption + " starts at " + std::to_string(sizes.min) + ")";
    if (sizes.max > o.capacity)
        return "characters up to " + std::to_string(sizes.max) + " do not fit a " +
               (rows ? "row capacity" : "stencil side") + " of " + std::to_string(o.capacity);
    // Every drawn pair must save shots on the stencil, so the largest cp has to stay below the
    // smallest vsb: the defaults 1 and 5 pass, and --cp 0:5 fails.
    if (o.cp.max >= o.vsb.min)
        return "shots on the stencil (--cp up to " + std::to_string(o.cp.max) +
               ") must stay below shots without it (--vsb from " + std::to_string(o.vsb.min) + ")";
    if (o.hot > o.cells) return "--hot " + std::to_string(o.hot) + " exceeds --cells " + std::to_string(o.cells);
    if (o.hotRegion > o.regions)
        return "--hot-region " + std::to_string(o.hotRegion) + " exceeds --regions " + std::to_string(o.regions);
    // The first product bounds the usual counts after skewing, the second the hot counts. For
    // example, cells 1000000, maxTimes 1000, skew 1 and vsb.max 60 give 6e10, far above INT_MAX.
    if (!fitsInt({{1.0 * o.cells, 1.0 * o.maxTimes, 1.0 * o.regionSkew, 1.0 * o.vsb.max},
                  {1.0 * o.hot, 1.0 * o.hotFactor, 1.0 * o.maxTimes, 1.0 * o.vsb.max}}))
        return "region shot counts could exceed the 32-bit range; lower --cells, --max-times, --vsb or the skew";
    if (rows && !fitsInt({{1.0 * o.rows, 1.0 * o.capacity}})) return "--rows times --capacity exceeds the 32-bit range";
    if (rows && !fitsInt({{1.0 * o.rows, 1.0 * o.width}})) return "--rows times --width exceeds the 32-bit range";
    // The stencil area allows a capacity up to 46340, since 46340² = 2147395600 fits and 46341² =
    // 2147488281 does not; the second check bounds the total area of all candidates.
    if (!rows && (!fitsInt({{1.0 * o.capacity, 1.0 * o.capacity}}) ||
                  !fitsInt({{1.0 * o.cells, 1.0 * o.size.max, 1.0 * o.size.max}})))
        return "stencil or candidate area could exceed the 32-bit range; lower --capacity, --cells or --size";
    return {};
}

// Runs before checkConsistency, so that check only sees option sets with the required options
// given.
std::string checkPresence(const Options& options, const std::set<std::string>& given) {
    for (const char* required : {"--model", "--cells", "--capacity", "--out"})
        if (!given.count(required)) return std::string("missing option ") + required;
    const bool rows = options.model == Model::Rows;
    // Reading the model is meaningful here only because --model has just been required.
    if (rows && !given.count("--rows")) return "missing option --rows (required by the 1d model)";
    for (const std::string& name : given) {
        const Applies applies = findOption(name)->applies;
        if (applies == Applies::RowsOnly && !rows) return "option " + name + " applies to the 1d model only";
        if (applies == Applies::PlaneOnly && rows) return "option " + name + " applies to the 2d model only";
    }
    return {};
}

}  // namespace

ParsedCommand parseCommand(int argc, char** argv) {
    ParsedCommand parsed;
    CLI::App app(
        "Writes PREFIX.blocks and PREFIX.times, a random benchmark that depends only on the options (the\n"
        "same seed always gives the same bytes). Repetition counts are skewed: most candidates are rare, a\n"
        "few are frequent. Bad arguments give one error line and exit status 2; a failed write gives\n"
        "status 1.",
        "benchgen");
    common::describeCommandLine(app, "benchgen --model 1d|2d --cells N --capacity C --out PREFIX [options]");
    std::set<std::string> given;
    for (const OptionEntry& entry : optionTable()) {
        // CLI11 calls this with every value given for the option, since TakeAll collects repeats;
        // a repeat is rejected rather than overriding the first value. The ValidationError is a
        // CLI11 parse error, so it reaches the ParseError handler below.
        const auto take = [&parsed, &given, &entry](const CLI::results_t& values) {
            if (values.size() > 1) throw CLI::ValidationError("option " + entry.name + " given twice");
            const std::string expected = entry.set(parsed.options, values.front());
            if (!expected.empty())
                throw CLI::ValidationError("bad value '" + values.front() + "' for " + entry.name + ": expected " +
                                           expected);
            // A name is recorded only after its value was accepted, so `given` holds table names
            // with stored values.
            given.insert(entry.name);
            return true;
        };
        // The help text opens with the value's name: "R: number of regions ...".
        const size_t colon = entry.help.find(": ");
        // With type_size(1) and no extra arguments, each occurrence takes exactly one value.
        app.add_option(entry.name, take, entry.help.substr(colon + 2))
            ->type_name(entry.help.substr(0, colon))
            ->type_size(1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
            ->allow_extra_args(false);
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        parsed.help = app.help();
        return parsed;
    } catch (const CLI::CallForVersion& version) {
        parsed.help = std::string(version.what()) + "\n";
        return parsed;
    } catch (const CLI::ParseError& error) {
        parsed.error = error.what();
        return parsed;
    }
    // Consistency runs only when presence passed, so at most one error line is reported.
    parsed.error = checkPresence(parsed.options, given);
    if (parsed.error.empty()) parsed.error = checkConsistency(parsed.options);
    return parsed;
}

}  // namespace benchgen
