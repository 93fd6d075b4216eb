#pragma once

// How a design merges similar characters into boxes (2D strategy 1).
struct ClusterSettings {
    double distance = 0.0;  // "-clusterdist": largest distance of two merged boxes
    double range = 2.0;     // how far apart, in each measure, a partner is searched
    int count = 600;        // "-clusternum": merging stops at this many boxes
};

// The settings a design plans with: the strategy, its threads, the shares of
// the pre-steps and the clustering. The driver builds them from the command
// line; a design built without them plans with these defaults.
struct PlanSettings {
    int algo = 1;
    int threads = 1;  // threads a strategy may use for independent work
    double preRemoveRatio = 0.0;
    double preSelectRatio = 0.2;
    ClusterSettings cluster;
};
