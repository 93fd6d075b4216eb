/*
 * Reads the nets of a .nets file, each a NetDegree line followed by its pin lines. Then it reads
 * the weights of a .wts file, which find their nets through the name map that close fills, so
 * parseNets must come first. attachPins then ties the pins to the nodes by name, which needs the
 * nodes already read with their positions and orientations. It also turns each pin offset with its
 * block's orientation.
 */
#include "Nets.h"

#include <iostream>
#include <utility>

#include "FPcommon.h"

namespace tarselfp {

namespace {

bool isPinType(const std::string& word) { return word == "B" || word == "O" || word == "I"; }

// The name after a net's degree; "N<number>" when the line ends first.
std::string readNetName(TextReader& in, std::size_t number) {
    in.skipSpaces();
    // The fallback name uses the count of nets closed so far, which is the number the net will
    // get, so the third net becomes "N2".
    if (in.atLineEnd()) return "N" + std::to_string(number);
    return in.readWord();
}

// The rest of a pin line after its node name and type: either nothing, or a
// colon and the offsets "%x %y" in percent. False when the pin is to be dropped.
bool readPinOffsets(TextReader& in, Pin& pin) {
    in.skipSpaces();
    if (in.atLineEnd()) {
        pin.noOffset = true;
        return true;
    }
    // A word other than the colon is reported but consumed all the same.
    if (in.readWord() != ":")
        std::cout << "error in parsing\n";
    else
        in.skipSpaces();
    if (in.peek() != '%') {
        std::cout << "expecting %\n";
        return false;
    }
    in.get();
    float x = 0;
    float y = 0;
    in.readNumber(x);
    in.skipSpaces();
    // This skips the '%' in front of y, and the get after y takes one character more.
    in.get();
    in.readNumber(y);
    in.get();
    // Percents become fractions, so "%50 %-25" gives 0.5 and -0.25; the current offset starts
    // unturned.
    pin.offX = pin.curX = x / 100;
    pin.offY = pin.curY = y / 100;
    return true;
}

}  // namespace

void Pin::changeOrient(ORIENT value) {
    // Each turn starts from the stored offset, so calls do not add up: (0.5, 0.2) turned E gives
    // (0.2, -0.5) whatever the earlier orientation was.
    const float x = offX;
    const float y = offY;
    const auto turnTo = [&](float turnedX, float turnedY) {
        curX = turnedX;
        curY = turnedY;
        orient = value;
    };
    switch (value) {
        case ORIENT::N: return turnTo(x, y);
        case ORIENT::E: return turnTo(y, -x);
        case ORIENT::S: return turnTo(-x, -y);
        case ORIENT::W: return turnTo(-y, x);
        case ORIENT::FN: return turnTo(-x, y);
        case ORIENT::FE: return turnTo(y, x);
        case ORIENT::FS: return turnTo(x, -y);
        case ORIENT::FW: return turnTo(-y, -x);
        default: std::cout << "ERROR in changeOrient \n"; return;
    }
}

Nets::Nets(const std::string& base) {
    parseNets(base + ".nets");
    parseWeights(base + ".wts");
}

std::size_t Nets::numPins() const {
    std::size_t total = 0;
    for (const Net& net : nets) total += net.pins.size();
    return total;
}

void Nets::close(Net net) {
    // A net's number is its position in nets; a repeated name makes byName point at the later net.
    net.number = static_cast<int>(nets.size());
    for (Pin& pin : net.pins) pin.net = net.number;
    byName[net.name] = net.number;
    nets.push_back(std::move(net));
}

void Nets::parseNets(const std::string& fileName) {
    TextReader in(fileName);
    if (!in.isOpen()) {
        std::cout << "ERROR: .nets file could not be opened successfully\n";
        return;
    }
    in.skipLine();
    const long long announcedNets = in.readKeyedCount("NumNets");
    const long long announcedPins = in.readKeyedCount("NumPins");

    Net current;
    unsigned long long degree = 0;
    bool isOpen = false;
    // After "NetDegree :": the degree and the name; the rest of the line is skipped.
    auto openNet = [&] {
        in.readNumber(degree);
        current = Net();
        current.name = readNetName(in, nets.size());
        in.skipLine();
        isOpen = true;
    };
    auto closeNet = [&] {
        if (!isOpen) return;
        if (current.pins.size() != degree)
            std::cout << "ERROR in parsing .nets file. For net " << current.name
                      << " netDegree do not match with no: of pins. " << current.pins.size() << " vs " << degree
                      << "\n\n";
        close(std::move(current));
        isOpen = false;
    };

    // The first net is opened by scanning to its key word, which skips anything before it; the
    // word after the key is the colon.
    if (announcedNets > 0) {
        in.findWord("NetDegree");
        in.readWord();
        openNet();
    }
    while (in.nextEntry()) {
        // Each entry is read as two words. A pin type as the second word marks a pin line, and
        // NetDegree as the first word closes the open net and opens the next.
        std::string first = in.readWord();
        const std::string second = in.readWord();
        if (isPinType(second)) {
            Pin pin;
            pin.nodeName = std::move(first);
            // A pin before any net has no net to join.
            if (readPinOffsets(in, pin) && isOpen) current.pins.push_back(std::move(pin));
        } else if (first == "NetDegree") {
            closeNet();
            openNet();
        }
    }
    closeNet();

    if (static_cast<long long>(nets.size()) != announcedNets)
        std::cout << "Error in parsing .nets file. Number of nets do not tally " << nets.size() << " vs "
                  << announcedNets << '\n';
    if (static_cast<long long>(numPins()) != announcedPins)
        std::cout << "Error in parsing .nets file. Number of pins do not tally " << numPins() << " vs " << announcedPins
                  << '\n';
}

void Nets::parseWeights(const std::string& fileName) {
    TextReader in(fileName);
    if (!in.isOpen()) {
        std::cout << "WARNING: .wts file could not be opened successfully\n";
        return;
    }
    // The header line is skipped. A net without a weight line keeps weight 1, and a repeated name
    // takes its last weight.
    in.skipLine();
    while (in.nextEntry()) {
        const std::string name = in.readWord();
        float weight = 0;
        in.readNumber(weight);
        const auto found = byName.find(name);
        if (found == byName.end())
            std::cout << "ERROR in parsing .wts file. Net " << name
                      << " has weight, but is not defined in .nets file\n";
        else
            nets[static_cast<std::size_t>(found->second)].weight = weight;
    }
}

void attachPins(Nodes& nodes, Nets& nets) {
    const NodeLookup names = nodes.lookup();
    // The pins are cleared first so that a second call does not add them again.
    for (Node& block : nodes.blocks) block.pins.clear();
    for (Node& terminal : nodes.terminals) terminal.pins.clear();

    for (Net& net : nets.nets) {
        for (std::size_t k = 0; k < net.pins.size(); ++k) {
            Pin& pin = net.pins[k];
            // resolve gives the first block for an unknown name, so a pin is left unattached only
            // when there are no blocks at all.
            Node* node = nodes.resolve(names, pin.nodeName);
            if (!node) continue;
            pin.isTerminal = node->isTerminal;
            std::vector<Node>& list = pin.isTerminal ? nodes.terminals : nodes.blocks;
            pin.node = static_cast<int>(node - list.data());
            node->pins.push_back({net.number, static_cast<int>(k)});
        }
    }

    for (Node& block : nodes.blocks) {
        if (block.orient == ORIENT::N) continue;
        // A size from DIMS already reflects the orientation and is kept as it is; terminals are
        // not turned here.
        if (isQuarterTurn(block.orient) && !block.sizeFromPl) std::swap(block.width, block.height);
        for (const NodePin& ref : block.pins)
            nets.nets[static_cast<std::size_t>(ref.net)].pins[static_cast<std::size_t>(ref.pin)].changeOrient(
                block.orient);
    }
}

}  // namespace tarselfp
