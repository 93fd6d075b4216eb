#include "checker/Checker.h"

#include <algorithm>
#include <limits>
#include <map>
#include <sstream>

long long& Violations::count(const std::string& kind) {
    for (auto& [name, n] : kinds_)
        if (name == kind) return n;
    return kinds_.emplace_back(kind, 0).second;
}

long long Violations::total() const {
    long long sum = 0;
    for (const auto& kind : kinds_) sum += kind.second;
    return sum;
}

std::vector<std::string> Violations::summary() const {
    std::vector<std::string> lines;
    for (const auto& [kind, n] : kinds_)
        if (n > kShownPerKind)
            lines.push_back(kind + ": " + std::to_string(n) + " in all, the first " + std::to_string(kShownPerKind) +
                            " shown");
    return lines;
}

namespace {

template <typename... Parts>
std::string text(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

bool knownId(const Benchmark& bench, int id) { return id >= 0 && id < static_cast<int>(bench.cells.size()); }

const char* layoutName(int type) { return type == 1 ? "rows" : "2D"; }

void checkStencilSize(const Benchmark& bench, const Plan& plan, Violations& out) {
    if (plan.type == 1) {
        if (plan.rows != bench.rows)
            out.add("stencil", [&] { return text("stencil: plan has ", plan.rows, " rows, benchmark ", bench.rows); });
        if (plan.capacity != bench.capacity)
            out.add("stencil",
                    [&] { return text("stencil: plan has capacity ", plan.capacity, ", benchmark ", bench.capacity); });
    } else if (plan.side != bench.capacity) {
        out.add("stencil", [&] { return text("stencil: plan has side ", plan.side, ", benchmark ", bench.capacity); });
    }
}

// 2D plans list their characters by increasing id. Rows are read along x
// whatever the order of the lines; only characters at one x take the order
// of the file, which alone tells which blank faces which.
void checkIds(const Benchmark& bench, const Plan& plan, Violations& out) {
    std::map<int, int> seen;
    int previous = -1;
    for (const PlanEntry& e : plan.entries) {
        if (!knownId(bench, e.id))
            out.add("unknown id",
                    [&] { return text("unknown id ", e.id, ": benchmark has ", bench.cells.size(), " characters"); });
        if (++seen[e.id] == 2)
            out.add("duplicate id", [&] { return text("duplicate id ", e.id, ": listed more than once"); });
        else if (plan.type == 2 && e.id < previous)
            out.add("order", [&] { return text("order: id ", e.id, " listed after id ", previous); });
        previous = std::max(previous, e.id);
    }
}

void checkSizes(const Benchmark& bench, const Plan& plan, Violations& out) {
    for (const PlanEntry& e : plan.entries) {
        if (!knownId(bench, e.id)) continue;
        const BenchCell& c = bench.cells[e.id];
        if (e.length != c.length || e.width != c.width || e.blank1 != c.blank1 || e.blank2 != c.blank2)
            out.add("size", [&] {
                return text("size: id ", e.id, " has length/width/blanks ", e.length, " ", e.width, " ", e.blank1, " ",
                            e.blank2, " in the plan, ", c.length, " ", c.width, " ", c.blank1, " ", c.blank2,
                            " in the benchmark");
            });
    }
}

// Sweeps the entries in order of x (at one x in the order listed) and calls `conflict` for every pair whose
// x-extents may come closer than the shared blank; pairs further apart
// cannot collide. `a` is never right of `b`.
template <typename Conflict>
void sweepPairs(std::vector<const PlanEntry*> items, Conflict conflict) {
    std::stable_sort(items.begin(), items.end(), [](const PlanEntry* a, const PlanEntry* b) { return a->x < b->x; });
    int leastBlank = 0;
    for (const PlanEntry* e : items) leastBlank = std::min({leastBlank, e->blank1, e->blank2});
    std::vector<const PlanEntry*> active;
    for (const PlanEntry* b : items) {
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](const PlanEntry* a) {
                                        return static_cast<long long>(a->x) + a->length - leastBlank <= b->x;
                                    }),
                     active.end());
        for (const PlanEntry* a : active) conflict(*a, *b);
        active.push_back(b);
    }
}

// The end of the extent [p, p + lp), beyond the int range where it lies there.
long long endOf(int p, int lp) { return static_cast<long long>(p) + lp; }

// How far the extent [p, p+lp) reaches beyond q, the start of the other one.
long long overlapOf(int p, int lp, int q) { return endOf(p, lp) - q; }

// Row model: blank1 is the left blank, blank2 the right blank. A row is as
// high as the first character is wide; a wider character cannot stand in it.
void checkRows(const Benchmark& bench, const Plan& plan, Violations& out) {
    const int rowHeight = bench.cells.empty() ? 0 : bench.cells[0].width;
    // Only the rows that hold characters, so a row count nothing backs costs nothing.
    std::map<int, std::vector<const PlanEntry*>> rows;
    for (const PlanEntry& e : plan.entries) {
        if (e.row < 0 || e.row >= plan.rows) {
            out.add("row", [&] {
                return text("row: id ", e.id, " in row ", e.row, ", stencil rows are 0..",
                            static_cast<long long>(plan.rows) - 1);
            });
            continue;
        }
        if (knownId(bench, e.id) && bench.cells[e.id].width > rowHeight)
            out.add("height", [&] {
                return text("height: id ", e.id, " of width ", bench.cells[e.id].width, " in row ", e.row,
                            ", row height ", rowHeight);
            });
        // Rows stand one above the other, each as high as the row height.
        const long long y = static_cast<long long>(e.row) * rowHeight;
        if (e.y != y)
            out.add("position",
                    [&] { return text("position: id ", e.id, " in row ", e.row, " has y ", e.y, ", expected ", y); });
        if (e.x < 0)
            out.add("capacity", [&] { return text("capacity: id ", e.id, " in row ", e.row, " starts at x ", e.x); });
        if (endOf(e.x, e.length) > plan.capacity)
            out.add("capacity", [&] {
                return text("capacity: id ", e.id, " in row ", e.row, " ends at ", endOf(e.x, e.length), ", capacity ",
                            plan.capacity);
            });
        rows[e.row].push_back(&e);
    }
    for (const auto& [r, row] : rows) {
        sweepPairs(row, [&, r = r](const PlanEntry& a, const PlanEntry& b) {
            const long long overlap = overlapOf(a.x, a.length, b.x);
            const int shared = std::min(a.blank2, b.blank1);
            if (overlap > shared)
                out.add("overlap", [&] {
                    return text("overlap: row ", r, ": id ", a.id, " [", a.x, ",", endOf(a.x, a.length), ") and id ",
                                b.id, " [", b.x, ",", endOf(b.x, b.length), ") overlap by ", overlap,
                                ", shared blank is ", shared);
                });
        });
    }
}

// 2D model: blank1 is the horizontal blank, blank2 the vertical blank.
void checkArea(const Plan& plan, Violations& out) {
    std::vector<const PlanEntry*> items;
    for (const PlanEntry& e : plan.entries) {
        if (e.x < 0 || e.y < 0 || endOf(e.x, e.length) > plan.side || endOf(e.y, e.width) > plan.side)
            out.add("outside", [&] {
                return text("outside: id ", e.id, " at (", e.x, ",", e.y, ") of size ", e.length, "x", e.width,
                            " leaves the stencil of side ", plan.side);
            });
        items.push_back(&e);
    }
    sweepPairs(items, [&](const PlanEntry& a, const PlanEntry& b) {
        const long long h = overlapOf(a.x, a.length, b.x);
        const PlanEntry& low = a.y <= b.y ? a : b;
        const PlanEntry& high = a.y <= b.y ? b : a;
        const long long v = overlapOf(low.y, low.width, high.y);
        const int hShared = std::min(a.blank1, b.blank1);
        const int vShared = std::min(a.blank2, b.blank2);
        if (h > hShared && v > vShared)
            out.add("overlap", [&] {
                return text("overlap: id ", a.id, " at (", a.x, ",", a.y, ") and id ", b.id, " at (", b.x, ",", b.y,
                            ") overlap by ", h, " along x (shared blank ", hShared, ") and ", v,
                            " along y (shared blank ", vShared, ")");
            });
    });
}

// a + b held at the limits of 64 bits.
long long saturatedSum(long long a, long long b) {
    constexpr long long kMax = std::numeric_limits<long long>::max();
    constexpr long long kMin = std::numeric_limits<long long>::min();
    if (b > 0 && a > kMax - b) return kMax;
    if (b < 0 && a < kMin - b) return kMin;
    return a + b;
}

// The shots of the busiest region, 0 without regions.
long long busiest(const std::vector<long long>& shots) {
    return shots.empty() ? 0 : *std::max_element(shots.begin(), shots.end());
}

// Shots of every region: each benchmark character once, with CP shots when
// it is on the stencil.
std::vector<long long> regionShots(const Benchmark& bench, const Plan& plan) {
    std::vector<bool> onStencil(bench.cells.size(), false);
    for (const PlanEntry& e : plan.entries)
        if (knownId(bench, e.id)) onStencil[e.id] = true;
    std::vector<long long> shots(bench.regions, 0);
    for (size_t id = 0; id < bench.cells.size(); ++id) {
        const BenchCell& c = bench.cells[id];
        const long long perShot = onStencil[id] ? c.cpShots : c.vsbShots;
        for (int r = 0; r < bench.regions; ++r) shots[r] = saturatedSum(shots[r], perShot * c.times[r]);
    }
    return shots;
}

// Region shots are recomputed only for a plan that lists as many regions as
// the benchmark has, so a region count nothing backs allocates nothing.
void checkShots(const Benchmark& bench, const Plan& plan, Violations& out) {
    if (plan.regions != bench.regions) {
        out.add("shots", [&] { return text("shots: plan has ", plan.regions, " regions, benchmark ", bench.regions); });
        return;
    }
    const std::vector<long long> shots = regionShots(bench, plan);
    for (int r = 0; r < bench.regions; ++r)
        if (plan.regionShots[r] != shots[r])
            out.add("shots", [&] {
                return text("shots: region ", r, " has ", plan.regionShots[r], " in the plan, ", shots[r],
                            " recomputed");
            });
    const long long system = busiest(shots);
    if (plan.systemShots != system)
        out.add("shots", [&] {
            return text("shots: system_shots is ", plan.systemShots, " in the plan, ", system, " recomputed");
        });
}

}  // namespace

long long systemShots(const Benchmark& bench, const Plan& plan) { return busiest(regionShots(bench, plan)); }

Violations checkPlan(const Benchmark& bench, const Plan& plan) {
    Violations out;
    // Read in another layout, the plan's lines would mean something else.
    if (plan.type != bench.type) {
        out.add("type", [&] {
            return text("type: plan has type ", plan.type, " (", layoutName(plan.type), "), benchmark is of type ",
                        bench.type, " (", layoutName(bench.type), ")");
        });
        return out;
    }
    checkStencilSize(bench, plan, out);
    checkIds(bench, plan, out);
    checkSizes(bench, plan, out);
    if (plan.type == 1)
        checkRows(bench, plan, out);
    else
        checkArea(plan, out);
    checkShots(bench, plan, out);
    return out;
}
