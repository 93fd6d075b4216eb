/*
 * Tests the TORVEL driver in two ways. parseCommands is called in process through parseFailure,
 * which turns a thrown common::Failure into its message and checks its status 255. The ./torvel
 * program is run in a WorkDir scratch directory, and its standard output, error stream, exit
 * status and files left behind are compared with exact texts. The whole output of a run is
 * compared after the banner, so kBanner and kUsage must match the program's text character for
 * character, trailing spaces included.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "WorkDir.h"
#include "common/Failure.h"
#include "driver/Torvel.h"

namespace {

// This must match the first bytes of every banner-printing run; the version runs print no banner
// at all.
const std::string kBanner = "\n========================   TORVEL - Version 2.1   ======================== \n";
// Printed after every parse error and for help, and compared verbatim at the end of those outputs.
const std::string kUsage =
    "\n"
    "========================     Command-Line Usage    ======================= \n"
    "\"-type\"          : Type of problem, i.e, \"1\":1D-OSP; \"2\":2D-OSP. \n"
    "\"-bench\"         : Benchmark name, e.g., \"benchmark/1D_1000_1_38\".\n"
    "\"-algo\"          : followed by int, different strategies. \n"
    "                 : 1 -- TORVEL \n"
    "                 : 2 -- TORVEL (ILP based, VERY VERY SLOW!!) \n"
    "                 : 3 -- TCAD'12 \n"
    "                 : 4 -- Greedy \n"
    "                 : 5 -- Repetition-weighted (rows and 2D) \n"
    "                 : defaults: -type 1 -algo 1 -bench benchmark/1D_60 \n"
    "\"-preRemoveRatio\": rows: share of unpromising candidates left out, default 0. \n"
    "\"-preSelectRatio\": rows: share of candidates fixed first, at most 0.5, default 0.2. \n"
    "\"-clusterdist\"   : 2D strategy 1: largest distance of two merged boxes, default 0. \n"
    "\"-clusternum\"    : 2D strategy 1: stop merging at this many boxes, default 600. \n"
    "\"-threads\"       : followed by int >= 1, threads of strategy 5 (default: the cores). \n"
    "\"-plan\"          : followed by a file name, writes the stencil plan. \n"
    "\"-svg\"           : followed by a file name, draws the stencil as SVG. \n"
    "\"-json\"          : followed by a file name, writes the result as JSON. \n"
    "\"-gds\", \"-oas\"   : followed by a file name, writes the stencil as GDSII / OASIS. \n"
    "\"-dbu\"           : layouts: database unit in micrometres, 0.00001 to 1, default 0.001. \n"
    "\"-unit\"          : layouts: benchmark unit in micrometres, whole database units, default -dbu. \n"
    "\"-charLayer\", \"-blankLayer\", \"-textLayer\", \"-outlineLayer\": layer numbers, default 1, 2, 3, 10. \n"
    "\"-cellPrefix\"    : layouts: text before every cell name, default none. \n"
    "========================================================================== \n"
    "\n";

// Output after the banner's last frame line.
std::string afterBanner(const std::string& out) {
    const std::string frame = "========================================================================== \n";
    // find takes the first plain frame line, so the usage text's own closing frame stays inside
    // the returned tail. Output without any frame line is returned whole.
    const size_t at = out.find(frame);
    return at == std::string::npos ? out : out.substr(at + frame.size());
}

// Parses the words after the program name; the failure's message, or an
// empty text when the command line is taken. A failure has status 255.
std::string parseFailure(TORVEL& t, std::vector<std::string> words) {
    // argv[0] is the program name, so the option words start at index 1 as on a real command line.
    words.insert(words.begin(), "torvel");
    std::vector<char*> argv;
    argv.reserve(words.size());
    // The pointers point into words, a by-value copy that outlives the parseCommands call.
    for (std::string& w : words) argv.push_back(w.data());
    // Anything the parser prints is captured and dropped so it does not mix into the test log.
    // Exceptions other than common::Failure propagate and fail the test.
    testing::internal::CaptureStdout();
    std::string failure;
    try {
        t.parseCommands(static_cast<int>(argv.size()), argv.data());
    } catch (const common::Failure& f) {
        failure = f.what();
        EXPECT_EQ(f.status(), 255) << failure;
    }
    testing::internal::GetCapturedStdout();
    return failure;
}

bool parse(TORVEL& t, const std::vector<std::string>& words) { return parseFailure(t, words).empty(); }

TEST(ParseCommands, StoresValuesByTheirRules) {
    TORVEL t;
    EXPECT_EQ(t.options().type, 1);
    EXPECT_EQ(t.options().plan.algo, 1);
    EXPECT_EQ(t.options().bench, "benchmark/1D_60");
    EXPECT_DOUBLE_EQ(t.options().plan.preSelectRatio, 0.2);

    // Later pairs override earlier ones: "-type 2x" is followed by "-type 2", so 2 is stored
    // either way. "-algo abc" holds no digits and stores 0, and "-clusternum 12.9" is cut to 12.
    ASSERT_TRUE(parse(t, {"-type", "2x", "-algo", "abc", "-preRemoveRatio", "0.25", "-bench", "b/x", "-clusterdist",
                          "1.5", "-clusternum", "12.9", "-type", "2", "-plan", "p.txt", "-svg", "s.svg"}));
    EXPECT_EQ(t.options().output.planFile, "p.txt");
    EXPECT_EQ(t.options().output.svgFile, "s.svg");
    EXPECT_EQ(t.options().type, 2);
    EXPECT_EQ(t.options().plan.algo, 0);
    EXPECT_DOUBLE_EQ(t.options().plan.preRemoveRatio, 0.25);
    EXPECT_EQ(t.options().bench, "b/x");
    EXPECT_DOUBLE_EQ(t.options().plan.cluster.distance, 1.5);
    EXPECT_EQ(t.options().plan.cluster.count, 12);
}

// Strategy 5's threads: the machine's cores unless given; at least one.
TEST(ParseCommands, TakesThreadsOfOneOrMore) {
    TORVEL t;
    EXPECT_GE(t.options().plan.threads, 1);
    // The same TORVEL is reused, so each parse must overwrite the previous thread count.
    for (const auto& [given, stored] : std::vector<std::pair<std::string, int>>{{"1", 1}, {"2", 2}, {"64", 64}}) {
        ASSERT_TRUE(parse(t, {"-threads", given}));
        EXPECT_EQ(t.options().plan.threads, stored) << given;
    }
}

TEST(ParseCommands, LimitsThePreSelectionRatio) {
    // Values above 0.5 are lowered to 0.5: 0.8 stores 0.5, while 0.3, 0 and 0.5 itself are kept.
    for (const auto& [given, stored] :
         std::vector<std::pair<std::string, double>>{{"0.8", 0.5}, {"0.3", 0.3}, {"0", 0.0}, {"0.5", 0.5}}) {
        TORVEL t;
        ASSERT_TRUE(parse(t, {"-preSelectRatio", given}));
        EXPECT_DOUBLE_EQ(t.options().plan.preSelectRatio, stored) << given;
    }
}

// Option values are read by the digit rule: decimal digits only, so "nan",
// "inf" and hexadecimal texts give 0.
struct OptionValue {
    const char* option;
    const char* value;
    double stored;
};

void PrintTo(const OptionValue& c, std::ostream* os) { *os << c.option << " " << c.value; }

// Any option other than the first five maps to cluster.count, so only "-clusternum" may reach the
// last line.
double storedValue(const TORVEL& t, const std::string& option) {
    if (option == "-type") return t.options().type;
    if (option == "-algo") return t.options().plan.algo;
    if (option == "-preRemoveRatio") return t.options().plan.preRemoveRatio;
    if (option == "-preSelectRatio") return t.options().plan.preSelectRatio;
    if (option == "-clusterdist") return t.options().plan.cluster.distance;
    return t.options().plan.cluster.count;
}

class OptionValues : public testing::TestWithParam<OptionValue> {};

TEST_P(OptionValues, FollowTheDigitRule) {
    TORVEL t;
    ASSERT_TRUE(parse(t, {GetParam().option, GetParam().value}));
    EXPECT_DOUBLE_EQ(storedValue(t, GetParam().option), GetParam().stored);
}

// Reading stops at the first character that does not fit. "+.5e1x" stores 5 and ignores the x,
// "2.5e" drops the bare exponent letter, and "1.9x" for the count stores 1. "0x10" stops at x and
// stores 0, and a leading space before "+3" is skipped.
INSTANTIATE_TEST_SUITE_P(
    Texts, OptionValues,
    testing::Values(OptionValue{"-preSelectRatio", "nan", 0.0}, OptionValue{"-preSelectRatio", "inf", 0.0},
                    OptionValue{"-preRemoveRatio", "0x1p3", 0.0}, OptionValue{"-preRemoveRatio", "+.5e1x", 5.0},
                    OptionValue{"-preRemoveRatio", "2.5e", 2.5}, OptionValue{"-clusterdist", "nan", 0.0},
                    OptionValue{"-clusterdist", "1e300", 1e300}, OptionValue{"-clusternum", "1.9x", 1.0},
                    OptionValue{"-clusternum", "2147483647.9", 2147483647.0}, OptionValue{"-clusternum", "1e3", 1000.0},
                    OptionValue{"-type", "0x10", 0.0}, OptionValue{"-algo", " +3", 3.0},
                    OptionValue{"-algo", "-2147483648", -2147483648.0}));

// A value beyond the range of its field is a parse error.
TEST(ParseCommands, RefusesValuesOutOfRange) {
    // The first six values exceed their field's range, for example 2147483648 is one past the
    // largest int. The rest are refused although part of each reads as a number. Every refusal
    // names the option and its value exactly as given.
    for (const auto& [option, value] :
         std::vector<std::pair<std::string, std::string>>{{"-clusternum", "1e10"},
                                                          {"-clusternum", "2147483648"},
                                                          {"-type", "2147483648"},
                                                          {"-algo", "-99999999999"},
                                                          {"-preSelectRatio", "1e400"},
                                                          {"-clusterdist", "-1e999"},
                                                          // no rule makes sense of these
                                                          {"-preSelectRatio", "-0.4"},
                                                          {"-preRemoveRatio", "-.5e1x"},
                                                          {"-clusternum", "abc"},
                                                          {"-clusternum", "infinity"},
                                                          {"-clusternum", "0.9"},
                                                          {"-clusternum", "-2147483648.9"},
                                                          {"-dbu", "1e6"},
                                                          {"-dbu", "7x"},
                                                          {"-dbu", "nan"},
                                                          {"-charLayer", "7x"},
                                                          {"-threads", "0"},
                                                          {"-threads", "-2"},
                                                          {"-threads", "many"}}) {
        TORVEL t;
        EXPECT_EQ(parseFailure(t, {option, value}), "ERROR| can NOT parse: " + option + " " + value);
    }
}

TEST(Torvel, ValueOutOfRangePrintsTheParseErrorAndUsage) {
    WorkDir dir;
    // The echoed parameters line ends with a space before the newline, and the usage follows the
    // error line directly.
    const auto r = dir.run("./torvel -clusternum 1e10");
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(afterBanner(r.out),
              "STAT | parameters = -clusternum 1e10 \nERROR| can NOT parse: -clusternum 1e10\n" + kUsage);
}

TEST(ParseCommands, RefusesUnknownOptionsAndMissingValues) {
    TORVEL t;
    // The option names are case-sensitive, so "-Type" is unknown and only the option, not its
    // value, is named.
    EXPECT_EQ(parseFailure(t, {"-algo", "3", "-Type", "2"}), "ERROR| can NOT parse: -Type");
    // The parse error comes after "-algo 3" was already stored, and the options object keeps it.
    EXPECT_EQ(t.options().plan.algo, 3);  // pairs before the error keep their values
    // An option at the end with no value is refused by its own name. An empty word list is
    // accepted and changes nothing.
    EXPECT_EQ(parseFailure(t, {"-algo"}), "ERROR| can NOT parse: -algo");
    EXPECT_TRUE(parse(t, {}));
}

TEST(Torvel, UnknownOptionPrintsEchoErrorAndUsage) {
    WorkDir dir;
    const auto r = dir.run("./torvel -Type 2");
    EXPECT_EQ(r.status, 255);
    // Only this test checks the banner itself; the others compare what follows it.
    EXPECT_EQ(r.out.substr(0, kBanner.size()), kBanner);
    EXPECT_EQ(afterBanner(r.out), "STAT | parameters = -Type 2 \nERROR| can NOT parse: -Type\n" + kUsage);
}

// Help wherever an option would stand, and the release alone: status 0,
// nothing planned or written.
TEST(Torvel, HelpAndVersionRunNothing) {
    WorkDir dir;
    const std::vector<std::string> before = dir.entries();
    // Help wins even after "-bench missing", which shows that the benchmark is never opened before
    // the usage is printed.
    for (const char* words : {"-h", "-help", "--help", "-type 2 --help", "-bench missing -h"}) {
        const auto r = dir.run(std::string("./torvel ") + words);
        EXPECT_EQ(r.status, 0) << words;
        EXPECT_EQ(afterBanner(r.out), "STAT | parameters = " + std::string(words) + " \n" + kUsage) << words;
    }
    for (const char* word : {"-version", "--version"}) {
        const auto r = dir.run(std::string("./torvel ") + word);
        EXPECT_EQ(r.status, 0) << word;
        // The release word alone prints this single line, with no banner.
        EXPECT_EQ(r.out, "torvel 2.1\n");
    }
    // Beside other options the release word is an unknown option.
    EXPECT_EQ(dir.run("./torvel -type 1 --version").status, 255);
    // The directory listing is unchanged, so no run in this test wrote a file.
    EXPECT_EQ(dir.entries(), before);
}

TEST(Torvel, UnknownTypeWarnsWithoutReadingAnything) {
    WorkDir dir;
    // Type 3 stops the run after the warning with status 255, and no error about the missing
    // benchmark appears.
    const auto r = dir.run("./torvel -type 3 -bench missing");
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(afterBanner(r.out),
              "STAT | parameters = -type 3 -bench missing \n"
              "WARNING| type_ = 3, should be either 1 or 2\n");
}

// A 2D run with a strategy number that plans nothing shows the frame of a 2D
// run (input statistics with the initial character size, the tuning), then
// names the strategy and fails: no statistics of a stencil nobody planned.
TEST(Torvel, TwoDimensionalRunWithoutStrategyFails) {
    WorkDir dir;
    // Two 2D records with a capacity of 100, and a times file giving each character one region
    // count.
    dir.write("t.blocks", "NUM_CELLS : 2\nNUM_CAPACITY : 100\n40 30 4 6 57 3\n20 20 2 2 9 1\n");
    dir.write("t.times", "NUM_CELLS : 2\nNUM_CP : 1\n2\n3\n");
    // "-algo 6" is past the five 2D strategies.
    const auto r = dir.run("./torvel -type 2 -algo 6 -bench t -preRemoveRatio 0.9 -plan p.txt");
    EXPECT_EQ(r.status, 255);
    // The debug line shows 0.3 and 0 for the ratios although 0.9 was given and the preselection
    // default is 0.2. The expected text ends at the error, with no result statistics.
    EXPECT_EQ(afterBanner(r.out),
              "STAT | parameters = -type 2 -algo 6 -bench t -preRemoveRatio 0.9 -plan p.txt \n"
              "\n"
              "============================  Input Statistics  ========================== \n"
              " # of Total Character Candidates                     : 2\n"
              " Each Character Size                                 : 40 x 40\n"
              " # of Each Row Capacity                              : 100\n"
              "========================================================================== \n"
              "DEBUG| Design2D::solve(), preRemoveRatio_=0.3, preSelectRatio_=0\n"
              "ERROR| no 2D strategy 6: choose 1 to 5\n");
    // Besides what WorkDir provides and the two inputs, nothing appears; in particular p.txt is
    // not written.
    EXPECT_EQ(dir.entries(),
              (std::vector<std::string>{"benchmark", "bin", "rungrb.csh", "t.blocks", "t.times", "torvel"}));
}

// Standard output carries the run's lines, never bare numbers (the 2D
// program's solution once printed every y it read).
TEST(Torvel, TwoDimensionalProgramPrintsNoBareNumbers) {
    WorkDir dir;
    const auto r = dir.run("./torvel -type 2 -algo 2 -bench benchmark/2D_tiny");
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream out(r.out);
    for (std::string line; std::getline(out, line);)
        EXPECT_FALSE(!line.empty() && line.find_first_not_of("0123456789.-e+") == std::string::npos) << line;
}

// A row strategy number out of range keeps its warning and names the
// strategy on an error line.
TEST(Torvel, RowRunWithoutStrategyNamesIt) {
    WorkDir dir;
    const auto r = dir.run("./torvel -type 1 -algo 9 -plan p.txt");
    EXPECT_EQ(r.status, 255);
    // The misspelt "WORNING" is what the program prints and must stay in the expected text as it
    // is.
    const std::string tail = "WORNING| wrong algo_ = 9\nERROR| no row strategy 9: choose 1 to 5\n";
    ASSERT_GE(r.out.size(), tail.size());
    // The expected lines must be the last ones of the output, so nothing may follow the error.
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail) << r.out;
    EXPECT_FALSE(dir.exists("p.txt"));
}

// Characters that pre-removal drops are still written by variable-shaped
// beam: their shots stay in the statistics (the packer places none: a
// character as large as the stencil leaves no free height above it).
TEST(Torvel, TwoDimensionalStatisticsKeepRemovedCharacters) {
    WorkDir dir;
    dir.write("t.blocks",
              "NUM_CELLS : 5\nNUM_CAPACITY : 40\n40 40 0 0 10 1\n40 40 0 0 20 1\n40 40 0 0 30 1\n"
              "40 40 0 0 40 1\n40 40 0 0 50 1\n");
    // The fifth character alone has a count in region 1.
    dir.write("t.times", "NUM_CELLS : 5\nNUM_CP : 2\n1 0\n1 0\n1 0\n1 0\n1 2\n");
    const auto r = dir.run("./torvel -type 2 -algo 4 -bench t");
    EXPECT_EQ(r.status, 0);
    // Each region's shots come from the fifth number of each record times that region's count.
    // Region 0 gets 10+20+30+40+50 = 150 and region 1 gets 50×2 = 100. The whole-system line shows
    // the larger value, 150, not the sum.
    EXPECT_NE(r.out.find(" # of Shot on region 0                               : 150\n"
                         " # of Shot on region 1                               : 100\n"
                         " # of Shot for the whole CP/MCC System               : 150\n"),
              std::string::npos)
        << r.out;
}

// The 2D exact program without a usable solution file ends like the row
// programs: the message, no statistics, status 1.
struct Leftover {
    const char* name;
    const char* script;
};

void PrintTo(const Leftover& c, std::ostream* os) { *os << c.name; }

class TwoDimensionalNoSolution : public testing::TestWithParam<Leftover> {};

TEST_P(TwoDimensionalNoSolution, EndsWithStatusOne) {
    WorkDir dir;
    dir.write("t.blocks", "NUM_CELLS : 2\nNUM_CAPACITY : 100\n40 30 4 6 57 3\n20 20 2 2 9 1\n");
    dir.write("t.times", "NUM_CELLS : 2\nNUM_CP : 1\n2\n3\n");
    // The script stands in for the solver launcher the program calls and leaves problem.sol in one
    // of five states: absent, empty, only an objective line, only variable lines, or a directory.
    dir.write("rungrb.csh", std::string("#!/bin/sh\n") + GetParam().script);
    ASSERT_EQ(dir.run("chmod +x rungrb.csh").status, 0);
    const auto r = dir.run("./torvel -type 2 -algo 2 -bench t");
    // Status 1 here, unlike the 255 of parse and input errors.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("ERROR| can NOT open \"problem.sol\"\n"), std::string::npos) << r.out;
    // No statistics are printed for a solution that was never read.
    EXPECT_EQ(r.out.find("Result Statistics"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Leftovers, TwoDimensionalNoSolution,
                         testing::Values(Leftover{"Nothing", ""}, Leftover{"EmptyFile", ": > problem.sol\n"},
                                         Leftover{"NoVariable", "echo '# Objective value = 0' > problem.sol\n"},
                                         Leftover{"NoObjectiveLine", "printf 'a_0 1\\na_1 1\\n' > problem.sol\n"},
                                         Leftover{"Directory", "mkdir problem.sol\n"}),
                         [](const testing::TestParamInfo<Leftover>& info) { return std::string(info.param.name); });

// A planner stopped by a signal stops the outside program it is waiting for
// (here a solver that would sleep for a minute), not only itself, and ends
// with the signal's status.
TEST(Torvel, StopSignalStopsTheOutsideProgram) {
    for (const char* signal : {"TERM", "INT", "HUP"}) {
        SCOPED_TRACE(signal);
        WorkDir dir;
        dir.write("t.blocks", "NUM_CELLS : 2\nNUM_CAPACITY : 100\n40 30 4 6 57 3\n20 20 2 2 9 1\n");
        dir.write("t.times", "NUM_CELLS : 2\nNUM_CP : 1\n2\n3\n");
        // The script records its process id before exec, so solver.pid names the sleeping solver
        // itself.
        dir.write("rungrb.csh", "#!/bin/sh\necho $$ > solver.pid\nexec sleep 60\n");
        ASSERT_EQ(dir.run("chmod +x rungrb.csh").status, 0);
        // The shell starts background commands with interrupts ignored, so
        // perl gives the planner the default back. The solver counts as
        // running while its process exists and is not a zombie left to a
        // parent that does not reap.
        const auto r = dir.run(std::string("perl -e '$SIG{INT} = \"DEFAULT\"; exec @ARGV' "
                                           "./torvel -type 2 -algo 2 -bench t > torvel.out & planner=$!\n"
                                           "for i in $(seq 100); do [ -s solver.pid ] && break; sleep 0.1; done\n"
                                           "kill -") +
                               signal +
                               " $planner; wait $planner; echo status $?\n"
                               "running() { s=$(awk '{print $3}' /proc/$(cat solver.pid)/stat 2>/dev/null); "
                               "[ -n \"$s\" ] && [ \"$s\" != Z ]; }\n"
                               "for i in $(seq 50); do running || break; sleep 0.1; done\n"
                               "running && echo solver running || echo solver stopped\n");
        // A shell reports death by a signal as 128 plus the signal number: TERM is 15 (143), INT
        // is 2 (130) and HUP is 1 (129).
        const std::string status = std::string("status ") + (signal[0] == 'T'   ? "143"
                                                             : signal[0] == 'I' ? "130"
                                                                                : "129");
        EXPECT_NE(r.out.find(status + "\nsolver stopped\n"), std::string::npos) << r.out << r.err;
        // Kills a solver that outlived the planner so a failed trial does not leave a minute-long
        // sleep behind.
        dir.run("kill $(cat solver.pid) 2>/dev/null");
    }
}

struct BadInput {
    const char* name;
    int type;
    const char* blocks;  // nullptr: no file
    // nullptr also means no file is written.
    const char* times;
    // The line the run must end with; the newline is added by the test.
    const char* message;
    int status;
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class BadBenchmark : public testing::TestWithParam<BadInput> {};

TEST_P(BadBenchmark, IsReportedWithItsStatus) {
    const BadInput& c = GetParam();
    WorkDir dir;
    if (c.blocks) dir.write("b.blocks", c.blocks);
    if (c.times) dir.write("b.times", c.times);
    const auto r = dir.run("./torvel -type " + std::to_string(c.type) + " -algo 4 -bench b");
    EXPECT_EQ(r.status, c.status);
    const std::string expected = std::string(c.message) + "\n";
    ASSERT_GE(r.out.size(), expected.size());
    EXPECT_EQ(r.out.substr(r.out.size() - expected.size()), expected) << r.out;
    // Every case must fail before the input statistics are printed.
    EXPECT_EQ(r.out.find("Input Statistics"), std::string::npos);
}

// These labels have no colons, unlike the 2D inputs above; both forms are read.
const char* kTimes2 = "NUM_CELLS 2\nNUM_CP 1\n1\n1\n";
// A rows benchmark: two 40×40 characters in one row with a capacity of 100.
const char* kRows2 = "NUM_CELLS 2\nNUM_ROW 1\nNUM_CAPACITY 100\n40 40 1 1 1 9\n40 40 1 1 1 9\n";

// "LabelsOutOfOrder" shows the labels must come in the order NUM_CELLS, NUM_ROW, NUM_CAPACITY. A
// missing times count is reported as -1. "RowsBeyond32Bits" fails because 60 rows of height
// 40000000 reach 2400000000, past the 2147483647 of a signed 32-bit coordinate. The 2D reader
// reports a missing blocks file with its own message, unlike the rows reader.
INSTANTIATE_TEST_SUITE_P(
    Readers, BadBenchmark,
    testing::Values(
        BadInput{"NoBlocks", 1, nullptr, kTimes2, "ERROR| can NOT open file: b.blocks", 255},
        BadInput{"NoTimes", 1, kRows2, nullptr, "ERROR| can NOT open file: b.times", 255},
        BadInput{"NoCount", 1, "NUM_ROW 1\nNUM_CAPACITY 100\n", kTimes2, "ERROR| can NOT read NUM_CELLS", 255},
        BadInput{"LabelsOutOfOrder", 1, "NUM_ROW 1\nNUM_CELLS 2\nNUM_CAPACITY 100\n", kTimes2,
                 "ERROR| can NOT read NUM_ROW", 255},
        BadInput{"NoCapacity", 1, "NUM_CELLS 2\nNUM_ROW 1\n", kTimes2, "ERROR| can NOT read NUM_CAPACITY", 255},
        BadInput{"NegativeRows", 1, "NUM_CELLS 2\nNUM_ROW -1\nNUM_CAPACITY 9\n", kTimes2, "ERROR| can NOT read NUM_ROW",
                 255},
        BadInput{"ShortRecord", 1, "NUM_CELLS 2\nNUM_ROW 1\nNUM_CAPACITY 100\n40 40 1 1 1 9\n40 40 1\n", kTimes2,
                 "ERROR| can NOT read record 1 of file: b.blocks", 255},
        BadInput{"NonNumericRecord", 1, "NUM_CELLS 2\nNUM_ROW 1\nNUM_CAPACITY 100\n40 40 1 x 1 9\n", kTimes2,
                 "ERROR| can NOT read record 0 of file: b.blocks", 255},
        BadInput{"HugeCount", 1, "NUM_CELLS 2000000000\nNUM_ROW 1\nNUM_CAPACITY 100\n40 40 1 1 1 9\n", kTimes2,
                 "ERROR| NUM_CELLS (2000000000) is more than file b.blocks can hold", 255},
        BadInput{"HugeCount2D", 2, "NUM_CELLS 2000000000\nNUM_CAPACITY 100\n40 40 1 1 1 9\n", kTimes2,
                 "ERROR| NUM_CELLS (2000000000) is more than file b.blocks can hold", 255},
        BadInput{"HugeRowCount", 1, "NUM_CELLS 0\nNUM_ROW 2000000000\nNUM_CAPACITY 100\n", "NUM_CELLS 0\nNUM_CP 0\n",
                 "ERROR| NUM_ROW (2000000000) is more than file b.blocks can hold", 255},
        BadInput{"HugeRegionCount", 1, kRows2, "NUM_CELLS 2\nNUM_CP 2000000000\n1 1\n1 1\n",
                 "ERROR| NUM_CP (2000000000) is more than file b.times can hold", 255},
        BadInput{"HugeRegionCountWithoutCharacters", 2, "NUM_CELLS 0\nNUM_CAPACITY 100\n",
                 "NUM_CELLS 0\nNUM_CP 2000000000\n", "ERROR| NUM_CP (2000000000) is more than file b.times can hold",
                 255},
        BadInput{"NegativeLength", 1, "NUM_CELLS 2\nNUM_ROW 1\nNUM_CAPACITY 100\n40 40 1 1 1 9\n-5 40 0 0 1 9\n",
                 kTimes2, "ERROR| can NOT read record 1 of file: b.blocks", 255},
        BadInput{"NegativeWidth", 1, "NUM_CELLS 2\nNUM_ROW 1\nNUM_CAPACITY 100\n40 -40 1 1 1 9\n40 40 0 0 1 9\n",
                 kTimes2, "ERROR| can NOT read record 0 of file: b.blocks", 255},
        BadInput{"LeftBlankLongerThanCharacter", 1,
                 "NUM_CELLS 2\nNUM_ROW 1\nNUM_CAPACITY 100\n40 40 41 1 1 9\n40 40 0 0 1 9\n", kTimes2,
                 "ERROR| can NOT read record 0 of file: b.blocks", 255},
        BadInput{"RightBlankLongerThanCharacter", 1,
                 "NUM_CELLS 2\nNUM_ROW 1\nNUM_CAPACITY 100\n40 40 1 1 1 9\n10 40 0 11 1 9\n", kTimes2,
                 "ERROR| can NOT read record 1 of file: b.blocks", 255},
        BadInput{"TimesCountDiffers", 1, kRows2, "NUM_CELLS 1\nNUM_CP 1\n1\n",
                 "ERROR| in times file, num_cells (1) != NUM_CELLS(2)", 255},
        BadInput{"TimesCountMissing", 1, kRows2, "NUM_CP 1\n1\n1\n",
                 "ERROR| in times file, num_cells (-1) != NUM_CELLS(2)", 255},
        BadInput{"NoRegionCount", 1, kRows2, "NUM_CELLS 2\n1\n1\n", "ERROR| can NOT read NUM_CP", 255},
        BadInput{"ShortTimes", 1, kRows2, "NUM_CELLS 2\nNUM_CP 2\n1 1\n1\n",
                 "ERROR| can NOT read record 1 of file: b.times", 255},
        BadInput{"NoBlocks2D", 2, nullptr, kTimes2, "ERROR: b.blocks could not be opened successfully", 255},
        BadInput{"RowsPlannedAs2D", 2, kRows2, kTimes2,
                 "ERROR| b.blocks is a rows (1D) benchmark: plan it with -type 1", 255},
        BadInput{"TwoDPlannedAsRows", 1,
                 "NUM_CELLS 2\nNUM_CAPACITY 100\nNUM_ROW 1\nNUM_CAPACITY 100\n40 40 1 1 1 9\n40 40 1 1 1 9\n", kTimes2,
                 "ERROR| b.blocks is a 2D benchmark: plan it with -type 2", 255},
        BadInput{"NoRegion", 1, kRows2, "NUM_CELLS 2\nNUM_CP 0\n",
                 "ERROR| NUM_CP is 0 in file b.times: the benchmark has no region", 255},
        BadInput{"NegativeTimes", 1, kRows2, "NUM_CELLS 2\nNUM_CP 2\n1 1\n3 -10\n",
                 "ERROR| can NOT read record 1 of file: b.times", 255},
        BadInput{"NegativeLeftBlank", 1, "NUM_CELLS 2\nNUM_ROW 1\nNUM_CAPACITY 100\n40 40 1 1 1 9\n40 40 -3 1 1 9\n",
                 kTimes2, "ERROR| can NOT read record 1 of file: b.blocks", 255},
        BadInput{"NegativeRightBlank", 1, "NUM_CELLS 2\nNUM_ROW 1\nNUM_CAPACITY 100\n40 40 1 -1 1 9\n40 40 1 1 1 9\n",
                 kTimes2, "ERROR| can NOT read record 0 of file: b.blocks", 255},
        BadInput{"NegativeShots", 1, "NUM_CELLS 2\nNUM_ROW 1\nNUM_CAPACITY 100\n40 40 1 1 1 -9\n40 40 1 1 1 9\n",
                 kTimes2, "ERROR| can NOT read record 0 of file: b.blocks", 255},
        BadInput{"ZeroLength", 1, "NUM_CELLS 2\nNUM_ROW 1\nNUM_CAPACITY 100\n40 40 1 1 1 9\n0 40 0 0 1 9\n", kTimes2,
                 "ERROR| can NOT read record 1 of file: b.blocks", 255},
        BadInput{"ZeroWidth", 1, "NUM_CELLS 2\nNUM_ROW 1\nNUM_CAPACITY 100\n40 0 0 0 1 9\n40 40 1 1 1 9\n", kTimes2,
                 "ERROR| can NOT read record 0 of file: b.blocks", 255},
        BadInput{"RowsBeyond32Bits", 1, "#\nNUM_CELLS 1\nNUM_ROW 60\nNUM_CAPACITY 100\n40 40000000 1 1 1 9\n",
                 "NUM_CELLS 1\nNUM_CP 1\n1\n",
                 "ERROR| NUM_ROW (60) rows of height 40000000 in file b.blocks exceed 32-bit coordinates", 255},
        BadInput{"NegativeBlank2D", 2, "NUM_CELLS 2\nNUM_CAPACITY 100\n40 40 1 -2 9 1\n40 40 1 1 9 1\n", kTimes2,
                 "ERROR| can NOT read record 0 of file: b.blocks", 255},
        BadInput{"NegativeShots2D", 2, "NUM_CELLS 2\nNUM_CAPACITY 100\n40 40 1 1 9 1\n40 40 1 1 9 -1\n", kTimes2,
                 "ERROR| can NOT read record 1 of file: b.blocks", 255},
        BadInput{"NoCapacity2D", 2, "NUM_CELLS 2\nNUM_ROW 1\n", kTimes2, "ERROR| can NOT read NUM_CAPACITY", 255},
        BadInput{"ShortRecord2D", 2, "NUM_CELLS 1\nNUM_CAPACITY 100\n40 40 1\n", "NUM_CELLS 1\nNUM_CP 1\n1\n",
                 "ERROR| can NOT read record 0 of file: b.blocks", 255},
        BadInput{"ZeroSize2D", 2, "NUM_CELLS 2\nNUM_CAPACITY 100\n40 40 1 1 9 1\n0 0 0 0 9 1\n", kTimes2,
                 "ERROR| can NOT read record 1 of file: b.blocks", 255},
        BadInput{"NegativeLength2D", 2, "NUM_CELLS 2\nNUM_CAPACITY 100\n40 -40 0 0 9 1\n40 40 1 1 9 1\n", kTimes2,
                 "ERROR| can NOT read record 0 of file: b.blocks", 255},
        BadInput{"HorizontalBlankLongerThanLength2D", 2,
                 "NUM_CELLS 2\nNUM_CAPACITY 100\n40 30 31 1 9 1\n40 40 1 1 9 1\n", kTimes2,
                 "ERROR| can NOT read record 0 of file: b.blocks", 255},
        BadInput{"VerticalBlankLongerThanWidth2D", 2, "NUM_CELLS 2\nNUM_CAPACITY 100\n40 40 1 1 9 1\n20 40 1 21 9 1\n",
                 kTimes2, "ERROR| can NOT read record 1 of file: b.blocks", 255}),
    [](const testing::TestParamInfo<BadInput>& info) { return info.param.name; });

}  // namespace

namespace {

// On a terminal the long loops show their progress on standard error; the
// standard output stays that of a redirected run.
TEST(Torvel, ShowsProgressOnlyOnATerminal) {
    WorkDir dir;
    const std::string run = "./torvel -type 1 -algo 1 -bench benchmark/1D_60";
    // Redirected to a file, the run writes nothing to standard error.
    const auto plain = dir.run(run + " > plain.txt");
    ASSERT_EQ(plain.status, 0);
    EXPECT_EQ(plain.err, "");
    // script runs the planner on a pseudo-terminal whose output becomes this run's output. With
    // standard output sent to terminal.txt, what remains there is the progress written to standard
    // error, redrawn in place with carriage returns.
    const auto onTerminal = dir.run("script -qec '" + run + " > terminal.txt' /dev/null");
    ASSERT_EQ(onTerminal.status, 0);
    EXPECT_NE(onTerminal.out.find("\rsuccessive rounding: solver run 1, "), std::string::npos) << onTerminal.out;
    EXPECT_NE(onTerminal.out.find(" characters decided, "), std::string::npos);
    // Being on a terminal changes only standard error, not the saved standard output.
    EXPECT_EQ(dir.read("terminal.txt"), dir.read("plain.txt"));
}

}  // namespace
