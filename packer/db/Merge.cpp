#include <algorithm>
#include <cmath>
#include <cstddef>

#include "Nodes.h"

namespace tarselfp {

namespace {

// |a - b| / a stays within the bound; 0 / 0 exceeds nothing, while a zero a
// with a different b gives an infinite ratio.
bool withinRatio(float a, float b, double bound) {
    const float ratio = std::fabs(a - b) / a;
    return !(ratio > bound);
}

bool similar(const Node& a, const Node& b) {
    return withinRatio(a.hAllow, b.hAllow, 0.02) && withinRatio(a.vAllow, b.vAllow, 0.02) &&
           withinRatio(a.profit(), b.profit(), 0.12);
}

// The first block after position q that is still there and similar to it.
Node* firstPartner(std::vector<Node>& blocks, std::size_t q) {
    for (std::size_t r = q + 1; r < blocks.size(); ++r)
        if (!blocks[r].mergedAway && similar(blocks[q], blocks[r])) return &blocks[r];
    return nullptr;
}

// Everything but the size of a merge: the allowances, shots and count of both.
void absorb(Node& into, Node& from) {
    into.hAllow = std::max(into.hAllow, from.hAllow);
    into.vAllow = std::max(into.vAllow, from.vAllow);
    into.cpShots += from.cpShots;
    into.vsbShots += from.vsbShots;
    into.multiplicity += from.multiplicity;
    from.mergedAway = true;
}

// Blocks wider than this may take a similar block on top.
constexpr float kStackWidth = 50;

}  // namespace

void Nodes::mergeSimilarBlocks() {
    // Side by side: each block takes at most one later partner.
    for (std::size_t q = 0; q + 1 < blocks.size(); ++q) {
        Node& left = blocks[q];
        if (left.mergedAway) continue;
        Node* right = firstPartner(blocks, q);
        if (!right) continue;
        left.width = left.width + right->width - hOverlapTable.at(left.index, right->index);
        absorb(left, *right);
    }
    // Stacked: wide blocks take at most one later partner on top.
    for (std::size_t r = 0; r + 1 < blocks.size(); ++r) {
        Node& lower = blocks[r];
        if (lower.mergedAway || !(lower.width > kStackWidth)) continue;
        Node* upper = firstPartner(blocks, r);
        if (!upper) continue;
        lower.height = lower.height + upper->height - vOverlapTable.at(lower.index, upper->index);
        absorb(lower, *upper);
    }
    blocks.erase(std::remove_if(blocks.begin(), blocks.end(), [](const Node& block) { return block.mergedAway; }),
                 blocks.end());
}

}  // namespace tarselfp
