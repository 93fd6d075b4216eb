#include "RowFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

std::string blocksText(int rows, int capacity, const std::vector<Char>& chars) {
    std::ostringstream text;
    text << "NUM_CELLS : " << chars.size() << "\nNUM_ROW : " << rows << "\nNUM_CAPACITY : " << capacity << "\n";
    for (const Char& c : chars)
        text << c.length << " " << c.width << " " << c.lblank << " " << c.rblank << " " << c.cpShots << " "
             << c.vsbShots << "\n";
    return text.str();
}

std::string timesText(const std::vector<Char>& chars) {
    std::ostringstream text;
    text << "NUM_CELLS : " << chars.size() << "\nNUM_CP : " << (chars.empty() ? 0 : chars.front().times.size()) << "\n";
    for (const Char& c : chars) {
        for (int t : c.times) text << t << " ";
        text << "\n";
    }
    return text.str();
}

void writeBench(const WorkDir& dir, const std::string& name, int rows, int capacity, const std::vector<Char>& chars) {
    dir.write(name + ".blocks", blocksText(rows, capacity, chars));
    dir.write(name + ".times", timesText(chars));
}

RowBench::RowBench(int rows, int capacity, const std::vector<Char>& chars) {
    writeBench(dir, "fixture", rows, capacity, chars);
    design = std::make_unique<Design1D>(dir.file("fixture"));
}

std::vector<int> rowIds(const Column& row) {
    std::vector<int> ids;
    for (const Cell* c : row.m_cells) ids.push_back(c->m_id);
    return ids;
}

void expectLegalPlacement(const Design1D& design) {
    std::set<int> placed;
    for (const Column* row : design.columns_) {
        long long used = 0;
        const Cell* previous = nullptr;
        for (const Cell* c : row->m_cells) {
            const int overlap = previous ? design.hOverlaps_[previous->m_id][c->m_id] : 0;
            EXPECT_EQ(c->m_x, used - overlap) << "position of character " << c->m_id;
            used += c->m_length - overlap;
            EXPECT_TRUE(c->m_inMask) << "character " << c->m_id << " in row " << row->m_columnid;
            EXPECT_EQ(c->m_rowID, row->m_columnid) << "character " << c->m_id;
            EXPECT_TRUE(placed.insert(c->m_id).second) << "character " << c->m_id << " placed twice";
            previous = c;
        }
        EXPECT_LE(used, row->m_lengthcapacity) << "row " << row->m_columnid;
        EXPECT_EQ(row->m_remaincapacity, row->m_lengthcapacity - used) << "row " << row->m_columnid;
    }
    for (const Cell* c : design.cells_)
        EXPECT_EQ(c->m_inMask, placed.count(c->m_id) == 1) << "stencil flag of character " << c->m_id;
}
