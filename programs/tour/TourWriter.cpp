/*
 * Turns a finished tour into TSPLIB tour text and stores it through a common::PendingFile, with a
 * separate check beforehand of whether the target path may be replaced. The whole text is built in
 * memory first and handed to the file in a single write.
 */
#include "TourWriter.h"

#include <cstring>
#include <sstream>

#include "common/AtomicFile.h"

namespace tour {

void writeTour(std::ostream& out, const std::string& name, const Tour& tour, Weight length) {
    // An empty name falls back to "tour", giving "NAME : tour.tour".
    out << "NAME : " << (name.empty() ? "tour" : name) << ".tour\n"
        << "COMMENT : Length = " << length << "\n"
        << "TYPE : TOUR\n"
        << "DIMENSION : " << tour.size() << "\n"
        << "TOUR_SECTION\n";
    // Nodes are stored 0-based; the +1 prints node 0 as 1.
    for (int node : tour) out << node + 1 << "\n";
    out << "-1\nEOF\n";
}

bool checkTourTarget(const std::string& path, const std::vector<std::string>& inputs, std::string& error) {
    const common::Replaceable target = common::replaceable(path, inputs);
    if (target.ok) return true;
    error = "TOUR_FILE '" + path +
            (target.notRegular ? "' is not a regular file" : "' is the input file '" + target.input + "'") +
            "; refusing to replace it";
    return false;
}

bool saveTour(const std::string& path, const std::string& name, const Tour& tour, Weight length, std::string& error) {
    common::PendingFile file(path);
    if (!file.created()) {
        // file.error() is passed to std::strerror, so it is an errno-style code.
        error = "cannot create a file beside '" + path + "': " + std::strerror(file.error());
        return false;
    }
    std::ostringstream text;
    writeTour(text, name, tour, length);
    // commit runs only after a successful write; either failing gives the same message.
    if (file.write(text.str()) && file.commit()) return true;
    error = "cannot write '" + path + "'";
    return false;
}

}  // namespace tour
