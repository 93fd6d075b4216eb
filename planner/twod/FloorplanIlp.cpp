// Strategy 2: the whole 2D problem as one integer program for the MILP solver.
#include <fstream>

#include "common/Failure.h"
#include "solver/LpText.h"
#include "solver/Solver.h"
#include "solver/WorkingFiles.h"
#include "twod/Design2D.h"
#include "twod/Legality.h"

namespace {
// The program's items: the characters that fit the stencil of this side at
// all. One longer or wider than the stencil would get a negative bound and
// make the whole program infeasible, so it stays off.
std::vector<Cell*> ilpItems(const std::vector<Cell*>& cells, int side) {
    std::vector<Cell*> items;
    for (Cell* c : cells)
        if (c->length() <= side && c->width() <= side) items.push_back(c);
    return items;
}
}  // namespace

// The solver's choice is taken only as far as it forms a legal stencil.
void Design2D::SolveILP() {
    initParseData();
    WriteFloorplanILP(files::kExactProgram);
    SolveByGurobi(files::kExactProgram);
    parseFileSolutionGurobi();
    const std::vector<Cell*> items = ilpItems(cells(), capacity());
    std::vector<Cell*> chosen;
    for (size_t i = 0; i < items.size(); ++i) {
        if (ilpA_[i] < 0.1) continue;
        Cell* c = items[i];
        c->placeAt(truncateToInt(ilpX_[i]), truncateToInt(ilpY_[i]));
        chosen.push_back(c);
    }
    const Acceptance verdict = acceptLegal(chosen, capacity());
    for (Cell* c : verdict.accepted) c->setOnStencil(true);
    warnRefused("solver", verdict, 0);
}

void Design2D::initParseData() {
    const size_t n = ilpItems(cells(), capacity()).size();
    ilpA_.assign(n, 0.0);
    ilpX_.assign(n, 0.0);
    ilpY_.assign(n, 0.0);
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

void Design2D::WriteFloorplanILP(const std::string& fileName) const {
    std::ofstream out(fileName);
    const std::vector<Cell*> items = ilpItems(cells(), capacity());
    const size_t n = items.size();
    const long long s = capacity();

    out << "Minimize\n";
    for (size_t i = 0; i < n; ++i) out << " - " << lpInteger(items[i]->GetProfit()) << " a_" << i;
    out << "\nSubject To\n";
    for (size_t i = 0; i + 1 < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            const Cell& ci = *items[i];
            const Cell& cj = *items[j];
            writePairConstraints(out, i, j, s, ci, cj, hOverlaps()[ci.id()][cj.id()], vOverlaps()[ci.id()][cj.id()]);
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

void Design2D::parseFileSolutionGurobi() {
    const auto store = [](std::vector<double>& values, int index, double value) {
        if (index >= 0 && index < static_cast<int>(values.size())) values[index] = value;
    };
    const bool found = readSolutionFile([&](const std::string& name, double value) {
        int index = 0;
        if (parseIndexedName(name, "x_", index))
            store(ilpX_, index, value);
        else if (parseIndexedName(name, "y_", index))
            store(ilpY_, index, value);
        else if (parseIndexedName(name, "a_", index))
            store(ilpA_, index, value);
    });
    if (!found) throw common::Failure(noSolutionMessage(), 1);
}
