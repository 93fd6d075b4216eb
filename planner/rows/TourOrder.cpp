#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "common/Failure.h"
#include "model/Cell.h"
#include "rows/Column.h"
#include "rows/TourFile.h"
#include "solver/Helpers.h"
#include "solver/Shell.h"
#include "solver/WorkingFiles.h"

namespace {
// Distance of a node to itself: never worth taking.
constexpr long long kSelfDistance = 1000000;

bool ownFilterInPlace() {
    std::ifstream in(files::kTourFilter, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text == tourFilterScript();
}

// Leaves the tour solver's node file, as its two commands do.
void runTourSolver() {
    if (!ownFilterInPlace()) {
        requireOnPath(files::kTourFilterInterpreter);
        runShell(helperCommand(files::kTourSolver) + files::kTourArguments + "; " + files::kTourFilterCommand);
        return;
    }
    // A solver the system cannot start by itself (a script without a "#!"
    // line) is left to the shell.
    if (!runQuietly({helperPath(files::kTourSolver), files::kTourParameters}))
        runShell(helperCommand(files::kTourSolver) + files::kTourArguments);
    std::ifstream tour(files::kTour);
    if (!tour) return;  // the script ends there too, before writing anything
    std::ofstream nodes(files::kTourNodes);
    copyTourNodes(tour, nodes);
}
}  // namespace

std::string tourFilterScript() {
    return std::string("#!/usr/bin/perl\n\nopen IN, \"") + files::kTour + "\" or  die;\nopen OUT, \">" +
           files::kTourNodes + "\" or die;\nwhile (<IN>) {\n  if (/^(\\d|-)/) {\n\t  print OUT $_;\n  }\n}\n";
}

void copyTourNodes(std::istream& tour, std::ostream& nodes) {
    std::string line;
    while (std::getline(tour, line)) {
        const bool nodeLine = !line.empty() && ((line[0] >= '0' && line[0] <= '9') || line[0] == '-');
        if (nodeLine) nodes << line << (tour.eof() ? "" : "\n");
    }
}

void WriteTourProblem(std::ostream& out, const std::vector<const Cell*>& row, const OverlapTable& hOverlaps) {
    out << "NAME: test\n"
        << "TYPE: ATSP\n"
        << "DIMENSION: " << row.size() << "\n"
        << "EDGE_WEIGHT_TYPE: EXPLICIT\n"
        << "EDGE_WEIGHT_FORMAT: FULL_MATRIX\n"
        << "EDGE_WEIGHT_SECTION\n";
    for (const Cell* from : row) {
        for (const Cell* to : row) {
            const long long meanWidth = (static_cast<long long>(from->width()) + to->width()) / 2;
            out << (from == to ? kSelfDistance : meanWidth - hOverlaps[from->id()][to->id()]) << " ";
        }
        out << "\n";
    }
    out << "EOF\n";
}

bool ReadTour(std::istream& in, int n, std::vector<int>& order) {
    order.clear();
    std::vector<bool> seen(n, false);
    for (int k = 0; k < n; ++k) {
        long long node = 0;
        if (!(in >> node) || node < 1 || node > n || seen[node - 1]) return false;
        seen[node - 1] = true;
        order.push_back(static_cast<int>(node - 1));
    }
    return true;
}

bool orderAlongTour(Column& row, const OverlapTable& hOverlaps, bool tourReadBefore) {
    const int n = static_cast<int>(row.cells().size());
    if (n < 3) return false;
    {
        std::ofstream problem(files::kTourProblem);
        WriteTourProblem(problem, std::vector<const Cell*>(row.cells().begin(), row.cells().end()), hOverlaps);
    }
    // The tour of an earlier row must never be read for this one.
    std::remove(files::kTour);
    std::remove(files::kTourNodes);
    runTourSolver();
    std::ifstream tour(files::kTourNodes);
    if (!tour) {
        // Without any tour so far the tour solver cannot work at all.
        if (!tourReadBefore) throw common::Failure(std::string("can NOT open \"") + files::kTourNodes + "\"", 255);
        std::printf("WARNING| no tour for row %d, its order is kept\n", row.id());
        return false;
    }
    std::vector<int> order;
    if (ReadTour(tour, n, order)) row.Reorder(order);
    return true;
}
