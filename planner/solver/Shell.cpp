#include "solver/Shell.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <iostream>

namespace {

// The signals that ask a batch run to stop.
constexpr std::array<int, 3> kStopSignals{SIGINT, SIGTERM, SIGHUP};

// The process group of the outside program now running, 0 when none. Their
// working files have fixed names, so they run one at a time and one slot
// holds them all; the signal handler reads it, so it is a lock-free atomic
// and the one piece of state kept outside a value.
std::atomic<pid_t> runningGroup{0};
static_assert(std::atomic<pid_t>::is_always_lock_free);

// Passes the signal on to the outside program's whole group (a script and
// the solver it starts), then lets it end the planner as it would have.
extern "C" void stopRunningGroup(int signal) {
    const pid_t group = runningGroup.load();
    if (group > 0) kill(-group, signal);
    raise(signal);  // the handler was reset on entry: the default action follows
}

void flushOwnOutput() {
    std::cout.flush();
    std::fflush(stdout);
}

sigset_t stopSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kStopSignals) sigaddset(&set, s);
    return set;
}

// Starts the program in a process group of its own, so that a stop signal
// reaches everything it starts, and waits for it. Stop signals are held back
// between the start and the group's record, so none slips between them; the
// program starts with the planner's own signal mask. Outside programs are
// batch programs: their input is empty, so that one in a background group
// never stops on a read from the terminal.
std::optional<int> spawnAndWait(std::vector<std::string> arguments, bool quiet) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    flushOwnOutput();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (quiet) posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const sigset_t stops = stopSignalSet();
    sigset_t own;
    pthread_sigmask(SIG_BLOCK, &stops, &own);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigmask(&attributes, &own);
    pid_t child = 0;
    const bool started = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (started) runningGroup.store(child);
    pthread_sigmask(SIG_SETMASK, &own, nullptr);
    if (!started) return std::nullopt;
    int status = 0;
    pid_t waited = 0;
    while ((waited = waitpid(child, &status, 0)) != child && errno == EINTR) {
    }
    runningGroup.store(0);
    if (waited != child) return std::nullopt;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

void stopOutsideProgramsWithPlanner() {
    struct sigaction action {};
    action.sa_handler = stopRunningGroup;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int s : kStopSignals) {
        struct sigaction previous {};
        sigaction(s, nullptr, &previous);
        // A signal the caller chose to ignore (nohup) stays ignored.
        if (previous.sa_handler != SIG_IGN) sigaction(s, &action, nullptr);
    }
}

void runShell(const std::string& command) { static_cast<void>(spawnAndWait({"/bin/sh", "-c", command}, false)); }

std::optional<int> runQuietly(std::vector<std::string> arguments) { return spawnAndWait(std::move(arguments), true); }

void removeFiles(std::initializer_list<const char*> names) {
    std::string command = "rm -rf";
    for (const char* name : names) command += std::string(" ") + name;
    runShell(command);
}
