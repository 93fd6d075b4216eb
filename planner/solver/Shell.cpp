#include "solver/Shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {
void flushOwnOutput() {
    std::cout.flush();
    std::fflush(stdout);
}
}  // namespace

void runShell(const std::string& command) {
    flushOwnOutput();
    const int status = std::system(command.c_str());
    static_cast<void>(status);
}

std::optional<int> runQuietly(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    flushOwnOutput();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const bool started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return std::nullopt;
    int status = 0;
    while (waitpid(child, &status, 0) != child) {
        if (errno != EINTR) return std::nullopt;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void removeFiles(std::initializer_list<const char*> names) {
    std::string command = "rm -rf";
    for (const char* name : names) command += std::string(" ") + name;
    runShell(command);
}
