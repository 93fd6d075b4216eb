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
    // A dropped character: its id and its shots per region.
    using RemovedCharacter = std::pair<int, std::vector<long long>>;

    Design() = default;
    Design(const Design&) = delete;
    Design& operator=(const Design&) = delete;

    virtual int getStencilHeight() = 0;

    // The candidates the design plans with, owned by it; a strategy may rank
    // them (rankCells) and change where each one stands.
    const std::vector<Cell*>& cells() const { return cells_; }
    // The blank shared by side-by-side (h) and stacked (v) neighbours.
    const OverlapTable& hOverlaps() const { return hOverlaps_; }
    const OverlapTable& vOverlaps() const { return vOverlaps_; }
    // The candidates as the blocks file counts them.
    int candidateCount() const { return candidateCount_; }
    int capacity() const { return capacity_; }  // row length (rows) or stencil side (2D)
    // The character size: that of the first row character; 2D designs and
    // empty row benchmarks keep the initial 40 x 40.
    int characterWidth() const { return characterWidth_; }
    int characterLength() const { return characterLength_; }
    int regionCount() const { return regionCount_; }
    // Each region's shots with an empty stencil.
    const std::vector<long long>& shotsWithoutStencil() const { return shotsWithoutStencil_; }
    // The characters dropped before planning, in the order they were dropped.
    const std::vector<RemovedCharacter>& removedCharacters() const { return removedCharacters_; }

    // The candidates from the highest profit per unit length down; equal
    // ones keep their list order.
    std::vector<Cell*> rankedCells() const;
    // Puts the candidates themselves in that order.
    void rankCells();

    int charactersOnStencil() const;
    long long TotalProfit() const;
    long long TotalTime() const;
    long long GetRegionShotNum(int r) const;
    long long SystemShotNum() const;
    void ResultStat() const;

    const PlanSettings& settings() const { return settings_; }
    void setSettings(const PlanSettings& settings) { settings_ = settings; }

protected:
    // Designs are created and destroyed as their concrete type.
    ~Design();

    // Takes a candidate read from the benchmark into the design's care.
    void addCell(Cell* c) { cells_.push_back(c); }
    void setCandidateCount(int count) { candidateCount_ = count; }
    void setCapacity(int capacity) { capacity_ = capacity; }
    void setCharacterSize(int width, int length) {
        characterWidth_ = width;
        characterLength_ = length;
    }
    // Gives every character its repetition counts (in id order) and sums the
    // shots of each region without a stencil.
    void setRegionTimes(const RegionTimes& times);

    // Tables for every candidate: new ids get blanks 0, known ids keep theirs.
    void initOverlaps();
    // Symmetric blanks: two neighbours share the smaller of their blanks.
    void updateOverlaps();
    void setHOverlaps(OverlapTable table) { hOverlaps_ = std::move(table); }

    // The candidates become those of `order` (all of them, in that order)
    // but the characters of `removedIds`, which are dropped and deleted.
    void removeCells(const std::vector<Cell*>& order, const std::vector<int>& removedIds);
    // Keeps the shots of a character that a design drops before planning:
    // it is written by variable-shaped beam all the same.
    void recordRemovedShots(const Cell& c);

private:
    std::vector<Cell*> cells_;
    OverlapTable hOverlaps_;
    OverlapTable vOverlaps_;
    int candidateCount_ = 0;
    int capacity_ = 0;
    int characterWidth_ = 40;
    int characterLength_ = 40;
    int regionCount_ = 0;
    std::vector<long long> shotsWithoutStencil_;
    std::vector<long long> removedShots_;  // per region, shots of dropped characters
    std::vector<RemovedCharacter> removedCharacters_;
    PlanSettings settings_;
};
