/*
 * Checks a placement plan against its benchmark and returns one message per problem found.
 * checkPlan runs every check in a fixed order over the same message list, so an empty list means
 * no check found anything. Stencil size, ids and sizes are checked first, then either the row
 * model (plan type 1) or the 2D area model, then the shot counts. Both overlap checks share
 * sweepPairs, and the shot check recomputes region and system shots from the benchmark's
 * repetitions.
 */
#include "Checker.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace {

using Messages = std::vector<std::string>;

// Streams every part into one string with a fold expression, so numbers and strings mix freely in
// a message.
template <typename... Parts>
std::string text(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

// Guards every index into bench.cells; entries with an unknown id are reported by checkIds and
// skipped where a cell is needed.
bool knownId(const Benchmark& bench, int id) { return id >= 0 && id < static_cast<int>(bench.cells.size()); }

void checkStencilSize(const Benchmark& bench, const Plan& plan, Messages& out) {
    if (plan.type == 1) {
        if (plan.rows != bench.rows)
            out.push_back(text("stencil: plan has ", plan.rows, " rows, benchmark ", bench.rows));
        if (plan.capacity != bench.capacity)
            out.push_back(text("stencil: plan has capacity ", plan.capacity, ", benchmark ", bench.capacity));
    } else if (plan.side != bench.capacity) {
        out.push_back(text("stencil: plan has side ", plan.side, ", benchmark ", bench.capacity));
    }
}

void checkIds(const Benchmark& bench, const Plan& plan, Messages& out) {
    std::map<int, int> seen;
    int previous = -1;
    for (const PlanEntry& e : plan.entries) {
        if (!knownId(bench, e.id))
            out.push_back(text("unknown id ", e.id, ": benchmark has ", bench.cells.size(), " characters"));
        // A duplicate is reported once, at its second listing. The else keeps the second listing
        // from also drawing an order message; later listings fall through to the order check.
        if (++seen[e.id] == 2) out.push_back(text("duplicate id ", e.id, ": listed more than once"));
        else if (e.id < previous) out.push_back(text("order: id ", e.id, " listed after id ", previous));
        // Order is compared against the largest id so far, so after ids 5 and 3, id 4 is reported
        // too.
        previous = std::max(previous, e.id);
    }
}

void checkSizes(const Benchmark& bench, const Plan& plan, Messages& out) {
    for (const PlanEntry& e : plan.entries) {
        if (!knownId(bench, e.id)) continue;
        const BenchCell& c = bench.cells[e.id];
        if (e.length != c.length || e.width != c.width || e.blank1 != c.blank1 || e.blank2 != c.blank2)
            out.push_back(text("size: id ", e.id, " has length/width/blanks ", e.length, " ", e.width, " ", e.blank1,
                               " ", e.blank2, " in the plan, ", c.length, " ", c.width, " ", c.blank1, " ",
                               c.blank2, " in the benchmark"));
    }
}

// Sweeps the entries in order of x and calls `conflict` for every pair whose
// x-extents may come closer than the shared blank; pairs further apart
// cannot collide. `a` is never right of `b`.
template <typename Conflict>
void sweepPairs(std::vector<const PlanEntry*> items, Conflict conflict) {
    // A stable sort keeps plan order among equal x, so which entry is `a` in a pair stays fixed.
    std::stable_sort(items.begin(), items.end(),
                     [](const PlanEntry* a, const PlanEntry* b) { return a->x < b->x; });
    // Starts at 0, so leastBlank is never positive; a negative blank widens the window instead of
    // narrowing it.
    int leastBlank = 0;
    for (const PlanEntry* e : items) leastBlank = std::min({leastBlank, e->blank1, e->blank2});
    std::vector<const PlanEntry*> active;
    for (const PlanEntry* b : items) {
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](const PlanEntry* a) {
                                        // If a's end minus leastBlank is at or before b's start,
                                        // the overlap is at most leastBlank, which is at most any
                                        // shared blank. Such an `a` cannot reach b or any later,
                                        // larger-x entry. With a at x 0, length 10 and leastBlank
                                        // 0, it leaves when b starts at 10.
                                        return static_cast<long long>(a->x) + a->length - leastBlank <= b->x;
                                    }),
                     active.end());
        for (const PlanEntry* a : active) conflict(*a, *b);
        active.push_back(b);
    }
}

// How far the extent [p, p+lp) reaches beyond q, the start of the other one.
long long overlapOf(int p, int lp, int q) { return static_cast<long long>(p) + lp - q; }

// Row model: blank1 is the left blank, blank2 the right blank.
void checkRows(const Benchmark& bench, const Plan& plan, Messages& out) {
    // max guards against a negative row count. Entries in rows outside 0..rows-1 are reported and
    // left out of the overlap sweep.
    std::vector<std::vector<const PlanEntry*>> rows(std::max(plan.rows, 0));
    for (const PlanEntry& e : plan.entries) {
        if (e.row < 0 || e.row >= plan.rows) {
            out.push_back(text("row: id ", e.id, " in row ", e.row, ", stencil rows are 0..", plan.rows - 1));
            continue;
        }
        // In the row model y must equal row times the character's width; the product is taken in
        // long long so it cannot overflow int.
        if (knownId(bench, e.id) && static_cast<long long>(e.y) != static_cast<long long>(e.row) * e.width)
            out.push_back(text("position: id ", e.id, " in row ", e.row, " has y ", e.y, ", expected ",
                               static_cast<long long>(e.row) * e.width));
        if (e.x < 0) out.push_back(text("capacity: id ", e.id, " in row ", e.row, " starts at x ", e.x));
        if (static_cast<long long>(e.x) + e.length > plan.capacity)
            out.push_back(text("capacity: id ", e.id, " in row ", e.row, " ends at ",
                               static_cast<long long>(e.x) + e.length, ", capacity ", plan.capacity));
        rows[e.row].push_back(&e);
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        sweepPairs(rows[r], [&](const PlanEntry& a, const PlanEntry& b) {
            const long long overlap = overlapOf(a.x, a.length, b.x);
            // The right blank of the left entry meets the left blank of the right one. With a at x
            // 0, length 10, right blank 2 and b at x 7 with left blank 3, the overlap is 3 and
            // shared is 2, so it is reported; at x 8 it is not.
            const int shared = std::min(a.blank2, b.blank1);
            if (overlap > shared)
                out.push_back(text("overlap: row ", r, ": id ", a.id, " [", a.x, ",", a.x + a.length, ") and id ",
                                   b.id, " [", b.x, ",", b.x + b.length, ") overlap by ", overlap,
                                   ", shared blank is ", shared));
        });
    }
}

// 2D model: blank1 is the horizontal blank, blank2 the vertical blank.
void checkArea(const Plan& plan, Messages& out) {
    std::vector<const PlanEntry*> items;
    for (const PlanEntry& e : plan.entries) {
        if (e.x < 0 || e.y < 0 || static_cast<long long>(e.x) + e.length > plan.side ||
            static_cast<long long>(e.y) + e.width > plan.side)
            out.push_back(text("outside: id ", e.id, " at (", e.x, ",", e.y, ") of size ", e.length, "x", e.width,
                               " leaves the stencil of side ", plan.side));
        items.push_back(&e);
    }
    sweepPairs(items, [&](const PlanEntry& a, const PlanEntry& b) {
        const long long h = overlapOf(a.x, a.length, b.x);
        // The sweep orders the pair only by x, so the lower and higher entry along y are chosen
        // here.
        const PlanEntry& low = a.y <= b.y ? a : b;
        const PlanEntry& high = a.y <= b.y ? b : a;
        const long long v = overlapOf(low.y, low.width, high.y);
        const int hShared = std::min(a.blank1, b.blank1);
        const int vShared = std::min(a.blank2, b.blank2);
        // Two entries clash only when they overlap past the shared blank on both axes; overlapping
        // on one axis alone is legal.
        if (h > hShared && v > vShared)
            out.push_back(text("overlap: id ", a.id, " at (", a.x, ",", a.y, ") and id ", b.id, " at (", b.x, ",",
                               b.y, ") overlap by ", h, " along x (shared blank ", hShared, ") and ", v,
                               " along y (shared blank ", vShared, ")"));
    });
}

// Shots of every region: each benchmark character once, with CP shots when
// it is on the stencil.
std::vector<long long> regionShots(const Benchmark& bench, const Plan& plan) {
    // Presence is a flag, so a duplicated id still counts that character once.
    std::vector<bool> onStencil(bench.cells.size(), false);
    for (const PlanEntry& e : plan.entries)
        if (knownId(bench, e.id)) onStencil[e.id] = true;
    std::vector<long long> shots(bench.regions, 0);
    for (size_t id = 0; id < bench.cells.size(); ++id) {
        const BenchCell& c = bench.cells[id];
        const long long perShot = onStencil[id] ? c.cpShots : c.vsbShots;
        // Assumes each times vector holds bench.regions values. With CP shots 1, VSB shots 5 and
        // times {2, 0}, a character on the stencil adds 2 to region 0, and 10 when it is off.
        for (int r = 0; r < bench.regions; ++r) shots[r] += perShot * c.times[r];
    }
    return shots;
}

void checkShots(const Benchmark& bench, const Plan& plan, Messages& out) {
    const std::vector<long long> shots = regionShots(bench, plan);
    // On a region count mismatch the per-region comparison is skipped, since plan.regionShots
    // would not line up with the recomputed vector.
    if (plan.regions != bench.regions) {
        out.push_back(text("shots: plan has ", plan.regions, " regions, benchmark ", bench.regions));
    } else {
        for (int r = 0; r < bench.regions; ++r)
            if (plan.regionShots[r] != shots[r])
                out.push_back(text("shots: region ", r, " has ", plan.regionShots[r], " in the plan, ", shots[r],
                                   " recomputed"));
    }
    const long long system = systemShots(bench, plan);
    if (plan.systemShots != system)
        out.push_back(text("shots: system_shots is ", plan.systemShots, " in the plan, ", system, " recomputed"));
}

}  // namespace

long long systemShots(const Benchmark& bench, const Plan& plan) {
    const std::vector<long long> shots = regionShots(bench, plan);
    // The system figure is the busiest region, or 0 when the benchmark has no regions.
    return shots.empty() ? 0 : *std::max_element(shots.begin(), shots.end());
}

std::vector<std::string> checkPlan(const Benchmark& bench, const Plan& plan) {
    Messages out;
    checkStencilSize(bench, plan, out);
    checkIds(bench, plan, out);
    checkSizes(bench, plan, out);
    if (plan.type == 1) checkRows(bench, plan, out);
    else checkArea(plan, out);
    checkShots(bench, plan, out);
    return out;
}
