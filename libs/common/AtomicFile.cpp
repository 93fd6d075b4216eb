/*
 * Builds a replacement for a target file beside it. The constructor reserves a uniquely named
 * temporary with mkstemp, gives it the mode a plain creation would get and closes it, so later
 * writes reopen it by path. write truncates and refills the temporary, and commit renames it over
 * the target and forgets it. The destructor deletes any temporary left uncommitted. replaceable
 * vets a target beforehand: it must be absent, or a regular file that shares no device and inode
 * with any input.
 */
#include "common/AtomicFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <utility>

namespace common {
namespace {

// The permissions a plainly created file gets: all read and write bits
// less the process's file-creation mask.
mode_t plainFileMode() {
    // The mask can only be read by setting it, so it is set to 0 and put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

PendingFile::PendingFile(std::string target) : target_(std::move(target)) {
    std::string name = target_ + ".XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        error_ = errno;
        return;
    }
    // mkstemp creates the file readable by its owner alone, so the mode is widened to match a
    // plain creation.
    const bool usable = fchmod(fd, plainFileMode()) == 0;
    error_ = usable ? 0 : errno;
    close(fd);
    if (usable)
        temporary_ = std::move(name);
    else
        std::remove(name.c_str());
}

PendingFile::~PendingFile() {
    if (created()) std::remove(temporary_.c_str());
}

bool PendingFile::write(std::string_view content) {
    if (!created()) return false;
    std::ofstream out(temporary_, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    return !out.fail();
}

bool PendingFile::commit() {
    if (!created() || std::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
    temporary_.clear();
    return true;
}

Replaceable replaceable(const std::string& target, const std::vector<std::string>& inputs) {
    struct stat there {};
    // lstat judges a link itself rather than what it points to; any lstat failure, such as no file
    // there, counts as replaceable.
    if (lstat(target.c_str(), &there) != 0) return {};
    if (!S_ISREG(there.st_mode)) return {false, true, {}};
    for (const std::string& input : inputs) {
        struct stat other {};
        if (stat(input.c_str(), &other) == 0 && other.st_dev == there.st_dev && other.st_ino == there.st_ino)
            return {false, false, input};
    }
    return {};
}

bool writeFileAtomically(const std::string& target, std::string_view content) {
    PendingFile file(target);
    return file.write(content) && file.commit();
}

}  // namespace common
