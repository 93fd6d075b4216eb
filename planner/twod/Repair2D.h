#pragma once

#include <cstdint>
#include <vector>

#include "model/Cell.h"
#include "tilvane/Problem.h"

// The shots of every region while characters come onto and leave the stencil.
class RegionShots {
public:
    RegionShots(const std::vector<Cell*>& cells, int regions, const std::vector<bool>& on);

    const std::vector<long long>& shots() const { return shots_; }
    // The shots with the characters `in` added to the stencil and `out` taken off.
    std::vector<long long> after(const std::vector<int>& in, const std::vector<int>& out) const;
    void move(const std::vector<int>& in, const std::vector<int>& out) { shots_ = after(in, out); }

private:
    const std::vector<Cell*>& cells_;
    std::vector<long long> shots_;
};

// Fewer system shots (the busiest region), then fewer shots in all regions.
bool fewerShots(const std::vector<long long>& a, const std::vector<long long>& b);

// Improves a packing of valueProblem's pieces on the true objective: a
// left-out piece takes the place of placed ones of lower value (alone, or
// with the cheaper pieces around it ejected and put back around the trade
// where they fit),
// and left-out pieces go into any room that remains. A move is kept only
// when the system shots fall; the work count bounds the search.
void repairPacking(const std::vector<Cell*>& cells, int regions, const tilvane::Problem& problem,
                   tilvane::Packing& packing, std::int64_t work);
