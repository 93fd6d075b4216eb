#pragma once

#include "model/Globals.h"

// Restores the planner's process-wide settings when it goes out of scope, so
// that a test which builds a design or parses options leaves them as it
// found them. Keep one as a member of a fixture or a local of a test.
class GlobalsGuard {
public:
    GlobalsGuard() = default;
    GlobalsGuard(const GlobalsGuard&) = delete;
    GlobalsGuard& operator=(const GlobalsGuard&) = delete;
    ~GlobalsGuard() {
        NUM_CELLS = cells_;
        NUM_ROW = rows_;
        NUM_CAPACITY = capacity_;
        WIDTHUNIT = widthUnit_;
        LENGTHUNIT = lengthUnit_;
        g_thr_dist = clusterDistance_;
        g_thr_num = clusterNumber_;
        g_thr_range = clusterRange_;
    }

private:
    int cells_ = NUM_CELLS;
    int rows_ = NUM_ROW;
    int capacity_ = NUM_CAPACITY;
    int widthUnit_ = WIDTHUNIT;
    int lengthUnit_ = LENGTHUNIT;
    double clusterDistance_ = g_thr_dist;
    int clusterNumber_ = g_thr_num;
    double clusterRange_ = g_thr_range;
};
