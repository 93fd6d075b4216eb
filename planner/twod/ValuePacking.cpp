/*
 * Converts characters into pieces for the second packer and turns a packing back into stencil
 * positions. valueProblem stores each kept character's index in `cells` as the piece's block, and
 * placedCells and applyPacking use that block to find the character again. Both therefore need the
 * same `cells` vector that the problem was built from.
 */
#include "twod/ValuePacking.h"

tilvane::Problem valueProblem(const std::vector<Cell*>& cells, const std::vector<double>& value, int side) {
    tilvane::Problem problem;
    problem.width = side;
    problem.height = side;
    for (size_t k = 0; k < cells.size(); ++k) {
        const Cell& c = *cells[k];
        const bool fits = c.length() > 0 && c.width() > 0 && c.length() <= side && c.width() <= side;
        // The negated comparison also drops a NaN value, since NaN > 0 is false.
        if (!fits || c.GetProfit() <= 0 || !(value[k] > 0)) continue;
        problem.pieces.push_back(tilvane::Piece{static_cast<int>(k), c.length(), c.width(),
                                                tilvane::pieceAllowance(c.hblank(), c.length()),
                                                tilvane::pieceAllowance(c.vblank(), c.width()), value[k]});
    }
    return problem;
}

std::vector<bool> placedCells(const tilvane::Problem& problem, const tilvane::Packing& packing, size_t cells) {
    std::vector<bool> on(cells, false);
    for (size_t k = 0; k < problem.pieces.size(); ++k)
        if (packing.spots[k].placed) on[static_cast<size_t>(problem.pieces[k].block)] = true;
    return on;
}

void applyPacking(const std::vector<Cell*>& cells, const tilvane::Problem& problem, const tilvane::Packing& packing) {
    // Clearing every character first means one skipped by valueProblem, or left unplaced by the
    // packing, ends up off the stencil.
    for (Cell* c : cells) c->setOnStencil(false);
    for (size_t k = 0; k < problem.pieces.size(); ++k) {
        const tilvane::Spot& s = packing.spots[k];
        if (!s.placed) continue;
        Cell* c = cells[static_cast<size_t>(problem.pieces[k].block)];
        c->placeAt(s.x, s.y);
        c->setOnStencil(true);
    }
}
