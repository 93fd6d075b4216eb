#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace common {

// A file that is replaced completely or not at all. The new content goes to
// a temporary file of a fresh name beside the target, which `commit` renames
// over the target; until then the target stays as it was. The temporary of a
// file never committed is removed.
class PendingFile {
public:
    explicit PendingFile(std::string target);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // False when the temporary could not be made (`error()` tells why) and
    // after the commit.
    bool created() const { return !temporary_.empty(); }
    int error() const { return error_; }
    // The temporary, for a program that writes the content itself.
    const std::string& path() const { return temporary_; }

    // Replaces the temporary's content; false when it is not all written.
    bool write(std::string_view content);
    // Renames the temporary over the target; false when that fails.
    bool commit();

private:
    std::string target_;
    std::string temporary_;  // empty when not created or already committed
    int error_ = 0;          // errno of a failed creation
};

// Whether a new file may be renamed over `target`: only where nothing is or
// a regular file is, and that file is none of `inputs` (under any name or
// link), which replacing it would destroy. A device, a FIFO, a directory or
// a symbolic link is never replaced.
struct Replaceable {
    bool ok = true;
    bool notRegular = false;  // when !ok: not a regular file, else the input below
    std::string input;
};
Replaceable replaceable(const std::string& target, const std::vector<std::string>& inputs);

// Writes `content` to `target` completely or not at all; false on failure.
bool writeFileAtomically(const std::string& target, std::string_view content);

}  // namespace common
