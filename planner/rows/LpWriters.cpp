#include <algorithm>
#include <fstream>
#include <ostream>

#include "rows/Design1D.h"
#include "solver/LpText.h"

namespace {
// The variable of character i in row j, "a<i>_<j>".
struct Share {
    size_t i;
    size_t j;
};

std::ostream& operator<<(std::ostream& out, const Share& a) { return out << "a" << a.i << "_" << a.j; }

// Length a character adds to a row under the symmetric-blank model.
long long modelLength(const Cell* c) { return static_cast<long long>(c->length()) - c->hblank(); }

// Characters taller than the rows get no variables: they cannot be placed.
bool standsInRows(const std::vector<Column*>& rows, const Cell* c) {
    return rows.empty() || rows.front()->FitsHeight(c);
}

void writeBounds(std::ostream& out, const std::vector<size_t>& chars, size_t rows) {
    out << "Bounds\n";
    for (size_t i : chars)
        for (size_t j = 0; j < rows; ++j) out << " 0 <= " << Share{i, j} << " <= 1\n";
}

void writeAssignment(std::ostream& out, const std::vector<size_t>& chars, size_t rows) {
    for (size_t i : chars) {
        for (size_t j = 0; j < rows; ++j) out << "+ " << Share{i, j} << " ";
        out << " <= 1\n";
    }
}
}  // namespace

void Design1D::WriteSymmLP_Iter(const std::string& fileName) const {
    std::ofstream out(fileName);
    const size_t rows = columns_.size();
    std::vector<size_t> open;     // undecided characters
    std::vector<size_t> decided;  // tentatively in a row
    for (size_t i = 0; i < std::min(cells().size(), cellRow_.size()); ++i) {
        if (cellRow_[i] < 0 && standsInRows(columns_, cells()[i]))
            open.push_back(i);
        else if (cellRow_[i] < numRows_)
            decided.push_back(i);
    }

    out << "Minimize\n"
        << "obj:  T\n"
        << "Subject To\n";
    for (int k = 0; k < regionCount(); ++k) {
        out << " T ";
        for (size_t i : open) {
            const long long weight = static_cast<long long>(cells()[i]->GetProfit()) * cells()[i]->times()[k];
            for (size_t j = 0; j < rows; ++j) out << " + " << weight << " " << Share{i, j} << " ";
        }
        long long shots = shotsWithoutStencil()[k];
        for (size_t i : decided)
            shots = saturatingAdd(shots, -static_cast<long long>(cells()[i]->times()[k]) * cells()[i]->GetProfit());
        out << " >= " << shots << "\n";
    }
    writeAssignment(out, open, rows);
    for (size_t j = 0; j < rows; ++j) {
        for (size_t i : open) out << "+ " << modelLength(cells()[i]) << " " << Share{i, j} << " ";
        long long room = columns_.front()->capacity();
        for (const Cell* c : rowCells_[j]) room -= modelLength(c);
        out << "+ B" << j << " <= " << room << "\n";
    }
    for (size_t j = 0; j < rows; ++j) {
        for (size_t i : open) out << lpInteger(cells()[i]->hblank()) << "  " << Share{i, j} << " - B" << j << " <= 0\n";
        int largest = 0;
        for (const Cell* c : rowCells_[j]) largest = std::max(largest, c->hblank());
        if (largest > 0) out << " B" << j << " >= " << largest << "\n";
    }
    writeBounds(out, open, rows);
    out << "End\n";
}

void Design1D::WriteSymmILP(const std::string& fileName) const {
    std::ofstream out(fileName);
    const size_t rows = columns_.size();
    std::vector<size_t> all;
    for (size_t i = 0; i < cells().size(); ++i)
        if (standsInRows(columns_, cells()[i])) all.push_back(i);

    out << "Minimize\n"
        << "obj: \n";
    for (size_t i : all) {
        for (size_t j = 0; j < rows; ++j) out << " - " << cells()[i]->GetProfit() << " " << Share{i, j} << " ";
        out << "\n";
    }
    out << "Subject To\n";
    writeAssignment(out, all, rows);
    for (size_t j = 0; j < rows; ++j) {
        for (size_t i : all) out << "+ " << lpInteger(modelLength(cells()[i])) << " " << Share{i, j} << " ";
        out << "+ B" << j << " <= " << columns_.front()->capacity() << "\n";
    }
    for (size_t j = 0; j < rows; ++j)
        for (size_t i : all) out << lpInteger(cells()[i]->hblank()) << "  " << Share{i, j} << " - B" << j << " <= 0\n";
    writeBounds(out, all, rows);
    out << "General Integer\n";
    for (size_t i : all)
        for (size_t j = 0; j < rows; ++j) out << " " << Share{i, j} << "\n";
    out << "End\n";
}
