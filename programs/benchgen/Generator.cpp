#include "benchgen/Generator.h"

#include <algorithm>

#include "common/Draw.h"

namespace benchgen {
namespace {

using common::Draw;

int uniform(Draw& draw, Range range) { return draw.uniform(range.min, range.max); }

// Repetition counts come in levels: level k holds the counts 2^k to 2^(k+1)-1.
int topLevel(int maxTimes) {
    int level = 0;
    while ((2LL << level) <= maxTimes) ++level;
    return level;
}

Candidate drawCandidate(Draw& draw, const Options& options) {
    Candidate c;
    if (options.model == Model::Rows) {
        c.width = options.width;
        c.length = uniform(draw, options.length);
    } else {
        c.width = uniform(draw, options.size);
        c.length = uniform(draw, options.size);
    }
    c.firstBlank = uniform(draw, options.blank);
    c.secondBlank = uniform(draw, options.blank);
    c.cpShots = uniform(draw, options.cp);
    c.vsbShots = uniform(draw, options.vsb);
    return c;
}

// A candidate's usual level is the smaller of two uniform levels, so rare
// candidates are many and frequent ones few; each region moves it by at most
// one level, and with several regions a candidate may be absent from some.
std::vector<int> drawTimes(Draw& draw, const Options& options) {
    const int top = topLevel(options.maxTimes);
    const int first = draw.uniform(0, top);
    const int second = draw.uniform(0, top);
    const int usual = std::min(first, second);
    std::vector<int> counts;
    for (int region = 0; region < options.regions; ++region) {
        if (options.regions > 1 && draw.uniform(1, 100) <= options.absentPercent) {
            counts.push_back(0);
            continue;
        }
        const int level = std::clamp(usual + draw.uniform(-1, 1), 0, top);
        const int low = 1 << level;
        counts.push_back(draw.uniform(low, std::min(options.maxTimes, 2 * low - 1)));
    }
    return counts;
}

// Usual counts of region r scaled by a factor falling evenly from the skew
// (first region) to 1 (last region); integer arithmetic keeps it exact.
void skewRegions(const Options& options, Benchmark& benchmark) {
    const long long steps = options.regions - 1;
    if (options.regionSkew == 1 || steps == 0) return;
    for (auto& counts : benchmark.times)
        for (int region = 0; region < options.regions; ++region) {
            const long long scale = (options.regionSkew - 1LL) * (steps - region) + steps;
            counts[region] = static_cast<int>(counts[region] * scale / steps);
        }
}

// Picks the hot candidates by a partial shuffle of the indices, then gives
// each, in pick order, a count in the hot region far above the usual ones.
void addHotCandidates(Draw& draw, const Options& options, Benchmark& benchmark) {
    if (options.hot == 0) return;
    std::vector<int> order(options.cells);
    for (int i = 0; i < options.cells; ++i) order[i] = i;
    for (int i = 0; i < options.hot; ++i) std::swap(order[i], order[draw.uniform(i, options.cells - 1)]);
    const int low = std::max(1, options.maxTimes / 2);
    for (int i = 0; i < options.hot; ++i)
        benchmark.times[order[i]][options.hotRegion - 1] = options.hotFactor * draw.uniform(low, options.maxTimes);
}

}  // namespace

Benchmark generate(const Options& options) {
    Draw draw(options.seed);
    Benchmark benchmark;
    for (int i = 0; i < options.cells; ++i) benchmark.candidates.push_back(drawCandidate(draw, options));
    for (int i = 0; i < options.cells; ++i) benchmark.times.push_back(drawTimes(draw, options));
    skewRegions(options, benchmark);
    addHotCandidates(draw, options, benchmark);
    return benchmark;
}

double stencilShare(const Options& options, const Benchmark& benchmark) {
    const bool rows = options.model == Model::Rows;
    const long long room = rows ? static_cast<long long>(options.rows) * options.capacity
                                : static_cast<long long>(options.capacity) * options.capacity;
    long long total = 0;
    for (const Candidate& c : benchmark.candidates)
        total += rows ? c.length : static_cast<long long>(c.width) * c.length;
    return static_cast<double>(room) / static_cast<double>(total);
}

}  // namespace benchgen
