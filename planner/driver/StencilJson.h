#pragma once

#include <optional>
#include <string>

#include "driver/StencilPlan.h"

// What a run adds to its plan in the machine-readable result: the options it
// ran with, the lower bound when one is known, and its time.
struct RunRecord {
    double preRemoveRatio = 0.0;
    double preSelectRatio = 0.0;
    double clusterDistance = 0.0;
    int clusterNumber = 0;
    std::optional<long long> bound;
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;  // the planner's and every program it waited for
};

// The result as one JSON document (docs/torvel-result.schema.json).
std::string stencilJson(const StencilPlan& plan, const RunRecord& run);
