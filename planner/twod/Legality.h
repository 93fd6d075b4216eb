#pragma once

#include <string>
#include <vector>

#include "model/Cell.h"

// The characters of a proposed 2D placement that form a legal stencil, and
// why the others were refused.
struct Acceptance {
    std::vector<Cell*> accepted;
    int outside = 0;      // not wholly inside the stencil
    int overlapping = 0;  // share more than their blanks with an accepted character
};

// Two placed characters may overlap only within their shared blanks: along x
// by at most the smaller horizontal blank, or along y by at most the smaller
// vertical blank. The overlap along an axis is measured from the start of the
// lower-placed one to the end of the other (on a tie, the larger), as the
// stencil checker measures it.
bool keepSharedBlanks(const Cell& a, const Cell& b);

// The same rule for a character at (x, y) given by its plain values.
struct Footprint {
    long long x;
    long long y;
    int length;
    int width;
    int hblank;
    int vblank;
};
bool keepSharedBlanks(const Footprint& a, const Footprint& b);

// Takes the candidates in order, each at its x(), y(); a candidate is
// accepted when it lies inside the square stencil of this side and keeps the
// shared blanks with every candidate accepted before it. Flags are not set.
Acceptance acceptLegal(const std::vector<Cell*>& candidates, long long side);

// One warning line for the refused placements of `source` ("packer",
// "solver"), with `missing` characters that got no placement at all; nothing
// when nothing was refused.
void warnRefused(const std::string& source, const Acceptance& verdict, int missing);
