#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "WorkDir.h"
#include "model/Globals.h"
#include "twod/Design2D.h"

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

inline std::string blocksText(int capacity, const std::vector<Char>& chars) {
    std::ostringstream out;
    out << "NUM_CELLS : " << chars.size() << "\nNUM_CAPACITY : " << capacity << "\n";
    for (const Char& c : chars)
        out << c.width << " " << c.length << " " << c.hblank << " " << c.vblank << " " << c.vsb << " " << c.cp << "\n";
    return out.str();
}

inline std::string timesText(const std::vector<Char>& chars) {
    std::ostringstream out;
    out << "NUM_CELLS : " << chars.size() << "\nNUM_CP : " << (chars.empty() ? 1 : chars[0].times.size()) << "\n";
    for (const Char& c : chars) {
        for (int t : c.times) out << t << " ";
        out << "\n";
    }
    return out.str();
}

// A 2D design read from files in a private directory; the process-wide
// settings the design reads are restored afterwards.
class TwoD : public testing::Test {
protected:
    void TearDown() override {
        NUM_CELLS = 50;
        NUM_CAPACITY = 200;
        g_thr_num = 600;
        g_thr_dist = 0.0;
    }

    std::unique_ptr<Design2D> design(int capacity, const std::vector<Char>& chars) {
        dir.write("b.blocks", blocksText(capacity, chars));
        dir.write("b.times", timesText(chars));
        return std::make_unique<Design2D>(dir.file("b"));
    }

    WorkDir dir;
};

// The ids of a list of characters, in list order.
inline std::vector<int> idsOf(const std::vector<Cell*>& cells) {
    std::vector<int> ids;
    for (const Cell* c : cells) ids.push_back(c->m_id);
    return ids;
}
