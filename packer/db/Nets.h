#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "Node.h"
#include "Nodes.h"

namespace tarselfp {

// One pin of a net, with its offset relative to the centre of its node.
struct Pin {
    // Turns the offset with the node's orientation.
    void changeOrient(ORIENT value);

    float offX = 0;
    float offY = 0;
    float curX = 0;
    float curY = 0;
    ORIENT orient = ORIENT::N;
    std::string nodeName;
    bool noOffset = false;
    // The pin's block or terminal (a position in its list), set by attachPins;
    // -1 when its name names no node and there is no block 0 to fall back on.
    int node = -1;
    bool isTerminal = false;
    int net = -1;
};

struct Net {
    std::string name;
    float weight = 1;
    int number = -1;
    std::vector<Pin> pins;
};

// The nets of the optional base.nets file with the weights of base.wts.
class Nets {
public:
    Nets() = default;
    // Reads base.nets, then base.wts; both files may be missing.
    explicit Nets(const std::string& base);

    void parseNets(const std::string& fileName);
    void parseWeights(const std::string& fileName);

    std::size_t numNets() const { return nets.size(); }
    std::size_t numPins() const;

    std::vector<Net> nets;
    std::unordered_map<std::string, int> byName;

private:
    void close(Net net);
};

// Ties every pin to its node and applies the orientations read from base.pl,
// which exchanges width and height of blocks turned by a quarter.
void attachPins(Nodes& nodes, Nets& nets);

}  // namespace tarselfp
