/*
 * Writes two linear programs in LP text for the row planner. Both use variables a<i>_<j>, which
 * put character i in row j, and a per-row variable B<j> for the row's largest blank. The relaxed
 * program keeps tentatively placed characters fixed and minimizes T, the shots of the worst
 * region, with continuous shares in [0,1]. The exact program maximizes the total profit of all
 * characters that fit, with integer shares. Both limit each character to one row and each row's
 * model length to the capacity.
 */
#include <algorithm>
#include <fstream>
#include <ostream>

#include "rows/RowSteps.h"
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

// In both programs characters taller than the rows get no variables: they
// cannot be placed.
void writeRelaxedProgram(const std::string& fileName, const Design1D& design, const TentativeRows& tentative) {
    std::ofstream out(fileName);
    const std::vector<Cell*>& cells = design.cells();
    const size_t rows = design.rows().size();
    std::vector<size_t> open;     // undecided characters
    std::vector<size_t> decided;  // tentatively in a row
    for (size_t i = 0; i < std::min(cells.size(), tentative.rowOf.size()); ++i) {
        // Fitting characters with no tentative row are open; a row index at or past rowCount puts
        // a character in neither list.
        if (tentative.rowOf[i] < 0 && design.fitsRows(cells[i]))
            open.push_back(i);
        else if (tentative.rowOf[i] < design.rowCount())
            decided.push_back(i);
    }

    out << "Minimize\n"
        << "obj:  T\n"
        << "Subject To\n";
    for (int k = 0; k < design.regionCount(); ++k) {
        out << " T ";
        for (size_t i : open) {
            // The weight is profit times the character's count in region k, which is the shots its
            // placement saves there.
            const long long weight = static_cast<long long>(cells[i]->GetProfit()) * cells[i]->times()[k];
            for (size_t j = 0; j < rows; ++j) out << " + " << weight << " " << Share{i, j} << " ";
        }
        // Each region gives T plus the open characters' savings at least the shots left after the
        // decided characters; saturatingAdd keeps the sum from wrapping.
        long long shots = design.shotsWithoutStencil()[k];
        for (size_t i : decided)
            shots = saturatingAdd(shots, -static_cast<long long>(cells[i]->times()[k]) * cells[i]->GetProfit());
        out << " >= " << shots << "\n";
    }
    writeAssignment(out, open, rows);
    for (size_t j = 0; j < rows; ++j) {
        for (size_t i : open) out << "+ " << modelLength(cells[i]) << " " << Share{i, j} << " ";
        // This is the room left in row j after the model lengths of its tentative members, which
        // requires members to have an entry for every row.
        long long room = design.rows().front().capacity();
        for (const Cell* c : tentative.members[j]) room -= modelLength(c);
        out << "+ B" << j << " <= " << room << "\n";
    }
    for (size_t j = 0; j < rows; ++j) {
        for (size_t i : open) out << lpInteger(cells[i]->hblank()) << "  " << Share{i, j} << " - B" << j << " <= 0\n";
        int largest = 0;
        for (const Cell* c : tentative.members[j]) largest = std::max(largest, c->hblank());
        // Members already in the row raise the lower bound of B<j> to their largest blank, since
        // they have no variables to carry that bound.
        if (largest > 0) out << " B" << j << " >= " << largest << "\n";
    }
    writeBounds(out, open, rows);
    out << "End\n";
}

void writeExactProgram(const std::string& fileName, const Design1D& design) {
    std::ofstream out(fileName);
    const std::vector<Cell*>& cells = design.cells();
    const size_t rows = design.rows().size();
    std::vector<size_t> all;
    for (size_t i = 0; i < cells.size(); ++i)
        if (design.fitsRows(cells[i])) all.push_back(i);

    out << "Minimize\n"
        << "obj: \n";
    for (size_t i : all) {
        // Negative profits in a minimized objective amount to maximizing the profit of the placed
        // characters.
        for (size_t j = 0; j < rows; ++j) out << " - " << cells[i]->GetProfit() << " " << Share{i, j} << " ";
        out << "\n";
    }
    out << "Subject To\n";
    writeAssignment(out, all, rows);
    for (size_t j = 0; j < rows; ++j) {
        for (size_t i : all) out << "+ " << lpInteger(modelLength(cells[i])) << " " << Share{i, j} << " ";
        out << "+ B" << j << " <= " << design.rows().front().capacity() << "\n";
    }
    for (size_t j = 0; j < rows; ++j)
        for (size_t i : all) out << lpInteger(cells[i]->hblank()) << "  " << Share{i, j} << " - B" << j << " <= 0\n";
    writeBounds(out, all, rows);
    // The shares become integers, which makes each a 0 or 1 choice between rows; the relaxed
    // program leaves out this section.
    out << "General Integer\n";
    for (size_t i : all)
        for (size_t j = 0; j < rows; ++j) out << " " << Share{i, j} << "\n";
    out << "End\n";
}
