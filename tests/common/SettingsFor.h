#pragma once

#include "model/PlanSettings.h"

// A design's settings with one thing changed, for tests that plan a step or
// a strategy by hand.
inline PlanSettings withAlgo(PlanSettings settings, int algo) {
    settings.algo = algo;
    return settings;
}

inline PlanSettings withRemoveRatio(PlanSettings settings, double ratio) {
    settings.preRemoveRatio = ratio;
    return settings;
}

inline PlanSettings withSelectRatio(PlanSettings settings, double ratio) {
    settings.preSelectRatio = ratio;
    return settings;
}

// Merging down to `count` boxes, partners at most `distance` apart.
inline PlanSettings withCluster(PlanSettings settings, int count, double distance = 0.0) {
    settings.cluster.count = count;
    settings.cluster.distance = distance;
    return settings;
}
