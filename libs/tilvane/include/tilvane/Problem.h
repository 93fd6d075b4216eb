#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace tilvane {

// A piece's overlap allowance: its blank, kept within half its extent (a
// blank lies on both sides of the piece, so this never lets more overlap
// than the blank); none for a blank that is not positive.
inline int pieceAllowance(int blank, int extent) { return blank > 0 ? std::min(blank, extent / 2) : 0; }

// One block as the packer handles it, in whole units. Each allowance is at
// most half the extent it belongs to: a blank lies on both sides of a block.
struct Piece {
    int block = 0;  // the block's position in the database's block list
    int w = 0;      // x-extent
    int h = 0;      // y-extent
    int hAllow = 0;
    int vAllow = 0;
    double profit = 0;
};

// Lower-left corner of a piece, when it is placed.
struct Spot {
    int x = 0;
    int y = 0;
    bool placed = false;
};

// The stencil and the pieces worth packing: positive profit, positive size,
// each fitting the stencil on its own.
struct Problem {
    int width = 0;
    int height = 0;
    std::vector<Piece> pieces;
};

inline int hShared(const Piece& a, const Piece& b) { return std::min(a.hAllow, b.hAllow); }
inline int vShared(const Piece& a, const Piece& b) { return std::min(a.vAllow, b.vAllow); }

// a at ax and b at bx overlap along x by no more than their shared allowance.
inline bool apartInX(const Piece& a, int ax, const Piece& b, int bx) {
    const int shared = hShared(a, b);
    return ax + a.w - shared <= bx || bx + b.w - shared <= ax;
}

inline bool apartInY(const Piece& a, int ay, const Piece& b, int by) {
    const int shared = vShared(a, b);
    return ay + a.h - shared <= by || by + b.h - shared <= ay;
}

// The placement rule for every pair of pieces on the stencil.
inline bool apart(const Piece& a, int ax, int ay, const Piece& b, int bx, int by) {
    return apartInX(a, ax, b, bx) || apartInY(a, ay, b, by);
}

// Wherever f stands legally, p does too: p is no larger and shares at
// least as much with any neighbour.
inline bool fitsWherever(const Piece& p, const Piece& f) {
    return p.w <= f.w && p.h <= f.h && p.hAllow >= f.hAllow && p.vAllow >= f.vAllow;
}

// A packing: one spot per piece of the problem, and the profit placed.
struct Packing {
    std::vector<Spot> spots;
    double profit = 0;
};

// The problem mirrored in its diagonal: x and y change places, and with
// them every piece's extents and allowances. The rule reads the same along
// both axes, so a packing of the mirrored problem, mirrored back, is a
// legal packing of the problem itself.
inline Problem mirrored(Problem problem) {
    std::swap(problem.width, problem.height);
    for (Piece& p : problem.pieces) {
        std::swap(p.w, p.h);
        std::swap(p.hAllow, p.vAllow);
    }
    return problem;
}

inline Packing mirrored(Packing packing) {
    for (Spot& s : packing.spots) std::swap(s.x, s.y);
    return packing;
}

}  // namespace tilvane
