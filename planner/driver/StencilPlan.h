#pragma once

#include <string>
#include <vector>

class Design1D;
class Design2D;

// One character on the stencil, as the plan file lists it.
struct PlannedCharacter {
    int id;
    int row;  // -1 in the 2D form
    int x;
    int y;
    int length;
    int width;
    int blank1;        // left blank (rows) or horizontal blank (2D)
    int blank2;        // right blank (rows) or vertical blank (2D)
    long long profit;  // repetitions over all regions times per-occurrence profit
    int order = 0;     // rows: place in the row's order along x
};

// A character's pattern area without its blanks, relative to the lower-left
// corner of its extent: rows carry blanks at the left and right end only, 2D
// characters on all four sides. Empty (x1 <= x0 or y1 <= y0) when the blanks
// fill the extent.
struct CharacterCore {
    int x0, y0, x1, y1;
};
CharacterCore characterCore(const PlannedCharacter& c, bool rows);

// The result of a run: stencil, statistics and the characters on the stencil.
struct StencilPlan {
    int type = 1;
    std::string bench;
    int algo = 1;
    int rows = 0;       // rows only
    int capacity = 0;   // rows: row length; 2D: stencil side
    int rowHeight = 0;  // rows only
    int candidates = 0;
    std::vector<long long> regionShots;
    long long systemShots = 0;
    std::vector<PlannedCharacter> characters;  // increasing id

    int stencilWidth() const { return capacity; }
    int stencilHeight() const { return type == 1 ? rows * rowHeight : capacity; }
};

StencilPlan collectPlan(const Design1D& design, const std::string& bench, int algo);
StencilPlan collectPlan(const Design2D& design, const std::string& bench, int algo);

// The plan file text; its layout is described in the README.
std::string planText(const StencilPlan& plan);

// Writes a file completely or not at all (temporary name, then rename).
// Prints "ERROR| can NOT write file: <name>" and returns false on failure.
bool writeFileAtomically(const std::string& fileName, const std::string& content);
