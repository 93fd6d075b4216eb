#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A private working directory for one end-to-end run: the programs, the
// solver script and the benchmarks of the built working directory are linked
// into it (file by file; torvel is copied), so runs of parallel tests never
// share their fixed file names and never write into the build or the source
// tree.
class WorkDir {
public:
    WorkDir();
    ~WorkDir();
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;

    struct Result {
        int status = -1;  // exit status, or -1 when the process did not exit normally
        std::string out;
        std::string err;
    };

    // Runs a shell command line inside the directory.
    Result run(const std::string& commandLine) const;

    const std::string& path() const { return work_; }
    std::string file(const std::string& name) const { return work_ + "/" + name; }
    // Writes a file, replacing (never writing through) a link of the same name.
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Names of the entries directly in the directory, sorted.
    std::vector<std::string> entries() const;

private:
    std::string root_;
    std::string work_;
};

// Reads a file of the source tree (fixtures, shipped benchmarks).
std::string readSourceFile(const std::string& relativePath);

// Whether a run is a tool's answer to a bad command line: status 2, nothing
// on standard output, one line "TOOL: error: REASON (see TOOL --help)" on
// standard error.
testing::AssertionResult isCommandLineError(const WorkDir::Result& run, const std::string& tool);
