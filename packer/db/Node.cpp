#include "Node.h"

#include <cmath>
#include <iostream>
#include <utility>

#include "FPcommon.h"
#include "Fatal.h"

namespace tarselfp {

namespace {
const char* const kOrientNames[] = {"N", "E", "S", "W", "FN", "FE", "FS", "FW"};
}  // namespace

ORIENT toOrient(const std::string& text) {
    for (int k = 0; k < 8; ++k)
        if (text == kOrientNames[k]) return static_cast<ORIENT>(k);
    std::cout << "ERROR: in converting char* to ORIENT\n";
    return ORIENT::N;
}

bool isQuarterTurn(ORIENT orient) {
    return orient == ORIENT::E || orient == ORIENT::W || orient == ORIENT::FE || orient == ORIENT::FW;
}

Node::Node(std::string nodeName, float nodeArea, float minAR, float maxAR, int nodeIndex, bool terminal)
    : area(nodeArea),
      minAspect(minAR),
      maxAspect(maxAR),
      index(nodeIndex),
      isTerminal(terminal),
      name(std::move(nodeName)) {
    // Evaluated in double so that a w by h rectangle gives back w and h.
    const double w = std::sqrt(static_cast<double>(area) * minAspect);
    width = toSingle(w);
    height = toSingle(w / minAspect);
    origWidth = width;
    origHeight = height;
}

Node Node::rectangle(std::string name, float w, float h, int index) {
    const float aspect = w / h;
    Node node(std::move(name), w * h, aspect, aspect, index, false);
    // Exact for every size, also where the area has no exact float.
    node.width = node.origWidth = w;
    node.height = node.origHeight = h;
    return node;
}

void Node::putOrient(ORIENT value) {
    const int code = static_cast<int>(value);
    if (code < 0 || code > 7) reportFatal("bad orient handed to putOrient", "Node", __LINE__);
    orient = value;
}

}  // namespace tarselfp
