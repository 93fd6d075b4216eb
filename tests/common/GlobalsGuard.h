#pragma once

#include "model/Globals.h"

// Restores the planner's process-wide settings (the clustering thresholds)
// when it goes out of scope, so that a test which parses options or sets them
// leaves them as it found them. Keep one as a member of a fixture or a local
// of a test.
class GlobalsGuard {
public:
    GlobalsGuard() = default;
    GlobalsGuard(const GlobalsGuard&) = delete;
    GlobalsGuard& operator=(const GlobalsGuard&) = delete;
    ~GlobalsGuard() {
        g_thr_dist = clusterDistance_;
        g_thr_num = clusterNumber_;
        g_thr_range = clusterRange_;
    }

private:
    double clusterDistance_ = g_thr_dist;
    int clusterNumber_ = g_thr_num;
    double clusterRange_ = g_thr_range;
};
