#include "TourWriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace tour {

void writeTour(std::ostream& out, const std::string& name, const Tour& tour, Weight length) {
    out << "NAME : " << (name.empty() ? "tour" : name) << ".tour\n"
        << "COMMENT : Length = " << length << "\n"
        << "TYPE : TOUR\n"
        << "DIMENSION : " << tour.size() << "\n"
        << "TOUR_SECTION\n";
    for (int node : tour) out << node + 1 << "\n";
    out << "-1\nEOF\n";
}

bool saveTour(const std::string& path, const std::string& name, const Tour& tour, Weight length, std::string& error) {
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = "cannot create a file beside '" + path + "': " + std::strerror(errno);
        return false;
    }
    const bool readable = fchmod(fd, 0644) == 0;
    close(fd);
    std::ofstream out(temporary, std::ios::trunc);
    writeTour(out, name, tour, length);
    out.close();
    if (readable && out && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    error = "cannot write '" + path + "'";
    std::remove(temporary.c_str());
    return false;
}

}  // namespace tour
