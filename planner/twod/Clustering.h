#pragma once

#include <vector>

#include "model/Cell.h"
#include "model/PlanSettings.h"
#include "twod/ClusterBox.h"
#include "twod/PackerHandoff.h"

// Strategy 1: similar characters are merged into boxes that the packer
// places as one block each.

// Where a character lies in its box: the character it was merged into (-1
// when none) and its offset from that character.
struct BoxLink {
    int into = -1;
    int dx = 0;
    int dy = 0;
};

// The merging: a KD tree of boxes, one per character at first, merged in
// passes; in a pass every box merges at most once.
class BoxMerger {
public:
    BoxMerger(const std::vector<Cell*>& cells, const ClusterSettings& settings);

    // Merges box q with the closest candidate that is neither q nor merged
    // in this pass (the first on a tie), when it is at most the clustering
    // distance away: q grows by it, and both count as merged in this pass.
    bool findAndMerge(ClusterBox& q, const std::vector<ClusterBox>& candidates);

    // Merges in passes until at most the clustering count of boxes is left
    // or a pass merges nothing.
    void mergeDownToCount();

    BoxLink link(int id) const { return links_[static_cast<size_t>(id)]; }

    // The boxes as blocks, in the tree's order, with their characters.
    std::vector<PackerBlock> blocks() const;

private:
    bool mergePass();

    std::vector<Cell*> cells_;
    ClusterSettings settings_;
    BoxTree tree_;
    std::vector<bool> merged_;    // by character id: merged in this pass
    std::vector<BoxLink> links_;  // by character id
};

// The blocks of strategy 1: the characters merged down to the clustering
// count.
std::vector<PackerBlock> clusterCharacters(const std::vector<Cell*>& cells, const ClusterSettings& settings);
