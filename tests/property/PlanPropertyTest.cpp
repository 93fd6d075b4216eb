// Every strategy on many small random benchmarks, with the real programs and
// with stand-in packers that place nothing, write garbage or stack their
// blocks: every plan torvel writes must pass the stencil checker, and the
// statistics it prints must equal the checker's recount.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>
#include <string>

#include "WorkDir.h"
#include "benchgen/Generator.h"
#include "benchgen/Writer.h"

#ifndef PROPERTY_BENCHMARKS_SHARE
// Divides each case's seed count in the sanitized build; the default of 1 runs every seed.
#define PROPERTY_BENCHMARKS_SHARE 1
#endif

namespace {

// Packers that stand in for the real ones.
enum class Packer { Real, NoFile, Zero, Garbage, Stacked, Scattered };

// One parameter set: the planner form and strategy passed to torvel, how many seeds, the largest
// candidate count and which packer to install.
struct Case {
    const char* name;
    int type;
    int algo;
    int benchmarks;  // how many seeds, before the sanitized build's share
    int maxCells;    // candidates per benchmark: 3 up to this many
    Packer packer;
};

// Lets gtest name a failing case by its `name` instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// A small benchmark that depends only on the seed.
benchgen::Options benchmarkOptions(const Case& c, unsigned seed, const std::string& prefix) {
    benchgen::Options o;
    o.seed = seed;
    o.out = prefix;
    // Gives 3 to maxCells candidates, so maxCells must exceed 2; e.g. maxCells 10, seed 9: 3 + 9 %
    // 8 = 4.
    o.cells = 3 + static_cast<int>(seed % static_cast<unsigned>(c.maxCells - 2));
    // Regions run from 1 to 6 and blank bounds from {1..3, 4..10}, all fixed by the seed.
    o.regions = 1 + static_cast<int>(seed % 6);
    o.blank = {1 + static_cast<int>(seed % 3), 4 + static_cast<int>(seed % 7)};
    // Type 1 is the row form: 1 to 4 rows of capacity 80 to 180 in steps of 20; otherwise a plane
    // of side 70 to 175 in steps of 15.
    if (c.type == 1) {
        o.model = benchgen::Model::Rows;
        o.rows = 1 + static_cast<int>(seed % 4);
        o.capacity = 80 + 20 * static_cast<int>(seed % 6);
    } else {
        o.model = benchgen::Model::Plane;
        o.capacity = 70 + 15 * static_cast<int>(seed % 8);
    }
    return o;
}

// The text written to out.fp by each stand-in packer; the blocks come from
// output.blocks, the side from floorsize.input.
std::string packerBody(Packer p) {
    switch (p) {
        // Succeeds without writing out.fp.
        case Packer::NoFile: return "exit 0\n";
        case Packer::Zero: return "echo 0 > out.fp\n";
        case Packer::Garbage:
            // Claims 9 blocks whatever the count, gives each a non-numeric x and a fractional y,
            // then ends with a malformed line.
            return "awk '/hardrectilinear/ {n++; print $1, \"x\", 1.5 * n} END {print \"M\", \"-\", \"?\"}' output.blocks "
                   "> body; (echo 9; cat body) > out.fp\n";
        case Packer::Stacked:
            // Writes the block count first, then puts every block at 0 0 so they all overlap.
            return "awk '/hardrectilinear/ {n++; line[n] = $1 \" 0 0\"} "
                   "END {print n; for (i = 1; i <= n; i++) print line[i]}' output.blocks > out.fp\n";
        case Packer::Scattered:
            // Reads the side from the first field of floorsize.input and places blocks at random
            // from -10 to side + 9, with srand(7) so each run draws the same positions.
            return "s=$(cut -d' ' -f1 floorsize.input)\n"
                   "awk -v s=\"$s\" 'BEGIN {srand(7)} /hardrectilinear/ {n++; line[n] = $1 \" \" int(rand() * (s + 20)) - 10 "
                   "\" \" int(rand() * (s + 20)) - 10} END {print n; for (i = 1; i <= n; i++) print line[i]}' "
                   "output.blocks > out.fp\n";
        case Packer::Real: break;
    }
    // Packer::Real never gets a script; installPacker returns before asking.
    return "";
}

void installPacker(const WorkDir& dir, Packer p) {
    if (p == Packer::Real) return;
    for (const char* name : {"bin/boxlay.exe", "bin/tilvane.exe"}) {
        dir.write(name, "#!/bin/sh\n" + packerBody(p));
        // Mode 0755 makes the script executable, since torvel runs it as a program.
        chmod(dir.file(name).c_str(), 0755);
    }
}

// A number after a label of torvel's result statistics.
long long statistic(const std::string& out, const std::string& label) {
    std::smatch m;
    // Returns -1 when the label is missing, so the comparison with the checker's count then fails.
    if (!std::regex_search(out, m, std::regex(label + " *: *(-?[0-9]+)"))) return -1;
    return std::stoll(m[1]);
}

class AllStrategies : public testing::TestWithParam<Case> {};

TEST_P(AllStrategies, WriteLegalPlansWithRecountedStatistics) {
    const Case& c = GetParam();
    // At least one seed runs even when the share exceeds the case's count.
    const int benchmarks = std::max(1, c.benchmarks / PROPERTY_BENCHMARKS_SHARE);
    for (unsigned seed = 1; seed <= static_cast<unsigned>(benchmarks); ++seed) {
        // A fresh directory per seed keeps plans and packer output from carrying over between
        // seeds.
        WorkDir dir;
        const benchgen::Options options = benchmarkOptions(c, seed, dir.file("b"));
        // writeBenchmark returns an empty string on success and an error text otherwise.
        ASSERT_EQ(benchgen::writeBenchmark(options, benchgen::generate(options)), "");
        installPacker(dir, c.packer);
        const std::string command = "./torvel -type " + std::to_string(c.type) + " -algo " + std::to_string(c.algo) +
                                    " -bench b -plan plan.txt";
        SCOPED_TRACE("benchgen seed " + std::to_string(seed) + ", cells " + std::to_string(options.cells) +
                     ", capacity " + std::to_string(options.capacity) + ", rows " + std::to_string(options.rows) +
                     ", regions " + std::to_string(options.regions) + ": " + command);
        const auto run = dir.run(command);
        // With no packer output torvel must fail with status 255 and leave no plan, so there is
        // nothing for the checker to check.
        if (c.packer == Packer::NoFile) {
            EXPECT_EQ(run.status, 255) << run.out;
            EXPECT_FALSE(dir.exists("plan.txt"));
            continue;
        }
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        // The checker recounts legality and shots from the benchmark and the plan alone,
        // independently of torvel.
        const auto check = dir.run("./bin/stencilcheck --bench b --plan plan.txt");
        EXPECT_EQ(check.status, 0) << check.out;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(check.out, m, std::regex("legal: ([0-9]+) characters, system shots (-?[0-9]+)")))
            << check.out;
        // torvel's printed statistics must match the checker's recount of characters and system
        // shots.
        EXPECT_EQ(statistic(run.out, "# of Characters on Stencil"), std::stoll(m[1])) << run.out;
        EXPECT_EQ(statistic(run.out, "# of Shot for the whole CP/MCC System"), std::stoll(m[2])) << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plans, AllStrategies,
    testing::Values(Case{"Rows1", 1, 1, 12, 10, Packer::Real}, Case{"Rows2", 1, 2, 8, 7, Packer::Real},
                    Case{"Rows3", 1, 3, 30, 20, Packer::Real}, Case{"Rows4", 1, 4, 30, 20, Packer::Real},
                    Case{"Plane1", 2, 1, 30, 20, Packer::Real}, Case{"Plane2", 2, 2, 10, 5, Packer::Real},
                    Case{"Plane3", 2, 3, 30, 20, Packer::Real}, Case{"Plane4", 2, 4, 40, 20, Packer::Real},
                    Case{"Plane1PackerWritesNoFile", 2, 1, 4, 10, Packer::NoFile},
                    Case{"Plane3PackerWritesZero", 2, 3, 8, 10, Packer::Zero},
                    Case{"Plane4PackerWritesGarbage", 2, 4, 8, 10, Packer::Garbage},
                    Case{"Plane1PackerStacks", 2, 1, 8, 12, Packer::Stacked},
                    Case{"Plane3PackerStacks", 2, 3, 8, 12, Packer::Stacked},
                    Case{"Plane4PackerStacks", 2, 4, 8, 12, Packer::Stacked},
                    Case{"Plane1PackerScatters", 2, 1, 10, 14, Packer::Scattered},
                    Case{"Plane4PackerScatters", 2, 4, 10, 14, Packer::Scattered}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
