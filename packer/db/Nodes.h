#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Node.h"

namespace tarselfp {

// Pairwise overlap allowance of two blocks, by block number: the smaller of
// the two blocks' allowances at the time the table was built; a number the
// table does not know has no allowance. It keeps the per-block allowances
// instead of an N by N matrix, which answers the same in linear memory.
class OverlapTable {
public:
    OverlapTable() = default;
    explicit OverlapTable(std::vector<float> allowances) : allow_(std::move(allowances)) {}

    float at(int i, int j) const { return std::min(allowance(i), allowance(j)); }
    std::size_t size() const { return allow_.size(); }

private:
    float allowance(int k) const {
        return k >= 0 && static_cast<std::size_t>(k) < allow_.size() ? allow_[static_cast<std::size_t>(k)] : 0.0f;
    }

    std::vector<float> allow_;
};

// Which node a name stands for: its position in `blocks` or `terminals`,
// which is its number as long as no block has been merged away.
struct NodeRef {
    int number;
    bool isTerminal;
};
using NodeLookup = std::unordered_map<std::string, NodeRef>;

// The blocks and terminals of one input with their overlap allowances.
class Nodes {
public:
    Nodes() = default;
    // Reads base.blocks, base.blanks and the optional base.pl and base.times,
    // then builds the overlap tables. A missing blocks file stops the run
    // (common::Failure) with status 0, a missing blanks file with status 255.
    explicit Nodes(const std::string& base);

    void parseNodes(const std::string& fileName);
    void parseBlanks(const std::string& fileName);
    void parsePl(const std::string& fileName);
    void parseTimes(const std::string& fileName);
    // Fills both tables from the blocks' current allowances.
    void buildOverlapTables();
    // Merges pairs of similar blocks side by side, then stacks similar pairs;
    // merged blocks leave `blocks`, the others keep their numbers.
    void mergeSimilarBlocks();

    // Node names to nodes, blocks first; a terminal of a block's name takes over.
    NodeLookup lookup() const;
    // The node a name read from a file stands for: an unknown name is taken
    // as block 0, which only fails (null) when there are no blocks.
    Node* resolve(const NodeLookup& names, const std::string& name);

    std::vector<Node> blocks;
    std::vector<Node> terminals;
    OverlapTable hOverlapTable;
    OverlapTable vOverlapTable;
};

}  // namespace tarselfp
