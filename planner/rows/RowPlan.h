#pragma once

#include <initializer_list>
#include <vector>

#include "bound/RowSequencing.h"

class Cell;

// The working state of the repetition-weighted row planner: which
// character stands in which row, each row's exact shortest length, and
// every region's shots, all kept up to date move by move.
class RowPlan {
public:
    RowPlan(const std::vector<Cell*>& byId, int regions, int rows, int capacity);

    int characters() const { return static_cast<int>(pieces_.size()); }
    int rows() const { return static_cast<int>(members_.size()); }
    int regions() const { return static_cast<int>(shots_.size()); }
    const RowPiece& piece(int i) const { return pieces_[i]; }
    long long gain(int i, int r) const { return gains_[i][r]; }
    int rowOf(int i) const { return rowOf_[i]; }
    const std::vector<int>& members(int row) const { return members_[row]; }
    long long rowLength(int row) const { return lengths_[row]; }
    long long capacity() const { return capacity_; }
    long long shots(int r) const { return shots_[r]; }
    long long busiest() const;
    int busiestRegion() const;
    long long total() const;

    // Shortest length of the row with the characters `add` added and `drop`
    // taken out where that fits the capacity, else some length over it;
    // counts one unit of work.
    long long lengthWith(int row, std::initializer_list<int> add, std::initializer_list<int> drop = {});
    void place(int i, int row, long long newLength);
    // Keeps character i off every row, as one taller than the rows: to the
    // rows it is longer than their capacity, so no move can place it.
    void keepOff(int i);
    void remove(int i);
    long long work() const { return work_; }

private:
    std::vector<RowPiece> pieces_;
    std::vector<std::vector<long long>> gains_;  // per character and region: repetitions times profit
    std::vector<int> rowOf_;
    std::vector<std::vector<int>> members_;
    std::vector<long long> lengths_;
    std::vector<long long> shots_;
    long long capacity_;
    long long work_ = 0;
    std::vector<RowPiece> scratch_;
    RowSequencer sequencer_;
};

// Improves the plan on the system shots (the busiest region, then the
// total) by insertions, replacements, moves to another row that make room
// and ejections with refill, until a pass finds no better plan or the
// improvement has done `budget` units of work (work done before it does
// not count). On large stencils each character's moves look at a few rows.
void improveRows(RowPlan& plan, long long budget);

// Puts every character of `order` that is off the stencil into the row
// where it lengthens the row least, if any row has room; on large stencils
// only the rows with the most free room are looked at.
void fillRows(RowPlan& plan, const std::vector<int>& order);
