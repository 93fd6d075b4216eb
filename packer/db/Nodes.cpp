/*
 * Builds the blocks and terminals from a .blocks file. It then fills in per-block allowances from
 * .blanks and positions, sizes and orientations from .pl, reads .times, and finally builds the
 * overlap tables from the allowances. The order matters: .blanks addresses blocks by their
 * position in the list, .pl resolves names through lookup, and the tables need the allowances
 * already set. attachPins also uses lookup and resolve to find a pin's node.
 */
#include "Nodes.h"

#include <iostream>

#include "BlocksFile.h"
#include "FPcommon.h"
#include "common/Failure.h"

namespace tarselfp {

namespace {

bool isDigit(int c) { return c >= '0' && c <= '9'; }

// The two shot counts after the points of a hard block; both 1 when absent.
void readShotPair(TextReader& in, Node& block) {
    // skipSpaces stops at a line end, so the shots must stand on the block's own line: "... 4 2"
    // gives vsbShots 4 and cpShots 2.
    in.skipSpaces();
    if (!isDigit(in.peek())) {
        block.vsbShots = 1;
        block.cpShots = 1;
        return;
    }
    in.readNumber(block.vsbShots);
    in.readNumber(block.cpShots);
}

// "DIMS (w, h)" of a placement line.
void readDims(TextReader& in, Node* node) {
    // The point is read even after a wrong key word, and the size is stored all the same.
    const bool isDims = in.readWord() == "DIMS";
    float w = 0;
    float h = 0;
    if (!in.readPoint(w, h) || !isDims) std::cout << "ERROR in parsing .pl file while reading in DIMS\n";
    if (!node) return;
    node->width = w;
    node->height = h;
    node->sizeFromPl = true;
}

}  // namespace

Nodes::Nodes(const std::string& base) {
    parseNodes(base + ".blocks");
    parseBlanks(base + ".blanks");
    parsePl(base + ".pl");
    parseTimes(base + ".times");
    buildOverlapTables();
}

void Nodes::parseNodes(const std::string& fileName) {
    std::cout << "DEBUG| parseNodes()\n";
    TextReader in(fileName);
    // A missing .blocks file ends the run with status 0, and a missing .blanks file ends it with
    // status 255.
    if (!in.isOpen()) throw common::Failure("ERROR: .blocks file could not be opened successfully", 0);
    in.skipLine();
    const BlocksHeader header = readBlocksHeader(in);

    while (in.nextEntry()) {
        std::string name = in.readWord();
        const std::string type = in.readWord();
        // A block's index is its position in blocks, the number by which .blanks and the overlap
        // tables address it.
        const int number = static_cast<int>(blocks.size());
        if (type == "softrectangular") {
            const SoftShape soft = readSoftRectangular(in);
            blocks.emplace_back(std::move(name), soft.area, soft.minAspect, soft.maxAspect, number, false);
        } else if (type == "hardrectilinear") {
            // Up to six points are accepted without a report.
            const RectilinearShape shape = readRectilinear(in, 6);
            blocks.push_back(Node::rectangle(std::move(name), shape.width, shape.height, number));
            readShotPair(in, blocks.back());
        } else if (type == "terminal") {
            // Terminals get area 0 and aspect 1, so their width and height are 0; their index
            // counts terminals only.
            terminals.emplace_back(std::move(name), 0.0f, 1.0f, 1.0f, static_cast<int>(terminals.size()), true);
        }
    }

    const long long announced = header.soft + header.hard + header.terminals;
    const long long read = static_cast<long long>(blocks.size()) + static_cast<long long>(terminals.size());
    // Lines of any other type are neither kept nor counted, and a mismatch with the header is only
    // reported.
    if (announced != read)
        std::cout << "ERROR| in parsing .blocks file. No: of blocks do not tally " << read << " vs " << announced
                  << '\n';
}

void Nodes::parseBlanks(const std::string& fileName) {
    TextReader in(fileName);
    if (!in.isOpen()) throw common::Failure("ERROR: .blanks file could not be opened successfully", 255);
    for (;;) {
        long long k = 0;
        float hAllow = 0;
        float vAllow = 0;
        if (!in.readNumber(k) || !in.readNumber(hAllow) || !in.readNumber(vAllow)) {
            // The end of the input, possibly in the middle of a triple, ends the
            // list quietly; anything else is not a number.
            if (!in.atEnd())
                std::cout << "ERROR| in parseBlanks(), unreadable entry; the rest of the file is ignored\n";
            return;
        }
        // An index outside the blocks is reported and its triple skipped; reading goes on.
        if (k < 0 || k >= static_cast<long long>(blocks.size())) {
            std::cout << "WARNING| in parseBlanks(), index = " << k << '\n';
            continue;
        }
        blocks[static_cast<std::size_t>(k)].hAllow = hAllow;
        blocks[static_cast<std::size_t>(k)].vAllow = vAllow;
    }
}

void Nodes::parsePl(const std::string& fileName) {
    const NodeLookup names = lookup();
    TextReader in(fileName);
    if (!in.isOpen()) {
        std::cout << "ERROR: .pl file could not be opened successfully\n";
        return;
    }
    in.skipLine();
    while (in.nextEntry()) {
        // A name that matches nothing resolves to the first block, which then takes this line's
        // position.
        Node* node = resolve(names, in.readWord());
        float x = 0;
        float y = 0;
        in.readNumber(x);
        in.readNumber(y);
        if (node) {
            node->x = x;
            node->y = y;
        }
        in.skipSpaces();
        if (in.peek() == 'D') readDims(in, node);
        in.skipSpaces();
        if (in.peek() == ':') {
            in.get();
            const ORIENT orient = toOrient(in.readWord());
            if (node) node->putOrient(orient);
        }
    }
}

void Nodes::parseTimes(const std::string& fileName) {
    TextReader in(fileName);
    if (!in.isOpen()) {
        std::cout << "WARNING| .times file could not be opened successfully\n";
        return;
    }
    // The counts are read for the record; the file does not change the run.
    long long numCells = 0;
    long long numRegions = 0;
    in.readNumber(numCells);
    in.readNumber(numRegions);
}

void Nodes::buildOverlapTables() {
    std::size_t size = 0;
    // The tables are sized by the largest index plus one, so each block's index is a valid slot
    // even when indices are out of order or have gaps.
    for (const Node& block : blocks) size = std::max(size, static_cast<std::size_t>(block.index) + 1);
    std::vector<float> hAllow(size, 0.0f);
    std::vector<float> vAllow(size, 0.0f);
    for (const Node& block : blocks) {
        hAllow[static_cast<std::size_t>(block.index)] = block.hAllow;
        vAllow[static_cast<std::size_t>(block.index)] = block.vAllow;
    }
    hOverlapTable = OverlapTable(std::move(hAllow));
    vOverlapTable = OverlapTable(std::move(vAllow));
}

NodeLookup Nodes::lookup() const {
    NodeLookup names;
    // Terminals are entered after blocks, so a name used by both resolves to the terminal; among
    // duplicates, the later one wins.
    for (std::size_t k = 0; k < blocks.size(); ++k) names[blocks[k].name] = {static_cast<int>(k), false};
    for (std::size_t k = 0; k < terminals.size(); ++k) names[terminals[k].name] = {static_cast<int>(k), true};
    return names;
}

Node* Nodes::resolve(const NodeLookup& names, const std::string& name) {
    const auto found = names.find(name);
    // An unknown name falls back to the first block; the result is null only when there are no
    // blocks.
    if (found == names.end()) return blocks.empty() ? nullptr : &blocks.front();
    std::vector<Node>& list = found->second.isTerminal ? terminals : blocks;
    return &list[static_cast<std::size_t>(found->second.number)];
}

}  // namespace tarselfp
