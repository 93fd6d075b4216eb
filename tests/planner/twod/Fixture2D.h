#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SettingsFor.h"
#include "WorkDir.h"
#include "benchgen/Writer.h"
#include "model/Benchmark.h"
#include "twod/Design2D.h"
#include "twod/PackerHandoff.h"

// One character of a 2D benchmark, in the blocks file's column order.
struct Char {
    int width;
    int length;
    int hblank;
    int vblank;
    int vsb;
    int cp;
    std::vector<int> times{1};
};

inline int regionCount(const std::vector<Char>& chars) {
    return chars.empty() ? 1 : static_cast<int>(chars.front().times.size());
}

inline benchgen::Options options2D(int capacity, const std::vector<Char>& chars) {
    benchgen::Options options;
    options.model = benchgen::Model::Plane;
    options.cells = static_cast<int>(chars.size());
    options.regions = regionCount(chars);
    options.capacity = capacity;
    return options;
}

inline benchgen::Benchmark generated(const std::vector<Char>& chars) {
    benchgen::Benchmark benchmark;
    for (const Char& c : chars) {
        benchmark.candidates.push_back({c.width, c.length, c.hblank, c.vblank, c.cp, c.vsb});
        benchmark.times.push_back(c.times);
    }
    return benchmark;
}

// The blocks and times files of a 2D benchmark, as benchgen writes them. The
// regions are those of the first character (one without characters).
inline std::string blocksText(int capacity, const std::vector<Char>& chars) {
    return benchgen::blocksText(options2D(capacity, chars), generated(chars));
}

inline std::string timesText(const std::vector<Char>& chars) {
    return benchgen::timesText(options2D(0, chars), generated(chars));
}

// The same benchmark as the readers' values.
inline Benchmark2D benchmark2D(int capacity, const std::vector<Char>& chars) {
    Benchmark2D benchmark;
    benchmark.side = capacity;
    benchmark.times.regions = regionCount(chars);
    for (const Char& c : chars) {
        benchmark.blocks.push_back({c.width, c.length, c.hblank, c.vblank, c.vsb, c.cp});
        benchmark.times.counts.push_back(c.times);
    }
    return benchmark;
}

// A 2D design built in memory, with a directory of its own for the files its
// steps write.
class TwoD : public testing::Test {
protected:
    std::unique_ptr<Design2D> design(int capacity, const std::vector<Char>& chars) {
        return std::make_unique<Design2D>(benchmark2D(capacity, chars));
    }

    WorkDir dir;
};

// The ids of a list of characters, in list order.
inline std::vector<int> idsOf(const std::vector<Cell*>& cells) {
    std::vector<int> ids;
    ids.reserve(cells.size());
    for (const Cell* c : cells) ids.push_back(c->id());
    return ids;
}

// The character of this id among `cells`, or nullptr.
inline Cell* cellWithId(const std::vector<Cell*>& cells, int id) {
    for (Cell* c : cells)
        if (c->id() == id) return c;
    return nullptr;
}

// A block's characters: their ids and offsets, in block order.
struct MemberPlace {
    int id;
    long long dx;
    long long dy;
};

inline bool operator==(const MemberPlace& a, const MemberPlace& b) {
    return a.id == b.id && a.dx == b.dx && a.dy == b.dy;
}

inline void PrintTo(const MemberPlace& m, std::ostream* os) { *os << m.id << " at (" << m.dx << ", " << m.dy << ")"; }

inline std::vector<MemberPlace> membersOf(const PackerBlock& block) {
    std::vector<MemberPlace> places;
    places.reserve(block.members.size());
    for (const BlockMember& m : block.members) places.push_back({m.cell->id(), m.dx, m.dy});
    return places;
}

// The ids of the blocks, in hand-off order.
inline std::vector<int> blockIds(const std::vector<PackerBlock>& blocks) {
    std::vector<int> ids;
    ids.reserve(blocks.size());
    for (const PackerBlock& b : blocks) ids.push_back(b.id);
    return ids;
}
