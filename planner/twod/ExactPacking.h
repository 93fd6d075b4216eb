#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "bound/AreaRelaxation.h"
#include "model/Cell.h"
#include "twod/Legality.h"

// A few 2D characters, their region gains and the shots of every region
// with none of them, to be placed in a room of the stencil (the whole
// stencil or a window of it) beside characters that stay where they stand.
struct PackItem {
    int length = 0;  // along x
    int width = 0;   // along y
    int hblank = 0;
    int vblank = 0;
};

// A rectangle of the stencil: [x, x + length) x [y, y + width).
struct Room {
    int x = 0;
    int y = 0;
    int length = 0;
    int width = 0;
};

struct PackChoiceProblem {
    std::vector<PackItem> items;
    std::vector<std::vector<long long>> gain;  // per item and region
    std::vector<long long> base;               // per region
    Room room;
    // Fixed characters the items keep the rule with; they keep it among themselves.
    std::vector<Footprint> obstacles;
    // Items that stand legally in the room now, and where: the stencil to beat.
    struct Known {
        int item;
        int x;
        int y;
    };
    std::vector<Known> known;
    // A floor on the busiest region of the stencils, by item, that cuts
    // branches sooner; none when empty.
    LinearFloor floor;
};

struct PackChoice {
    std::vector<bool> placed;  // per item
    std::vector<int> x, y;     // positions of the placed items
    std::vector<long long> shots;
    bool optimal = false;   // false: the best stencil the search met within its work, not shown optimal
    std::int64_t work = 0;  // the work the search used
    // No legal stencil of the room has a busiest region below this: the
    // optimum's when optimal, else what the search could show (0: nothing).
    long long bound = 0;
};

// Items, at most, that can help (fit the stencil and save shots), and the
// work (placement tests and search nodes) allowed, for the exact choice.
constexpr int kExactPackItems = 40;
// The most items the exact choice takes whatever it is asked (a set of them
// is held as the bits of one word).
constexpr int kMostExactPackItems = 64;
constexpr std::int64_t kExactPackWork = 40'000'000;

// The work the first pass of the exact choice gives the packing of one set
// (see ExactPacking.cpp); a search whose stencil counts only when optimal
// gains nothing from passes and gives all its work to one.
constexpr std::int64_t kFirstPackCap = 10'000;

// The legal stencil of fewest system shots (the busiest region), then fewest
// shots over all regions: a branch and bound over the sets of helpful items
// (see ExactPacking.cpp), where whether a set packs is decided by a complete
// search over the positions a legal stencil can be pushed to. Nothing when
// more than `maxItems` items could help; when the search needs more than
// `work`, the best stencil it met, not marked optimal. The known items come
// back where they stand when no set beats them.
std::optional<PackChoice> bestPacking(const PackChoiceProblem& problem, int maxItems = kExactPackItems,
                                      std::int64_t work = kExactPackWork, std::int64_t firstPackCap = kFirstPackCap);

// The area of a character shrunk by half its blanks on every side, within
// the rectangle [x0, x1) x [y0, y1): characters that keep the rule have
// disjoint shrunk areas.
double shrunkAreaWithin(const Footprint& f, double x0, double x1, double y0, double y1);

// The shots a character saves in each region when it is on the stencil.
std::vector<long long> regionGain(const Cell& c, int regions);

// bestPacking of these characters (items by index in `cells`) on the whole
// stencil, with the floor of their area relaxation with every cut.
std::optional<PackChoice> bestPacking(const std::vector<Cell*>& cells, int regions, int side,
                                      std::int64_t work = kExactPackWork, std::int64_t firstPackCap = kFirstPackCap);

// Puts the characters where the choice places them and takes the others off.
void applyChoice(const std::vector<Cell*>& cells, const PackChoice& choice);

// What bestPacking tells of the system shots of every stencil: the optimum
// when its search finished or met a stencil at its bound, and a lower bound
// in any case (0: nothing).
struct PlaneShots {
    std::optional<long long> optimum;
    long long floor = 0;
};
// `floor`: the floor of the characters' area relaxation where the caller
// has solved it (none: the search cuts less, the same answer when it
// finishes).
PlaneShots exactPlaneShots(const std::vector<Cell*>& cells, int regions, int side, const LinearFloor& floor = {});
