#include "tilvane/GapFill.h"

#include <algorithm>

namespace tilvane {

namespace {

// Left edges that put the piece against the stencil's sides or against a
// placed piece, sunk into their shared allowance; sorted, without repeats.
std::vector<int> leftEdges(const Problem& problem, const Occupancy& occupancy, int piece) {
    const Piece& p = problem.pieces[static_cast<std::size_t>(piece)];
    std::vector<int> xs{0, problem.width - p.w};
    const std::vector<Spot>& spots = occupancy.spots();
    for (std::size_t j = 0; j < spots.size(); ++j) {
        if (!spots[j].placed) continue;
        const Piece& q = problem.pieces[j];
        const int shared = hShared(p, q);
        xs.push_back(spots[j].x + q.w - shared);
        xs.push_back(spots[j].x - p.w + shared);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
}

}  // namespace

// Any legal spot slides left to one of the left edges without meeting a
// piece, so the edges are enough.
bool bottomLeftSpot(const Problem& problem, const Occupancy& occupancy, const Work& work, int piece, Spot& spot) {
    spot = Spot{};
    for (int x : leftEdges(problem, occupancy, piece)) {
        if (work.exhausted()) return false;
        // Only a lower spot can beat the one found, the edges being in order.
        const int ceiling = spot.placed ? spot.y - 1 : problem.height;
        const int y = occupancy.lowestFrom(piece, x, 0, ceiling);
        if (y >= 0) spot = Spot{x, y, true};
    }
    return spot.placed;
}

void fillGaps(const Problem& problem, Occupancy& occupancy, Work& work) {
    std::vector<int> left;
    for (std::size_t k = 0; k < problem.pieces.size(); ++k)
        if (!occupancy.spots()[k].placed) left.push_back(static_cast<int>(k));
    std::stable_sort(left.begin(), left.end(), [&](int a, int b) {
        return problem.pieces[static_cast<std::size_t>(a)].profit > problem.pieces[static_cast<std::size_t>(b)].profit;
    });
    // Room only shrinks, so a piece that fits wherever one that found no
    // room fits finds none either.
    std::vector<Piece> failed;
    for (int piece : left) {
        if (work.exhausted()) return;
        const Piece& p = problem.pieces[static_cast<std::size_t>(piece)];
        if (std::any_of(failed.begin(), failed.end(), [&](const Piece& f) { return fitsWherever(f, p); })) continue;
        Spot spot;
        if (bottomLeftSpot(problem, occupancy, work, piece, spot))
            occupancy.insert(piece, spot.x, spot.y);
        else
            failed.push_back(p);
    }
}

}  // namespace tilvane
