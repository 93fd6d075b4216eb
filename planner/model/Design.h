#pragma once

#include <utility>
#include <vector>

#include "model/Benchmark.h"
#include "model/Cell.h"
#include "model/OverlapTable.h"
#include "model/PlanSettings.h"

// Base of the row design and the 2D design: the candidates, the overlap
// tables, the run parameters, the region data and the result statistics.
class Design {
public:
    Design() = default;
    Design(const Design&) = delete;
    Design& operator=(const Design&) = delete;

    virtual int getStencilHeight() = 0;

    void initOverlaps();
    void updateOverlaps();

    // The candidates from the highest profit per unit length down; equal
    // ones keep their list order.
    std::vector<Cell*> rankedCells() const;

    int charactersOnStencil() const;
    long long TotalProfit() const;
    long long TotalTime() const;
    long long GetRegionShotNum(int r) const;
    long long SystemShotNum() const;
    void ResultStat() const;

    // Keeps the shots of a character that a design drops before planning:
    // it is written by variable-shaped beam all the same.
    void recordRemovedShots(const Cell& c);

    // Gives every character its repetition counts (in id order) and sums the
    // shots of each region without a stencil.
    void setRegionTimes(const RegionTimes& times);

    const PlanSettings& settings() const { return settings_; }
    void setSettings(const PlanSettings& settings) { settings_ = settings; }

    std::vector<Cell*> cells_;
    OverlapTable hOverlaps_;
    OverlapTable vOverlaps_;
    int numCells_ = 0;  // as the blocks file counts them
    int capacity_ = 0;  // row length (rows) or stencil side (2D)
    // The character size: that of the first row character; 2D designs and
    // empty row benchmarks keep the initial 40 x 40.
    int widthUnit_ = 40;
    int lengthUnit_ = 40;
    int regionCount_ = 0;
    std::vector<long long> regionShots_;
    std::vector<long long> removedShots_;  // per region, shots of dropped characters
    // The dropped characters themselves, by id with their shots per region.
    std::vector<std::pair<int, std::vector<long long>>> removedCharacters_;

protected:
    // Designs are created and destroyed as their concrete type.
    ~Design();

    PlanSettings settings_;
};
