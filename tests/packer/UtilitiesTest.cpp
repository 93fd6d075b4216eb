// Parameter records, verbosity, timer, run-information block and fatal reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PackerTestSupport.h"
#include "RunInfo.h"
#include "db/Fatal.h"
#include "ovktimer.h"
#include "paramproc.h"
#include "verbosity.h"

namespace {

// An argument vector that outlives the Param records built from it.
struct Args {
    // The pointers are taken from words_ after it is moved into the member, so they stay valid for
    // as long as this Args lives.
    explicit Args(std::vector<std::string> words) : words_(std::move(words)) {
        for (const std::string& word : words_) pointers_.push_back(word.c_str());
    }
    int argc() const { return static_cast<int>(pointers_.size()); }
    const char* const* argv() const { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<const char*> pointers_;
};

// Builds a Param that scans the whole argument vector for one key of the given kind.
Param lookup(const Args& args, const char* key, Param::Type kind) { return Param(key, kind, args.argc(), args.argv()); }

// A key matches whether it is written with "--", "+" or "-" before it.
TEST(Param, FindsKeysWrittenWithOneOrTwoDashesOrPlus) {
    const Args args({"boxlay", "--f", "base", "+n", "7", "-t", "2.5"});
    EXPECT_STREQ(lookup(args, "f", Param::STRING).getString(), "base");
    EXPECT_EQ(lookup(args, "n", Param::INT).getInt(), 7);
    EXPECT_DOUBLE_EQ(lookup(args, "t", Param::DOUBLE).getDouble(), 2.5);
}

// Bare words, a key in another case and a longer key that starts with the same letter ("-ff") all
// fail to match "f".
TEST(Param, IgnoresWordsThatAreNoOptionAndKeysThatDifferInCase) {
    const Args args({"boxlay", "f", "x", "-F", "y", "-ff", "z"});
    EXPECT_FALSE(lookup(args, "f", Param::STRING).found());
}

// The first "-s" wins, and its "-5" read as unsigned wraps to 4294967291; "abc" read as INT gives
// 0 yet still counts as given.
TEST(Param, TakesTheFirstOccurrenceAndAnyFollowingWord) {
    const Args args({"boxlay", "-s", "-5", "-s", "9", "-n", "abc"});
    EXPECT_EQ(lookup(args, "s", Param::UNSIGNED).getUnsigned(), 4294967291u);
    const Param n = lookup(args, "n", Param::INT);
    EXPECT_TRUE(n.intGiven());
    EXPECT_EQ(n.getInt(), 0);
}

// With nothing after the key, the value stays at its initial one (-1 for INT, -1.23456 for
// DOUBLE); that DOUBLE counts as given, but the STRING does not.
TEST(Param, KeyAsLastWordKeepsTheInitialValue) {
    EXPECT_EQ(lookup(Args({"boxlay", "-n"}), "n", Param::INT).getInt(), -1);
    const Param t = lookup(Args({"boxlay", "-t"}), "t", Param::DOUBLE);
    EXPECT_TRUE(t.doubleGiven());
    EXPECT_DOUBLE_EQ(t.getDouble(), -1.23456);
    const Param f = lookup(Args({"boxlay", "-f"}), "f", Param::STRING);
    EXPECT_TRUE(f.found());
    EXPECT_FALSE(f.stringGiven());
}

// 4294967295 counts as "not given" for UNSIGNED, while one less does count.
TEST(Param, UnsignedMaximumCountsAsNotGiven) {
    EXPECT_FALSE(lookup(Args({"boxlay", "-s", "4294967295"}), "s", Param::UNSIGNED).unsignedGiven());
    EXPECT_TRUE(lookup(Args({"boxlay", "-s", "4294967294"}), "s", Param::UNSIGNED).unsignedGiven());
}

// given() depends on the kind: the values shown for -u, -d and -s count as not given, and a
// missing value after "-e" is not given as STRING but is given as DOUBLE.
TEST(Param, GivenFollowsTheKind) {
    const Args args({"boxlay", "-fl", "-i", "-u", "4294967295", "-d", "-1.29384756657", "-s", "Uninitialized", "-e"});
    EXPECT_TRUE(lookup(args, "fl", Param::FLAG).given());
    EXPECT_TRUE(lookup(args, "i", Param::INT).given());
    EXPECT_FALSE(lookup(args, "u", Param::UNSIGNED).given());
    EXPECT_FALSE(lookup(args, "d", Param::DOUBLE).given());
    EXPECT_FALSE(lookup(args, "s", Param::STRING).given());
    EXPECT_FALSE(lookup(args, "e", Param::STRING).given());
    EXPECT_TRUE(lookup(args, "e", Param::DOUBLE).given());
    EXPECT_FALSE(lookup(args, "x", Param::FLAG).given());
}

// The NOPARAM probe reports found only when argc is 0 or 1.
TEST(Param, ProbeIsFoundOnlyForAnEmptyCommandLine) {
    EXPECT_TRUE(Param(Param::NOPARAM, 1).found());
    EXPECT_TRUE(Param(Param::NOPARAM, 0).found());
    EXPECT_FALSE(Param(Param::NOPARAM, 2).found());
}

// Misuse of the parameter API ends the process, and a wrong-kind read also prints the random-seed
// line after the message.
TEST(ParamDeathTest, ProgrammingErrorsAreFatal) {
    const Args args({"boxlay", "-n", "3"});
    const std::string seed = "The random seed for this run was 4294967295";
    EXPECT_DEATH(lookup(args, "", Param::INT),
                 " Zero length key for command line parameter  \\(Fatal error in paramproc:");
    EXPECT_DEATH(lookup(args, "n", static_cast<Param::Type>(6)), " Unknown command line parameter");
    EXPECT_DEATH(Param(Param::FLAG, 1), "This constructor can only work with Param:NOPARAM");
    EXPECT_DEATH(lookup(args, "n", Param::INT).getDouble(), " Parameter is not DOUBLE .*\n" + seed);
    EXPECT_DEATH(lookup(args, "m", Param::INT).getInt(), "Parameter not found: you need to check for this first");
    EXPECT_DEATH(lookup(args, "n", Param::INT).getString(), " Parameter is not STRING");
    EXPECT_DEATH(lookup(args, "u", Param::UNSIGNED).getUnsigned(), "UNSIGNED Parameter not found");
}

struct VerbosityCase {
    std::vector<std::string> args;
    std::vector<unsigned> levels;
    std::string printed;
};

// Defaults are three levels of 1; "silent" and "0" give three zeros; "_", space and other
// non-digits all separate levels; -h or -help prints the usage line and keeps the defaults,
// ignoring -verb.
TEST(Verbosity, LevelsFromTheCommandLine) {
    const VerbosityCase cases[] = {
        {{"boxlay"}, {1, 1, 1}, ""},
        {{"boxlay", "-verb", "silent"}, {0, 0, 0}, ""},
        {{"boxlay", "-verb", "0"}, {0, 0, 0}, ""},
        {{"boxlay", "-verb", "2_0_5_7"}, {2, 0, 5, 7}, ""},
        {{"boxlay", "-verb", "3 x4;5"}, {3, 4, 5}, ""},
        {{"boxlay", "-h", "-verb", "9_9"}, {1, 1, 1}, " -verb 1_1_1 | silent \n"},
        {{"boxlay", "-help"}, {1, 1, 1}, " -verb 1_1_1 | silent \n"},
    };
    for (const VerbosityCase& c : cases) {
        const Args args(c.args);
        CoutCapture out;
        const Verbosity verbosity(args.argc(), args.argv());
        EXPECT_EQ(verbosity.levels, c.levels) << c.args.back();
        EXPECT_EQ(out.str(), c.printed) << c.args.back();
    }
}

// Fewer than three levels, a level above INT_MAX (even one that overflows) and too many levels are
// fatal.
TEST(VerbosityDeathTest, BadTextsAreFatal) {
    auto build = [](std::vector<std::string> words) {
        const Args args(std::move(words));
        Verbosity verbosity(args.argc(), args.argv());
    };
    EXPECT_DEATH(build({"boxlay", "-verb", "1_2"}),
                 " Can't ctruct Verbosity: need at least 3 levels\n   \\(Fatal error in verbosity:");
    EXPECT_DEATH(build({"boxlay", "-verb", "1_1_2147483648"}), "Verbosity levels can't be >INT_MAX");
    EXPECT_DEATH(build({"boxlay", "-verb", "1_1_99999999999999999999999"}), "Verbosity levels can't be >INT_MAX");
    std::string many = "1";
    // Gives 101 numbers in all, one past the limit the message names.
    for (int k = 0; k < 100; ++k) many += "_1";
    EXPECT_DEATH(build({"boxlay", "-verb", many}), "This ctor can't work with 100\\+ verbosity levels");
}

// Readings are allowed only while the timer is stopped, cpuTime is user plus system time, and
// starting or stopping twice in a row is fatal.
TEST(TimerDeathTest, ReadsOnlyWhenStopped) {
    Timer timer(5);
    EXPECT_DOUBLE_EQ(timer.limit(), 5);
    timer.stop();
    EXPECT_GE(timer.userTime(), 0);
    EXPECT_GE(timer.systemTime(), 0);
    EXPECT_DOUBLE_EQ(timer.cpuTime(), timer.userTime() + timer.systemTime());
    EXPECT_GE(timer.realTime(), 0);
    timer.start(0);
    EXPECT_DEATH(timer.userTime(), "Have to stop timer to get a reading\n  \\(Fatal error in ovktimer:");
    EXPECT_DEATH(timer.start(0), "Can't start timer twice");
    timer.stop();
    EXPECT_DEATH(timer.stop(), "Can't stop timer twice!");
}

// RunInfo is a process-wide singleton, so lines added here stay for later tests; higher priorities
// print first, and equal ones print in the order they were added.
TEST(RunInfo, PrintsHighestPriorityFirstAndEqualOnesInOrder) {
    // The program's own notice is registered at start-up with priority 0.
    std::ostringstream before;
    RunInfo::instance().print(before);
    EXPECT_EQ(before.str().rfind("-=##=oooooo===<\n", 0), 0u);

    RunInfo::instance().add(5, "five|");
    RunInfo::instance().add(-1, "minus|");
    RunInfo::instance().add(5, "five again|");
    std::ostringstream after;
    RunInfo::instance().print(after);
    EXPECT_EQ(after.str(), "five|five again|" + before.str() + "minus|");
}

// A fatal report prints a blank line, the message, the unit and line number, then the random-seed
// line.
TEST(FatalDeathTest, ReportNamesUnitLineAndSeed) {
    EXPECT_DEATH(tarselfp::reportFatal("broken\n", "FPcommon", 42),
                 "^\nbroken\n  \\(Fatal error in FPcommon:42\\)\nThe random seed for this run was 4294967295\n");
}

}  // namespace
