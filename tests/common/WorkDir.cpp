/*
 * Gives each test a throwaway directory under the system's temporary directory, with a work/
 * subdirectory holding a copy of torvel, a link to the solver script and one link per entry of
 * bin/ and benchmark/. run() executes shell command lines inside work/ and captures their output
 * into files kept in the root, beside work/, so entries() never lists them. The other members
 * read, write and list files in work/, and the destructor removes the whole root. Two free helpers
 * read source-tree files and recognise a tool's command-line error.
 */
#include "WorkDir.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
void linkEntries(const fs::path& from, const fs::path& to) {
    // A missing source directory leaves the target directory empty instead of failing.
    if (!fs::exists(from)) return;
    for (const auto& entry : fs::directory_iterator(from))
        fs::create_symlink(entry.path(), to / entry.path().filename());
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

WorkDir::WorkDir() {
    std::string pattern = (fs::temp_directory_path() / "torvel-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in the buffer itself, so pattern becomes the real name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    root_ = pattern;
    work_ = root_ + "/work";
    fs::create_directory(work_);
    fs::create_directory(work_ + "/bin");

    const fs::path built(TORVEL_WORKDIR);
    // torvel is a copy: it also looks for its helpers beside its own file,
    // which must be this directory, not the build's.
    if (fs::exists(built / "torvel")) fs::copy_file(built / "torvel", fs::path(work_) / "torvel");
    // The script is linked rather than copied, unlike torvel.
    if (fs::exists(built / "rungrb.csh")) fs::create_symlink(built / "rungrb.csh", fs::path(work_) / "rungrb.csh");
    // Directories of links, so that a test writing into bin/ or benchmark/
    // replaces its own link and never touches the build or the source tree.
    linkEntries(built / "bin", fs::path(work_) / "bin");
    fs::create_directory(work_ + "/benchmark");
    linkEntries(fs::path(TORVEL_SOURCE_DIR) / "benchmark", fs::path(work_) / "benchmark");
}

WorkDir::~WorkDir() {
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

WorkDir::Result WorkDir::run(const std::string& commandLine) const {
    const std::string out = root_ + "/stdout";
    const std::string err = root_ + "/stderr";
    // The parentheses make the redirections cover the whole command line, and stdin from /dev/null
    // gives a program that reads input an immediate end of file.
    const std::string command = "cd '" + work_ + "' && (" + commandLine + ") >'" + out + "' 2>'" + err + "' </dev/null";
    const int raw = std::system(command.c_str());
    Result result;
    // status keeps -1 when system fails or the child ends by a signal.
    if (raw != -1 && WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
    // A file that cannot be opened reads as an empty string.
    result.out = slurp(out);
    result.err = slurp(err);
    return result;
}

void WorkDir::write(const std::string& name, const std::string& content) const {
    const fs::path target(file(name));
    std::error_code ignored;
    // Without the removal, the ofstream would follow a link and write into the build or source
    // tree.
    fs::remove(target, ignored);
    std::ofstream(target, std::ios::binary) << content;
}

std::string WorkDir::read(const std::string& name) const { return slurp(file(name)); }

// symlink_status makes a dangling link count as existing.
bool WorkDir::exists(const std::string& name) const { return fs::exists(fs::symlink_status(file(name))); }

std::vector<std::string> WorkDir::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(work_)) names.push_back(entry.path().filename().string());
    // directory_iterator has no defined order, so sorting makes lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string readSourceFile(const std::string& relativePath) {
    return slurp(std::string(TORVEL_SOURCE_DIR) + "/" + relativePath);
}

testing::AssertionResult isCommandLineError(const WorkDir::Result& run, const std::string& tool) {
    const std::string head = tool + ": error: ";
    const std::string tail = " (see " + tool + " --help)\n";
    // One newline, at the end; an empty stderr also passes here because npos equals size() - 1
    // wrapped, but then fails framed.
    const bool oneLine = run.err.find('\n') == run.err.size() - 1;
    // rfind(head, 0) == 0 tests for a prefix; the size check keeps the suffix offset from
    // wrapping, e.g. "torvel: error: bad (see torvel --help)\n" passes.
    const bool framed = run.err.rfind(head, 0) == 0 && run.err.size() >= head.size() + tail.size() &&
                        run.err.compare(run.err.size() - tail.size(), tail.size(), tail) == 0;
    if (run.status == 2 && run.out.empty() && oneLine && framed) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "status " << run.status << ", stdout \"" << run.out << "\", stderr \""
                                       << run.err << "\"";
}
