#pragma once

#include <string>
#include <vector>

#include "model/Design.h"

// The two-dimensional design: characters packed anywhere on a square stencil.
class Design2D : public Design {
public:
    // Reads "<bench>.blocks" and "<bench>.times" (common::Failure when they
    // cannot be read or are the packer's exchange files).
    explicit Design2D(const std::string& bench);
    explicit Design2D(const Benchmark2D& benchmark);

    int getStencilHeight() override;

    // Plans the stencil with the strategy of the design's settings.
    void solve();

    // Drops the characters pre-removal chooses (their shots are written by
    // variable-shaped beam all the same); the others stay, in ranking order.
    void preRemove();
    // The ids pre-removal drops from candidates ranked by profit per unit length.
    std::vector<int> preRemovedIds(const std::vector<Cell*>& ranked) const;
};

// The settings the 2D design plans with: ratios of its own whatever was
// given (no pre-selection below five regions) and, from five regions, at
// most 600 boxes of clustering, overriding "-clusternum".
PlanSettings tuned2DSettings(PlanSettings given, int regions);

// The integer part of a coordinate, held within the 32-bit range.
int truncateToInt(double value);
