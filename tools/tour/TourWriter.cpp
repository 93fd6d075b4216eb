/*
 * Writes a tour in the TSPLIB tour layout and saves it to a path. checkTourTarget vets that path
 * before it is replaced: it refuses anything but a regular file, and any file that is also one of
 * the inputs. saveTour builds the whole text in memory, then hands it to a pending file created
 * beside the path.
 */
#include "TourWriter.h"

#include <sys/stat.h>

#include <cstring>
#include <sstream>

#include "common/AtomicFile.h"

namespace tour {

void writeTour(std::ostream& out, const std::string& name, const Tour& tour, Weight length) {
    out << "NAME : " << (name.empty() ? "tour" : name) << ".tour\n"
        << "COMMENT : Length = " << length << "\n"
        << "TYPE : TOUR\n"
        << "DIMENSION : " << tour.size() << "\n"
        << "TOUR_SECTION\n";
    // Nodes are held from zero but written from one, and the section ends with -1, then EOF.
    for (int node : tour) out << node + 1 << "\n";
    out << "-1\nEOF\n";
}

bool checkTourTarget(const std::string& path, const std::vector<std::string>& inputs, std::string& error) {
    struct stat target {};
    // A path that lstat cannot read, such as one that does not exist yet, is allowed. Because
    // lstat does not follow links, a symbolic link counts as not regular.
    if (lstat(path.c_str(), &target) != 0) return true;
    if (!S_ISREG(target.st_mode)) {
        error = "TOUR_FILE '" + path + "' is not a regular file; refusing to replace it";
        return false;
    }
    for (const std::string& input : inputs) {
        struct stat other {};
        // Inputs are matched by device and inode, so another name or a hard link to an input is
        // still caught. An input that stat cannot read is skipped.
        if (stat(input.c_str(), &other) == 0 && other.st_dev == target.st_dev && other.st_ino == target.st_ino) {
            error = "TOUR_FILE '" + path + "' is the input file '" + input + "'; refusing to replace it";
            return false;
        }
    }
    return true;
}

bool saveTour(const std::string& path, const std::string& name, const Tour& tour, Weight length, std::string& error) {
    common::PendingFile file(path);
    if (!file.created()) {
        error = "cannot create a file beside '" + path + "': " + std::strerror(file.error());
        return false;
    }
    std::ostringstream text;
    writeTour(text, name, tour, length);
    // commit runs only when write returned true, and either failing gives the same message.
    if (file.write(text.str()) && file.commit()) return true;
    error = "cannot write '" + path + "'";
    return false;
}

}  // namespace tour
