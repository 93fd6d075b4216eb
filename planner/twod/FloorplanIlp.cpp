// Strategy 2: the whole 2D problem as one integer program for the MILP solver.
#include "twod/FloorplanIlp.h"

#include <fstream>

#include "common/Failure.h"
#include "solver/LpText.h"
#include "solver/Solver.h"
#include "solver/WorkingFiles.h"
#include "twod/Design2D.h"
#include "twod/Legality.h"

// One longer or wider than the stencil would get a negative bound and make
// the whole program infeasible, so it stays off.
std::vector<Cell*> floorplanItems(const std::vector<Cell*>& cells, int side) {
    std::vector<Cell*> items;
    for (Cell* c : cells)
        if (c->length() <= side && c->width() <= side) items.push_back(c);
    return items;
}

// The solver's choice is taken only as far as it forms a legal stencil.
void planFloorplanProgram(const std::vector<Cell*>& cells, const OverlapTable& hOverlaps, const OverlapTable& vOverlaps,
                          int side) {
    const std::vector<Cell*> items = floorplanItems(cells, side);
    writeFloorplanProgram(items, hOverlaps, vOverlaps, side, files::kExactProgram);
    SolveByGurobi(files::kExactProgram);
    const ItemValues values = readItemValues(items.size());
    std::vector<Cell*> chosen;
    for (size_t i = 0; i < items.size(); ++i) {
        if (values.chosen[i] < 0.1) continue;
        Cell* c = items[i];
        c->placeAt(truncateToInt(values.x[i]), truncateToInt(values.y[i]));
        chosen.push_back(c);
    }
    const Acceptance verdict = acceptLegal(chosen, side);
    for (Cell* c : verdict.accepted) c->setOnStencil(true);
    warnRefused("solver", verdict, 0);
}

namespace {
// The four separation constraints of items i < j. S relaxes a constraint
// for each item left off the stencil and for each unit by which (p, q)
// differs from the pattern that selects it.
void writePairConstraints(std::ostream& out, size_t i, size_t j, long long s, const Cell& ci, const Cell& cj,
                          long long h, long long v) {
    const auto lhs = [&](char axis, const char* signA, const char* signP, const char* signQ) {
        out << axis << "_" << i << " - " << axis << "_" << j << signA << s << " a_" << i << signA << s << " a_" << j
            << signP << s << " p_" << i << "_" << j << signQ << s << " q_" << i << "_" << j;
    };
    lhs('x', " + ", " - ", " - ");
    out << " <= " << lpInteger(2 * s - ci.length() + h) << "\n";
    lhs('x', " - ", " + ", " - ");
    out << " >= " << lpInteger(cj.length() - h - 3 * s) << "\n";
    lhs('y', " + ", " + ", " - ");
    out << " <= " << lpInteger(3 * s - ci.width() + v) << "\n";
    lhs('y', " - ", " - ", " - ");
    out << " >= " << lpInteger(cj.width() - v - 4 * s) << "\n";
}
}  // namespace

void writeFloorplanProgram(const std::vector<Cell*>& items, const OverlapTable& hOverlaps,
                           const OverlapTable& vOverlaps, int side, const std::string& fileName) {
    std::ofstream out(fileName);
    const size_t n = items.size();
    const long long s = side;

    out << "Minimize\n";
    for (size_t i = 0; i < n; ++i) out << " - " << lpInteger(items[i]->GetProfit()) << " a_" << i;
    out << "\nSubject To\n";
    for (size_t i = 0; i + 1 < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            const Cell& ci = *items[i];
            const Cell& cj = *items[j];
            writePairConstraints(out, i, j, s, ci, cj, hOverlaps[ci.id()][cj.id()], vOverlaps[ci.id()][cj.id()]);
        }
    }
    out << "Bounds\n";
    for (size_t i = 0; i < n; ++i) {
        out << "x_" << i << " <= " << lpInteger(s - items[i]->length()) << "\n";
        out << "y_" << i << " <= " << lpInteger(s - items[i]->width()) << "\n";
    }
    out << "Binaries \n";
    for (size_t i = 0; i < n; ++i) out << "a_" << i << "\n";
    for (size_t i = 0; i + 1 < n; ++i) {
        for (size_t j = i + 1; j < n; ++j)
            out << "p_" << i << "_" << j << "\n"
                << "q_" << i << "_" << j << "\n";
    }
    out << "End\n";
}

void ItemValues::take(const std::string& name, double value) {
    const auto store = [](std::vector<double>& values, int index, double v) {
        if (index >= 0 && index < static_cast<int>(values.size())) values[index] = v;
    };
    int index = 0;
    if (parseIndexedName(name, "x_", index))
        store(x, index, value);
    else if (parseIndexedName(name, "y_", index))
        store(y, index, value);
    else if (parseIndexedName(name, "a_", index))
        store(chosen, index, value);
}

ItemValues readItemValues(size_t items) {
    ItemValues values(items);
    if (!readSolutionFile([&](const std::string& name, double value) { values.take(name, value); }))
        throw common::Failure(noSolutionMessage(), 1);
    return values;
}
