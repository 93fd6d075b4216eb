#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "WorkDir.h"

namespace {

const std::string kSweep = std::string(TORVEL_SOURCE_DIR) + "/tools/sweep/sweep.sh";
const std::string kSlurm = std::string(TORVEL_SOURCE_DIR) + "/tools/sweep/slurm-array.sh";

std::string quoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string gridArguments(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += " " + quoted(line);
    return out;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

struct GridCase {
    std::vector<std::string> grid;
    std::string jobs;   // the job list, or
    std::string error;  // the message of a refused grid
};

TEST(SweepGrid, ListsEveryRunOnceOrRefusesTheGrid) {
    const std::vector<GridCase> cases{
        {{"bench 1D_60 2D_tiny", "algo 4 bound", "option 1 -preSelectRatio 0.1 0.3"},
         "1D_60 1 4 -preSelectRatio 0.1\n1D_60 1 4 -preSelectRatio 0.3\n1D_60 1 bound\n2D_tiny 2 4\n2D_tiny 2 bound\n",
         ""},
        {{"bench 2D_tiny", "algo 1", "option -clusternum 5 9", "option -clusterdist 0 1.5  # comment"},
         "2D_tiny 2 1 -clusternum 5 -clusterdist 0\n2D_tiny 2 1 -clusternum 5 -clusterdist 1.5\n"
         "2D_tiny 2 1 -clusternum 9 -clusterdist 0\n2D_tiny 2 1 -clusternum 9 -clusterdist 1.5\n",
         ""},
        // Two grids; a run both hold is listed once, where it first comes.
        {{"bench 1D_60", "algo 4", "", "bench 1D_60 2D_tiny", "algo 1 4"},
         "1D_60 1 4\n1D_60 1 1\n2D_tiny 2 1\n2D_tiny 2 4\n",
         ""},
        {{"bench 1D_99", "algo 1"}, "", "sweep: no benchmark 1D_99 in "},
        {{"bench 1D_60", "algo one"}, "", "sweep: strategy one is neither a number nor bound\n"},
        {{"bench 1D_60"}, "", "sweep: grid without an algo line\n"},
        {{"bench 1D_60", "algo 1", "option -preSelectRatio"}, "", "sweep: option line needs -name and values"},
        {{"benches 1D_60"}, "", "sweep: unknown grid line: benches 1D_60\n"},
    };
    for (const GridCase& c : cases) {
        WorkDir dir;
        const WorkDir::Result r = dir.run(kSweep + " -n -w " + TORVEL_WORKDIR + " -o out" + gridArguments(c.grid));
        SCOPED_TRACE(c.grid.front());
        if (c.error.empty()) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(dir.read("out/jobs.txt"), c.jobs);
        } else {
            EXPECT_EQ(r.status, 2);
            EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
            EXPECT_FALSE(dir.exists("out/jobs.txt"));
        }
    }
}

// The torvel command line a job line stands for, as the runs pass it.
std::string torvelArguments(const std::string& job) {
    std::istringstream in(job);
    std::string bench, type, algo, options, word;
    in >> bench >> type >> algo;
    while (in >> word) options += " " + word;
    return "-type " + type + " -algo " + algo + " -bench benchmark/" + bench + options +
           " -plan plan.txt -svg plan.svg -json result.json";
}

// Sequence numbers of the finished runs in a joblog (header line first).
std::multiset<int> finishedRuns(const std::string& joblog) {
    std::multiset<int> seqs;
    const std::vector<std::string> entries = lines(joblog);
    for (size_t i = 1; i < entries.size(); ++i) {
        std::istringstream fields(entries[i]);
        int seq = 0;
        std::string host, start, runtime, send, receive, exitval;
        fields >> seq >> host >> start >> runtime >> send >> receive >> exitval;
        EXPECT_EQ(exitval, "0") << entries[i];
        seqs.insert(seq);
    }
    return seqs;
}

// A working directory of the built programs whose torvel runs `before` (shell
// lines) and then the real torvel.
void writeWrappedWorkdir(const WorkDir& dir, const std::string& before) {
    const std::string real = TORVEL_WORKDIR;
    ASSERT_EQ(dir.run("mkdir wd && ln -s " + real + "/bin wd/bin && ln -s " + real +
                      "/benchmark wd/benchmark && ln -s " + real + "/rungrb.csh wd/rungrb.csh")
                  .status,
              0);
    dir.write("wd/torvel", "#!/bin/sh\n" + before + "exec " + real + "/torvel \"$@\"\n");
    ASSERT_EQ(dir.run("chmod +x wd/torvel").status, 0);
}

// A working directory whose torvel logs every call and, at its first run of
// 2D_tiny with strategy 4, kills the whole sweep (its session) like a lost host.
void writeKillingWorkdir(const WorkDir& dir) {
    writeWrappedWorkdir(dir, "echo \"$*\" >> " + dir.file("calls.log") +
                                 "\n"
                                 "case \"$*\" in *'-algo 4 -bench benchmark/2D_tiny'*)\n"
                                 "    if mkdir " +
                                 dir.file("killed") + " 2>/dev/null; then pkill -KILL -s \"$(cat " +
                                 dir.file("sweep.sid") +
                                 ")\"; sleep 5; fi ;;\n"
                                 "esac\n");
}

TEST(SweepResume, AKilledSweepResumesWithoutRepeatingOrLosingARun) {
    WorkDir dir;
    writeKillingWorkdir(dir);
    const std::string sweep = kSweep + " -w wd -o out -j 2" +
                              gridArguments({"bench 1D_60 2D_tiny", "algo 4 1", "option 1 -preSelectRatio 0.1 0.3"});
    // The sweep in its own session, so that the kill takes every process of it.
    dir.write("session.sh", "echo $$ > sweep.sid\nexec " + sweep + "\n");
    const WorkDir::Result killed = dir.run("TMPDIR=$PWD setsid -w sh session.sh");
    ASSERT_NE(killed.status, 0) << killed.out << killed.err;
    ASSERT_TRUE(dir.exists("killed"));
    // pkill reads the process list once: a job forked meanwhile lives on. A
    // lost host leaves none, so the rest of the session goes too.
    ASSERT_EQ(dir.run("while pkill -KILL -s \"$(cat sweep.sid)\"; do sleep 0.2; done").status, 0);
    const std::vector<std::string> jobs = lines(dir.read("out/jobs.txt"));
    ASSERT_EQ(jobs.size(), 6u);
    const std::multiset<int> before = finishedRuns(dir.read("out/joblog"));
    ASSERT_LT(before.size(), jobs.size());

    const WorkDir::Result resumed = dir.run("TMPDIR=$PWD " + sweep);
    ASSERT_EQ(resumed.status, 0) << resumed.out << resumed.err;
    EXPECT_NE(resumed.out.find("sweep: 6 runs (" + std::to_string(before.size()) + " done before)"), std::string::npos)
        << resumed.out;

    // Every run finished exactly once in the log; those finished before the
    // kill ran once in all, the others at most twice (killed, then again).
    EXPECT_EQ(finishedRuns(dir.read("out/joblog")), (std::multiset<int>{1, 2, 3, 4, 5, 6}));
    const std::vector<std::string> calls = lines(dir.read("calls.log"));
    for (size_t i = 0; i < jobs.size(); ++i) {
        const auto n = std::count(calls.begin(), calls.end(), torvelArguments(jobs[i]));
        if (before.count(static_cast<int>(i + 1)) > 0) {
            EXPECT_EQ(n, 1) << jobs[i];
        } else {
            EXPECT_TRUE(n == 1 || n == 2) << jobs[i] << ": " << n;
        }
    }

    // The report shows every run, each plan legal; nothing half-written is left.
    const std::string csv = dir.read("out/results.csv");
    EXPECT_EQ(lines(csv).size(), jobs.size() + 1) << csv;
    for (const std::string& row : lines(csv)) {
        if (row.rfind("benchmark,", 0) != 0) {
            EXPECT_NE(row.find(",ok,"), std::string::npos) << row;
        }
    }
    const std::string report = dir.read("out/results.md");
    EXPECT_NE(report.find("| 2D_tiny | 4 | - | ok |"), std::string::npos) << report;
    EXPECT_NE(report.find("| 1D_60 | 1 | -preSelectRatio 0.3 | ok |"), std::string::npos) << report;
    EXPECT_EQ(dir.run("ls -a out/runs | grep -c partial").out, "0\n");
    EXPECT_EQ(dir.run("ls out/runs/*/check.txt | wc -l").out, "6\n");
    EXPECT_EQ(dir.run("grep -l '^check=legal' out/runs/*/result.txt | wc -l").out, "6\n");
}

// A stray run of a killed sweep ends after the resumed sweep finished the
// same run: what the resumed one left stays.
TEST(SweepRun, KeepsWhatAnotherRunFinishedMeanwhile) {
    WorkDir dir;
    writeWrappedWorkdir(dir, "mkdir -p " + dir.file("out/runs/2D_tiny_4") + " && echo other > " +
                                 dir.file("out/runs/2D_tiny_4/result.txt") + "\n");
    const WorkDir::Result r =
        dir.run("TMPDIR=$PWD " + std::string(TORVEL_SOURCE_DIR) + "/bench/run-one.sh wd out 60 2D_tiny 2 4");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("done  2D_tiny_4: not kept, another run finished it"), std::string::npos) << r.out;
    EXPECT_EQ(dir.read("out/runs/2D_tiny_4/result.txt"), "other\n");
    EXPECT_EQ(dir.run("ls -A out/runs").out, "2D_tiny_4\n");
    EXPECT_EQ(dir.run("ls -d torvel-run-* 2>/dev/null | wc -l").out, "0\n");
}

TEST(SweepSlurm, AnArrayTaskRunsItsLineOnce) {
    WorkDir dir;
    ASSERT_EQ(dir.run(kSweep + " -n -w " + TORVEL_WORKDIR + " -o out 'bench 1D_60 2D_tiny' 'algo 4'").status, 0);
    const std::string task = "TMPDIR=$PWD SLURM_ARRAY_TASK_ID=";
    const std::string args = std::string(" ") + TORVEL_WORKDIR + " out 60";
    const WorkDir::Result first = dir.run(task + "2 " + kSlurm + args);
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_NE(first.out.find("done  2D_tiny_4: ok, check legal"), std::string::npos) << first.out;
    EXPECT_TRUE(dir.exists("out/runs/2D_tiny_4/plan.txt"));
    EXPECT_FALSE(dir.exists("out/runs/1D_60_4"));
    EXPECT_EQ(dir.run(task + "2 " + kSlurm + args).out, "done  2D_tiny_4 (before)\n");
    const WorkDir::Result beyond = dir.run(task + "3 " + kSlurm + args);
    EXPECT_EQ(beyond.status, 2);
    EXPECT_NE(beyond.err.find("no job 3 in out/jobs.txt"), std::string::npos) << beyond.err;
}

// A results directory that holds runs the sweep did not list is left as it
// is: a listing refuses it, a sweep asks for -F.
TEST(SweepSafety, NeverDeletesRunsItDidNotList) {
    WorkDir dir;
    ASSERT_EQ(dir.run("mkdir -p out/runs/mine && echo keep > out/runs/mine/result.txt").status, 0);
    const std::string grid = std::string(" -w ") + TORVEL_WORKDIR + " -o out 'bench 2D_tiny' 'algo 4'";
    for (const char* flags : {" -n", ""}) {
        const WorkDir::Result r = dir.run(kSweep + flags + grid);
        EXPECT_EQ(r.status, 2) << flags;
        EXPECT_NE(r.err.find("holds another sweep: use -F"), std::string::npos) << r.err;
        EXPECT_EQ(dir.read("out/runs/mine/result.txt"), "keep\n");
        EXPECT_FALSE(dir.exists("out/jobs.txt"));
    }
    ASSERT_EQ(dir.run(kSweep + " -n -F" + grid).status, 2);
    EXPECT_TRUE(dir.exists("out/runs/mine/result.txt"));
    const WorkDir::Result fresh = dir.run("TMPDIR=$PWD " + kSweep + " -F" + grid);
    EXPECT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_FALSE(dir.exists("out/runs/mine"));
    EXPECT_TRUE(dir.exists("out/runs/2D_tiny_4/result.txt"));
}

// Paths reach GNU parallel's shell quoted, and a grid file is a file
// whatever its name.
TEST(SweepSafety, TakesEveryPathAsItIs) {
    WorkDir dir;
    ASSERT_EQ(
        dir.run("ln -s " + std::string(TORVEL_WORKDIR) + " 'w d' && printf 'bench 2D_tiny\\nalgo 4\\n' > x=1.grid")
            .status,
        0);
    const WorkDir::Result r = dir.run("TMPDIR=$PWD " + kSweep + " -w 'w d' -o 'res $(touch X) dir' -f x=1.grid");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_FALSE(dir.exists("X"));
    EXPECT_EQ(dir.read("res $(touch X) dir/jobs.txt"), "2D_tiny 2 4\n");
    const std::string csv = dir.read("res $(touch X) dir/results.csv");
    EXPECT_EQ(lines(csv).size(), 2u) << csv;
    EXPECT_NE(csv.find("2D_tiny,2,4,-,ok,"), std::string::npos) << csv;
}

// The form of a benchmark comes from its blocks file, not from its name.
TEST(SweepGrid, ReadsTheFormFromTheBenchmark) {
    WorkDir dir;
    const std::string real = TORVEL_WORKDIR;
    ASSERT_EQ(dir.run("mkdir -p wd/benchmark && ln -s " + real + "/torvel wd/torvel && ln -s " + real +
                      "/bin wd/bin && cp " + real + "/benchmark/1D_60.blocks wd/benchmark/mybench.blocks && cp " +
                      real + "/benchmark/1D_60.times wd/benchmark/mybench.times && cp " + real +
                      "/benchmark/2D_tiny.blocks wd/benchmark/1D_square.blocks")
                  .status,
              0);
    const WorkDir::Result r = dir.run(kSweep + " -n -w wd -o out 'bench mybench 1D_square' 'algo 4'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.read("out/jobs.txt"), "mybench 1 4\n1D_square 2 4\n");
}

// Runs that could not be made (here: on a host that does not exist) fail the
// sweep and run again when it is resumed.
TEST(SweepResume, RunsFailedRunsAgain) {
    WorkDir dir;
    const std::string grid = std::string(" -w ") + TORVEL_WORKDIR + " -o out 'bench 2D_tiny' 'algo 4 3'";
    const std::string sweep = kSweep + grid;
    const WorkDir::Result failed = dir.run("TMPDIR=$PWD " + kSweep + " -S 1/nohost.invalid" + grid);
    EXPECT_NE(failed.status, 0);
    EXPECT_NE(failed.err.find("2 run(s) failed: run the same command again"), std::string::npos) << failed.err;
    const WorkDir::Result resumed = dir.run("TMPDIR=$PWD " + sweep);
    ASSERT_EQ(resumed.status, 0) << resumed.out << resumed.err;
    EXPECT_NE(resumed.out.find("sweep: 2 runs (0 done before)"), std::string::npos) << resumed.out;
    EXPECT_EQ(lines(dir.read("out/results.csv")).size(), 3u);
}

// A sweep stopped by a signal stops the planners of its runs and keeps no
// half-made run.
TEST(SweepResume, AStoppedSweepStopsItsRuns) {
    WorkDir dir;
    writeWrappedWorkdir(dir, "echo $$ > " + dir.file("planner.pid") + "\nsleep 300\n");
    dir.write("session.sh", "exec " + kSweep + " -w wd -o out 'bench 2D_tiny' 'algo 4'\n");
    ASSERT_EQ(dir.run("TMPDIR=$PWD setsid sh session.sh > sweep.out 2>&1 & echo $! > sweep.pid; "
                      "for i in $(seq 100); do [ -s planner.pid ] && break; sleep 0.1; done; [ -s planner.pid ]")
                  .status,
              0);
    // The sweep alone is told to stop, as a job scheduler would.
    const WorkDir::Result stopped = dir.run(
        "kill -TERM $(cat sweep.pid); for i in $(seq 100); do kill -0 $(cat sweep.pid) 2>/dev/null || break; "
        "sleep 0.1; done; for i in $(seq 50); do kill -0 $(cat planner.pid) 2>/dev/null || exit 0; sleep 0.1; "
        "done; kill -KILL $(cat planner.pid); exit 1");
    EXPECT_EQ(stopped.status, 0) << "the planner outlived its sweep";
    EXPECT_NE(dir.read("sweep.out").find("sweep: stopped"), std::string::npos) << dir.read("sweep.out");
    EXPECT_EQ(dir.run("ls -A out/runs | wc -l; ls -d torvel-run-* 2>/dev/null | wc -l").out, "0\n0\n");
}

// A grid without strategy 4 has no ratios to plot: the report links only the
// plots it drew.
TEST(SweepReport, LinksOnlyThePlotsItDrew) {
    WorkDir dir;
    const WorkDir::Result r =
        dir.run("TMPDIR=$PWD " + kSweep + " -w " + TORVEL_WORKDIR + " -o out 'bench 2D_tiny' 'algo 3'");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string report = dir.read("out/results.md");
    EXPECT_EQ(report.find("shots.png"), std::string::npos) << report;
    EXPECT_FALSE(dir.exists("out/shots.png"));
    EXPECT_NE(report.find("](time.png)"), std::string::npos) << report;
    EXPECT_NE(dir.run("wc -c < out/time.png").out, "0\n");
}

}  // namespace
