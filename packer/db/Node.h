#pragma once

#include <string>
#include <vector>

namespace tarselfp {

enum class ORIENT { N = 0, E = 1, S = 2, W = 3, FN = 4, FE = 5, FS = 6, FW = 7 };

// Converts "N", "E", ... "FW"; any other text is reported and gives N.
ORIENT toOrient(const std::string& text);
// True for the orientations turned by a quarter, which exchange width and height.
bool isQuarterTurn(ORIENT orient);

// A pin of a net as seen from its node.
struct NodePin {
    int net;
    int pin;
};

// One block or terminal of the input. Sizes, positions and shot counts are
// single precision.
class Node {
public:
    // A block or terminal of the given area whose width over height is minAspect.
    Node(std::string nodeName, float nodeArea, float minAR, float maxAR, int nodeIndex, bool terminal);
    // A hard block of exactly w by h.
    static Node rectangle(std::string name, float w, float h, int index);

    // Shots saved per occurrence when the block is on the stencil.
    float profit() const { return vsbShots - cpShots; }
    // Stores an orientation; values outside the eight are a fatal error.
    void putOrient(ORIENT value);

    float vsbShots = 0;
    float cpShots = 0;
    bool onStencil = false;
    float hAllow = 0;
    float vAllow = 0;
    bool mergedAway = false;
    int multiplicity = 1;
    float area = 0;
    float minAspect = 0;
    float maxAspect = 0;
    float width = 0;
    float height = 0;
    ORIENT orient = ORIENT::N;
    int index = 0;
    bool isTerminal = false;
    float x = 0;
    float y = 0;
    std::vector<NodePin> pins;
    std::string name;
    float origWidth = 0;
    float origHeight = 0;
    // The size was given by a DIMS entry of the placement file, so an
    // orientation does not exchange width and height again.
    bool sizeFromPl = false;
};

}  // namespace tarselfp
