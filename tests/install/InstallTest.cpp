#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "WorkDir.h"

namespace fs = std::filesystem;

namespace {

// One staged install for the whole suite: DESTDIR and a prefix of its own,
// as a packager would run it.
class Installed : public testing::Test {
protected:
    static void SetUpTestSuite() {
        stage_ = new WorkDir();
        const auto r = stage_->run("DESTDIR=\"$PWD/stage\" cmake --install '" + std::string(TORVEL_BINARY_DIR) +
                                   "' --prefix /opt/torvel");
        ASSERT_EQ(r.status, 0) << r.out << r.err;
    }
    static void TearDownTestSuite() {
        delete stage_;
        stage_ = nullptr;
    }
    static std::string prefix() { return stage_->file("stage/opt/torvel"); }
    static std::string benchmark(const std::string& name) { return prefix() + "/share/torvel/benchmark/" + name; }

    // Runs a command line in `dir` with only the installed bin/ and the
    // system's directories on the PATH.
    static WorkDir::Result onPath(const WorkDir& dir, const std::string& commandLine) {
        return dir.run("PATH='" + prefix() + "/bin':/usr/bin:/bin " + commandLine);
    }

    static WorkDir* stage_;
};
WorkDir* Installed::stage_ = nullptr;

// A directory with nothing in it: no helper, no benchmark.
void empty(const WorkDir& dir) {
    for (const std::string& name : dir.entries()) fs::remove_all(dir.file(name));
}

struct Strategy {
    int type;
    int algo;
    const char* bench;
};

void PrintTo(const Strategy& s, std::ostream* os) { *os << s.type << "_" << s.algo << "_" << s.bench; }

class InstalledStrategy : public Installed, public testing::WithParamInterface<Strategy> {};

// The installed torvel, started by name in an empty directory, finds its
// helpers beside itself and plans the same stencil as the build's run/.
TEST_P(InstalledStrategy, PlansAsInTheBuiltWorkingDirectory) {
    const Strategy s = GetParam();
    const std::string arguments = "-type " + std::to_string(s.type) + " -algo " + std::to_string(s.algo) + " -bench '" +
                                  benchmark(s.bench) + "' -plan plan.txt";
    WorkDir built;
    const auto reference = built.run("./torvel " + arguments);
    ASSERT_EQ(reference.status, 0) << reference.out;

    WorkDir elsewhere;
    empty(elsewhere);
    const auto r = onPath(elsewhere, "torvel " + arguments);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(elsewhere.read("plan.txt"), built.read("plan.txt"));
    // The working files are gone; the exact program keeps its LP file.
    std::vector<std::string> kept = {"plan.txt"};
    if (s.algo == 2) kept.insert(kept.begin(), "ILP.lp");
    if (s.algo == 2 && s.type == 2) kept = {"ILP.lp", "gurobi.log", "plan.txt", "problem.sol"};
    EXPECT_EQ(elsewhere.entries(), kept);
}

INSTANTIATE_TEST_SUITE_P(BothForms, InstalledStrategy,
                         testing::Values(Strategy{1, 1, "1D_60"}, Strategy{1, 2, "1D_60"}, Strategy{1, 3, "1D_60"},
                                         Strategy{1, 4, "1D_60"}, Strategy{1, 5, "1D_60"}, Strategy{2, 1, "2D_tiny"},
                                         Strategy{2, 2, "2D_tiny"}, Strategy{2, 3, "2D_tiny"},
                                         Strategy{2, 4, "2D_tiny"}, Strategy{2, 5, "2D_tiny"}),
                         [](const testing::TestParamInfo<Strategy>& info) {
                             return std::to_string(info.param.type) + "D_" + std::to_string(info.param.algo);
                         });

// Every program on the PATH answers --help and --version with status 0.
TEST_F(Installed, EveryProgramHasHelpAndVersion) {
    WorkDir dir;
    empty(dir);
    for (const char* program : {"torvel", "boxlay", "tilvane", "stencilcheck", "lpbound", "benchgen", "torvel-sweep"}) {
        for (const char* word : {"--help", "--version"}) {
            const auto r = onPath(dir, std::string(program) + " " + word);
            EXPECT_EQ(r.status, 0) << program << " " << word << "\n" << r.out << r.err;
            EXPECT_FALSE(r.out.empty()) << program << " " << word;
        }
    }
    EXPECT_TRUE(dir.entries().empty());
    const auto version = onPath(dir, "torvel --version");
    EXPECT_EQ(version.out, "torvel 2.1\n");
    // The tour solver stays off the PATH (another LKH may be there) but
    // answers too.
    const auto tour = onPath(dir, "'" + prefix() + "/libexec/torvel/bin/LKH' --help");
    EXPECT_EQ(tour.status, 0) << tour.err;
}

// A torvel without its helpers names the one it misses, ends with 255 and
// leaves no exchange file behind.
struct Missing {
    int type;
    int algo;
    const char* helper;
};

void PrintTo(const Missing& m, std::ostream* os) { *os << m.type << "_" << m.algo; }

class MissingHelper : public Installed, public testing::WithParamInterface<Missing> {};

TEST_P(MissingHelper, IsNamedAndNothingIsLeft) {
    const Missing m = GetParam();
    WorkDir dir;
    empty(dir);
    fs::copy_file(prefix() + "/libexec/torvel/torvel", dir.file("torvel"));
    const std::string bench = benchmark(m.type == 1 ? "1D_60" : "2D_tiny");
    const auto r = dir.run("./torvel -type " + std::to_string(m.type) + " -algo " + std::to_string(m.algo) +
                           " -bench '" + bench + "'");
    EXPECT_EQ(r.status, 255) << r.out;
    EXPECT_NE(r.out.find(std::string("ERROR| helper program ") + m.helper +
                         " not found (neither in the working directory nor in " + dir.path() + ")\n"),
              std::string::npos)
        << r.out;
    std::vector<std::string> kept = {"torvel"};
    if (m.algo == 2) kept.insert(kept.begin(), "ILP.lp");
    EXPECT_EQ(dir.entries(), kept);
}

INSTANTIATE_TEST_SUITE_P(Helpers, MissingHelper,
                         testing::Values(Missing{1, 1, "rungrb.csh"}, Missing{1, 2, "rungrb.csh"},
                                         Missing{1, 3, "bin/LKH"}, Missing{2, 1, "bin/tilvane.exe"},
                                         Missing{2, 2, "rungrb.csh"}, Missing{2, 3, "bin/tilvane.exe"},
                                         Missing{2, 4, "bin/boxlay.exe"}),
                         [](const testing::TestParamInfo<Missing>& info) {
                             return std::to_string(info.param.type) + "D_" + std::to_string(info.param.algo);
                         });

}  // namespace
