/*
 * Finds the outside programs and builds their command-line words. A name is tried relative to the
 * working directory, then relative to the running executable's directory, and a miss in both ends
 * the run with a failure of status 255. Only absolute paths are quoted for the shell, and PATH
 * lookups test each listed directory in turn.
 */
#include "solver/Helpers.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "common/Failure.h"

namespace {
constexpr int kMissing = 255;

bool isExecutableFile(const std::filesystem::path& path) {
    std::error_code ignored;
    // A directory, or a file without execute permission, does not count; an error from the
    // filesystem check reads as not found.
    return std::filesystem::is_regular_file(path, ignored) && ::access(path.c_str(), X_OK) == 0;
}

// One shell word holding `text` as it is.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    // Each single quote closes the quoting, adds an escaped quote and reopens it, so it's becomes
    // 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
}  // namespace

std::string executableDirectory() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

std::string helperPath(const std::string& relativeName) {
    if (isExecutableFile(relativeName)) return "./" + relativeName;
    const std::string beside = executableDirectory();
    if (!beside.empty() && isExecutableFile(beside + "/" + relativeName)) return beside + "/" + relativeName;
    throw common::Failure("ERROR| helper program " + relativeName +
                              " not found (neither in the working directory nor in " +
                              (beside.empty() ? std::string("torvel's directory") : beside) + ")",
                          kMissing);
}

std::string helperCommand(const std::string& relativeName) {
    const std::string path = helperPath(relativeName);
    // A "./" path is built only from the relative name, so it goes out unquoted; an absolute path
    // can hold any character and is quoted.
    return path.compare(0, 2, "./") == 0 ? path : shellQuoted(path);
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream directories(path ? path : "");
    std::string directory;
    while (std::getline(directories, directory, ':'))
        if (isExecutableFile((directory.empty() ? std::string(".") : directory) + "/" + program)) return true;
    return false;
}

void requireOnPath(const std::string& program) {
    if (!onPath(program))
        throw common::Failure("ERROR| helper program " + program + " not found on the PATH", kMissing);
}
