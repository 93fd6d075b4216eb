#include <algorithm>
#include <functional>
#include <numeric>

#include "rows/RowPlan.h"

namespace {

// Region shots, busiest first, compared from the busiest down: the system
// shots first, then the regions next in line, so that a move may help the
// runner-up without hurting the busiest.
struct Score {
    std::vector<long long> shots;
    bool operator<(const Score& o) const { return shots < o.shots; }
};

Score sortedScore(std::vector<long long> shots) {
    std::sort(shots.begin(), shots.end(), std::greater<long long>());
    return {std::move(shots)};
}

Score scoreOf(const RowPlan& plan) {
    std::vector<long long> shots(plan.regions());
    for (int r = 0; r < plan.regions(); ++r) shots[r] = plan.shots(r);
    return sortedScore(std::move(shots));
}

// The score after character `in` joins and the characters `out` leave the stencil.
Score scoreAfter(const RowPlan& plan, int in, std::initializer_list<int> out) {
    std::vector<long long> shots(plan.regions());
    for (int r = 0; r < plan.regions(); ++r) {
        shots[r] = plan.shots(r) - plan.gain(in, r);
        for (int i : out) shots[r] += plan.gain(i, r);
    }
    return sortedScore(std::move(shots));
}

// On large stencils a move for one character looks at a few rows only:
// trying every row for every character would spend the work count on the
// first few characters.
constexpr int kCandidateRows = 8;

// The `count` rows with the most free room (of equal room the first), in
// row order; every row when there are no more.
std::vector<int> roomiestRows(const RowPlan& plan, int count) {
    std::vector<int> rows(static_cast<size_t>(plan.rows()));
    std::iota(rows.begin(), rows.end(), 0);
    if (plan.rows() <= count) return rows;
    std::nth_element(rows.begin(), rows.begin() + count, rows.end(), [&](int a, int b) {
        return plan.rowLength(a) != plan.rowLength(b) ? plan.rowLength(a) < plan.rowLength(b) : a < b;
    });
    rows.resize(static_cast<size_t>(count));
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The rows the moves for one character look at: every row when there are at
// most kCandidateRows, else the half with the most free room and as many
// others taken in turn (`turn` walks through all rows), in row order.
std::vector<int> candidateRows(const RowPlan& plan, int& turn) {
    if (plan.rows() <= kCandidateRows) return roomiestRows(plan, kCandidateRows);
    std::vector<int> rows = roomiestRows(plan, kCandidateRows / 2);
    while (static_cast<int>(rows.size()) < kCandidateRows) {
        turn = (turn + 1) % plan.rows();
        if (std::find(rows.begin(), rows.end(), turn) == rows.end()) rows.push_back(turn);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Row of `rows` that character i lengthens least, -1 when none has room;
// `length` gets that row's new length. Adding i lengthens a row by at least
// its core.
int bestRowFor(RowPlan& plan, int i, const std::vector<int>& rows, long long& length) {
    int best = -1;
    long long bestGrowth = 0;
    for (int row : rows) {
        if (plan.rowLength(row) + core(plan.piece(i)) > plan.capacity()) continue;
        const long long candidate = plan.lengthWith(row, {i});
        if (candidate > plan.capacity()) continue;
        const long long growth = candidate - plan.rowLength(row);
        if (best < 0 || growth < bestGrowth) {
            best = row;
            bestGrowth = growth;
            length = candidate;
        }
    }
    return best;
}

bool tryInsert(RowPlan& plan, int j, const std::vector<int>& rows) {
    long long length = 0;
    const int row = bestRowFor(plan, j, rows, length);
    if (row < 0) return false;
    plan.place(j, row, length);
    return true;
}

// Replaces the on-stencil character whose exchange with j gives the best
// score, if that beats the current one; one that gains at least as much as
// j in the busiest region is not tried. Taking i out shortens a row by at
// most i's length, so rows failing that test are skipped unsolved.
bool tryReplace(RowPlan& plan, int j, const std::vector<int>& rows) {
    const int busiest = plan.busiestRegion();
    Score best = scoreOf(plan);
    int chosen = -1;
    long long chosenLength = 0;
    for (int row : rows)
        for (int i : plan.members(row)) {
            if (plan.gain(i, busiest) >= plan.gain(j, busiest)) continue;
            const Score s = scoreAfter(plan, j, {i});
            if (!(s < best)) continue;
            if (plan.rowLength(row) - plan.piece(i).length + core(plan.piece(j)) > plan.capacity()) continue;
            const long long length = plan.lengthWith(row, {j}, {i});
            if (length > plan.capacity()) continue;
            best = s;
            chosen = i;
            chosenLength = length;
        }
    if (chosen < 0) return false;
    const int row = plan.rowOf(chosen);
    plan.remove(chosen);
    plan.place(j, row, chosenLength);
    return true;
}

// Replaces two characters of one row by j, when that scores better than
// the current plan; the pair that scores best wins. A pair that gains more
// than j in the busiest region is not tried.
bool tryReplacePair(RowPlan& plan, int j, const std::vector<int>& rows) {
    const int busiest = plan.busiestRegion();
    Score best = scoreOf(plan);
    int chosenRow = -1, first = -1, second = -1;
    for (int row : rows) {
        const std::vector<int>& m = plan.members(row);
        for (std::size_t x = 0; x < m.size(); ++x)
            for (std::size_t y = x + 1; y < m.size(); ++y) {
                const long long freed = plan.piece(m[x]).length + plan.piece(m[y]).length;
                if (plan.rowLength(row) - freed + core(plan.piece(j)) > plan.capacity() ||
                    plan.gain(m[x], busiest) + plan.gain(m[y], busiest) >= plan.gain(j, busiest))
                    continue;
                const Score s = scoreAfter(plan, j, {m[x], m[y]});
                if (!(s < best) || plan.lengthWith(row, {j}, {m[x], m[y]}) > plan.capacity()) continue;
                best = s;
                chosenRow = row;
                first = m[x];
                second = m[y];
            }
    }
    if (chosenRow < 0) return false;
    plan.remove(first);
    plan.remove(second);
    plan.place(j, chosenRow, plan.lengthWith(chosenRow, {j}));
    return true;
}

// Moves one character k of some row to another row where it fits, so that
// j fits in k's old place; j is then a pure gain.
bool tryShift(RowPlan& plan, int j, const std::vector<int>& rows) {
    for (int row : rows)
        for (int k : plan.members(row)) {
            if (plan.rowLength(row) - plan.piece(k).length + core(plan.piece(j)) > plan.capacity()) continue;
            const long long rowLength = plan.lengthWith(row, {j}, {k});
            if (rowLength > plan.capacity()) continue;
            for (int other : rows) {
                if (other == row || plan.rowLength(other) + core(plan.piece(k)) > plan.capacity()) continue;
                const long long otherLength = plan.lengthWith(other, {k});
                if (otherLength > plan.capacity()) continue;
                plan.remove(k);
                plan.place(k, other, otherLength);
                plan.place(j, row, plan.lengthWith(row, {j}));
                return true;
            }
        }
    return false;
}

// Exchanges a character a of some row with a character b of another row
// so that j then fits into a's row; j is then a pure gain. The quick tests
// use that adding a character lengthens a row by at least its core and
// taking one out shortens it by at most its length.
bool tryExchangeForRoom(RowPlan& plan, int j, const std::vector<int>& rows) {
    const long long cap = plan.capacity();
    // A row's least core: where a's room is below it, no b of that row fits.
    std::vector<long long> leastCore;
    for (int row : rows) {
        long long least = cap + 1;
        for (int b : plan.members(row)) least = std::min(least, core(plan.piece(b)));
        leastCore.push_back(least);
    }
    for (int row : rows)
        for (int a : plan.members(row))
            for (std::size_t o = 0; o < rows.size(); ++o) {
                const int other = rows[o];
                if (other == row ||
                    plan.rowLength(row) - plan.piece(a).length + leastCore[o] + core(plan.piece(j)) > cap)
                    continue;
                for (int b : plan.members(other)) {
                    if (plan.rowLength(row) - plan.piece(a).length + core(plan.piece(b)) + core(plan.piece(j)) > cap ||
                        plan.rowLength(other) - plan.piece(b).length + core(plan.piece(a)) > cap)
                        continue;
                    if (plan.lengthWith(other, {a}, {b}) > cap || plan.lengthWith(row, {b, j}, {a}) > cap) continue;
                    plan.remove(a);
                    plan.remove(b);
                    plan.place(a, other, plan.lengthWith(other, {a}));
                    plan.place(b, row, plan.lengthWith(row, {b}));
                    plan.place(j, row, plan.lengthWith(row, {j}));
                    return true;
                }
            }
    return false;
}

// Off-stencil characters with a gain in region r, largest gain first.
std::vector<int> offStencilByGain(const RowPlan& plan, int r) {
    std::vector<int> order;
    for (int i = 0; i < plan.characters(); ++i)
        if (plan.rowOf(i) < 0 && plan.gain(i, r) > 0 && plan.piece(i).length <= plan.capacity()) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return plan.gain(a, r) > plan.gain(b, r); });
    return order;
}

// Takes one character out of a row and refills the row from `offers`, most
// valuable first; keeps the first refill that scores better and undoes the
// others. Tries the characters of least gain in region r first, every row
// in turn, up to kEjections per row.
constexpr int kEjections = 4;

bool ejectAndRefill(RowPlan& plan, int row, int out, const std::vector<int>& offers, const Score& before) {
    plan.remove(out);
    std::vector<int> added;
    for (int j : offers) {
        if (plan.rowOf(j) >= 0 || j == out) continue;
        if (plan.rowLength(row) + core(plan.piece(j)) > plan.capacity()) continue;
        const long long length = plan.lengthWith(row, {j});
        if (length > plan.capacity()) continue;
        plan.place(j, row, length);
        added.push_back(j);
    }
    if (scoreOf(plan) < before) return true;
    for (int j : added) plan.remove(j);
    plan.place(out, row, plan.lengthWith(row, {out}));
    return false;
}

bool tryEjectAndRefill(RowPlan& plan, int r, const std::vector<int>& offers, const std::vector<int>& rows,
                       long long budget) {
    const Score before = scoreOf(plan);
    for (int row : rows) {
        std::vector<int> m = plan.members(row);
        std::stable_sort(m.begin(), m.end(), [&](int a, int b) { return plan.gain(a, r) < plan.gain(b, r); });
        m.resize(std::min<std::size_t>(m.size(), kEjections));
        for (int out : m) {
            if (plan.work() >= budget) return false;
            if (ejectAndRefill(plan, row, out, offers, before)) return true;
        }
    }
    return false;
}

// One pass over the off-stencil characters, by gain in the busiest region;
// `turn` walks the rows that the moves look at.
bool improvePass(RowPlan& plan, long long budget, int& turn) {
    const int r = plan.busiestRegion();
    const std::vector<int> offers = offStencilByGain(plan, r);
    bool improved = false;
    for (int j : offers) {
        if (plan.work() >= budget) return improved;
        if (plan.rowOf(j) >= 0) continue;
        const std::vector<int> rows = candidateRows(plan, turn);
        if (tryInsert(plan, j, rows) || tryReplace(plan, j, rows) || tryShift(plan, j, rows) ||
            tryExchangeForRoom(plan, j, rows) || tryReplacePair(plan, j, rows))
            improved = true;
    }
    if (improved) return true;
    std::vector<int> all(static_cast<size_t>(plan.rows()));
    std::iota(all.begin(), all.end(), 0);
    return plan.work() < budget && tryEjectAndRefill(plan, r, offers, all, budget);
}

}  // namespace

void fillRows(RowPlan& plan, const std::vector<int>& order) {
    for (int i : order)
        if (plan.rowOf(i) < 0 && plan.piece(i).length <= plan.capacity())
            tryInsert(plan, i, roomiestRows(plan, kCandidateRows));
}

void improveRows(RowPlan& plan, long long budget) {
    const long long end = plan.work() + budget;
    int turn = -1;
    while (plan.work() < end && improvePass(plan, end, turn)) {
    }
}
