#include "tilvane/GapFill.h"

#include <algorithm>

namespace tilvane {

namespace {

// Left edges that put the piece against the `others` placed pieces, sunk
// into their shared allowance, and the `sides` given; sorted, without repeats.
std::vector<int> edgesAgainst(const Problem& problem, const Occupancy& occupancy, int piece,
                              const std::vector<int>& others, std::vector<int> sides) {
    const Piece& p = problem.pieces[static_cast<std::size_t>(piece)];
    std::vector<int>& xs = sides;
    for (int other : others) {
        const Spot& at = occupancy.spots()[static_cast<std::size_t>(other)];
        const Piece& q = problem.pieces[static_cast<std::size_t>(other)];
        const int shared = hShared(p, q);
        xs.push_back(at.x + q.w - shared);
        xs.push_back(at.x - p.w + shared);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
}

// The left edges against the stencil's sides and every placed piece.
std::vector<int> leftEdges(const Problem& problem, const Occupancy& occupancy, int piece) {
    std::vector<int> placed;
    for (std::size_t j = 0; j < occupancy.spots().size(); ++j)
        if (occupancy.spots()[j].placed) placed.push_back(static_cast<int>(j));
    const int w = problem.pieces[static_cast<std::size_t>(piece)].w;
    return edgesAgainst(problem, occupancy, piece, placed, {0, problem.width - w});
}

// The left-out pieces, most profitable first.
std::vector<int> leftOut(const Problem& problem, const Occupancy& occupancy) {
    std::vector<int> left;
    for (std::size_t k = 0; k < problem.pieces.size(); ++k)
        if (!occupancy.spots()[k].placed) left.push_back(static_cast<int>(k));
    std::stable_sort(left.begin(), left.end(), [&](int a, int b) {
        return problem.pieces[static_cast<std::size_t>(a)].profit > problem.pieces[static_cast<std::size_t>(b)].profit;
    });
    return left;
}

// Puts the pieces of `left` that are still off the stencil, in that order,
// where `spotOf` finds room; stops early when the work runs out. Returns how
// many pieces of `left` it went through.
template <typename SpotOf>
std::size_t fillLeftOut(const Problem& problem, Occupancy& occupancy, const Work& work, const std::vector<int>& left,
                        SpotOf spotOf) {
    // Room only shrinks, so a piece that fits wherever one that found no
    // room fits finds none either; of two such failures the one that fits
    // wherever the other fits is enough to keep.
    std::vector<Piece> failed;
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (work.exhausted()) return i;
        const int piece = left[i];
        if (occupancy.spots()[static_cast<std::size_t>(piece)].placed) continue;
        const Piece& p = problem.pieces[static_cast<std::size_t>(piece)];
        if (std::any_of(failed.begin(), failed.end(), [&](const Piece& f) { return fitsWherever(f, p); })) continue;
        Spot spot;
        if (spotOf(piece, spot)) {
            occupancy.insert(piece, spot.x, spot.y);
        } else {
            failed.erase(
                std::remove_if(failed.begin(), failed.end(), [&](const Piece& f) { return fitsWherever(p, f); }),
                failed.end());
            failed.push_back(p);
        }
    }
    return left.size();
}

// A part [x0, x1) x [y0, y1) of the stencil.
struct Window {
    int x0, x1, y0, y1;
};

// The lowest, then leftmost legal spot of the piece with its lower left
// corner in the window. A spot there slides left to the window's edge or
// against a piece that reaches into the window, so those edges are enough.
bool bottomLeftSpotIn(const Problem& problem, const Occupancy& occupancy, const Work& work, int piece,
                      const Window& window, Spot& spot) {
    spot = Spot{};
    const Piece& p = problem.pieces[static_cast<std::size_t>(piece)];
    const std::vector<int> near = occupancy.near(window.x0, static_cast<long long>(window.x1) + p.w, window.y0,
                                                 static_cast<long long>(window.y1) + p.h);
    for (int x : edgesAgainst(problem, occupancy, piece, near, {window.x0})) {
        if (work.exhausted()) return false;
        if (x < window.x0 || x >= window.x1 || x + p.w > problem.width) continue;
        const int ceiling = spot.placed ? spot.y - 1 : window.y1 - 1;
        const int y = occupancy.lowestFrom(piece, x, window.y0, ceiling);
        if (y >= 0) spot = Spot{x, y, true};
    }
    return spot.placed;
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
    fillLeftOut(problem, occupancy, work, leftOut(problem, occupancy),
                [&](int piece, Spot& spot) { return bottomLeftSpot(problem, occupancy, work, piece, spot); });
}

void fillGapsByWindows(const Problem& problem, Occupancy& occupancy, Work& work, std::int64_t windowWork, int across) {
    std::vector<int> left = leftOut(problem, occupancy);
    for (int row = 0; row < across; ++row)
        for (int column = 0; column < across; ++column) {
            const Window window{problem.width * column / across, problem.width * (column + 1) / across,
                                problem.height * row / across, problem.height * (row + 1) / across};
            work = Work(windowWork);
            const auto reached =
                left.begin() +
                static_cast<std::ptrdiff_t>(fillLeftOut(problem, occupancy, work, left, [&](int piece, Spot& spot) {
                    return bottomLeftSpotIn(problem, occupancy, work, piece, window, spot);
                }));
            // Only the pieces gone through can have been placed.
            left.erase(std::remove_if(left.begin(), reached,
                                      [&](int k) { return occupancy.spots()[static_cast<std::size_t>(k)].placed; }),
                       reached);
        }
}

}  // namespace tilvane
