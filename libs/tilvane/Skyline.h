#pragma once

#include <cstddef>
#include <vector>

#include "tilvane/Occupancy.h"
#include "tilvane/Problem.h"
#include "tilvane/Work.h"

namespace tilvane {

// Packs pieces in a given order onto a skyline: each piece rests on the
// pieces below it, sinking into their allowances, at its lowest, then
// leftmost spot; a piece without a spot is left out. Room hidden below the
// skyline is not used again here.
class SkylinePacker {
public:
    SkylinePacker(const Problem& problem, Work& work);

    // Repacks only from where the order departs from the previous one.
    Packing pack(const std::vector<int>& order);

private:
    // Columns [x, end) whose highest piece, `owner` (-1 for the bottom edge), ends at `top`;
    // the owner's extent along x and its allowances ride along for the tests.
    struct Segment {
        int x;
        int end;
        int top;
        int owner;
        int ownerX;
        int ownerRight;
        int hAllow;
        int vAllow;
    };
    struct Candidate {
        int y;
        int x;
    };
    // The state before the piece at `position` of the order was packed.
    struct Checkpoint {
        std::size_t position;
        std::size_t placed;
        std::vector<Segment> segments;
        std::vector<Piece> failures;
    };
    static constexpr std::size_t kCheckpointEvery = 32;

    // Goes back to the last state the new order shares with the previous
    // one; returns the position to go on from.
    std::size_t resume(const std::vector<int>& order);
    void saveCheckpoint(std::size_t position);

    bool place(int piece);
    // Spots at both ends of each segment, also reaching into the allowance
    // of a taller neighbour. With `prune`, spots that cannot beat the best
    // one seen on the skyline are skipped.
    void collectCandidates(int piece, bool prune);
    // The y at which the piece rests on the skyline at x; any value above
    // `cutoff` stands for "higher than the cutoff".
    int resting(int piece, int x, int cutoff) const;
    void raiseSkyline(int piece, int x, int y);
    void sortByTop();
    // byTop_ again after the segments replaced `before`: the segments that
    // stayed keep their order, so only the new ones are sorted and merged in.
    void resortByTop(const std::vector<Segment>& before);
    // Room only shrinks while pieces are added, so a piece that fits
    // wherever an earlier left-out piece fits is left out too.
    bool isDominatedByFailure(const Piece& p) const;
    void recordFailure(const Piece& p);

    const Problem& problem_;
    Work& work_;
    Occupancy occupancy_;
    std::vector<Segment> segments_;
    std::vector<std::size_t> byTop_;  // segment numbers, lowest top first, then by number
    std::vector<std::size_t> keptByTop_;
    std::vector<std::size_t> newByTop_;
    std::vector<Segment> scratch_;
    std::vector<Candidate> candidates_;
    std::vector<Piece> failures_;
    std::vector<int> placed_;  // in the order they were placed
    std::vector<Checkpoint> checkpoints_;
    std::vector<int> lastOrder_;
};

}  // namespace tilvane
