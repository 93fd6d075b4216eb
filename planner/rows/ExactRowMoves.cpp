/*
 * Links row plans to the exact subset solvers. When few characters can help, the whole plan goes
 * to bestRowChoice; otherwise two rows at a time are re-chosen by bestWindowChoice with a few
 * freed characters. Window problems start from the plan's current shots, with the gains of freed
 * characters already placed added back, so the base counts them as off the stencil. Scores compare
 * the busiest region first and the total second. An accepted window removes every freed character
 * and places each one the solver put in a row.
 */
#include "rows/ExactRowMoves.h"

#include <algorithm>

#include "model/Cell.h"
#include "rows/ExactRows.h"

namespace {

// The plan's characters as a choice problem over all its rows, with the
// plan's current shots as the base (exact for an empty plan).
RowChoiceProblem wholeProblem(const RowPlan& plan) {
    RowChoiceProblem p;
    p.rows = plan.rows();
    p.capacity = plan.capacity();
    for (int r = 0; r < plan.regions(); ++r) p.base.push_back(plan.shots(r));
    for (int i = 0; i < plan.characters(); ++i) {
        p.pieces.push_back(plan.piece(i));
        std::vector<long long> gain(static_cast<std::size_t>(plan.regions()));
        for (int r = 0; r < plan.regions(); ++r) gain[static_cast<std::size_t>(r)] = plan.gain(i, r);
        p.gain.push_back(std::move(gain));
    }
    return p;
}

// Free characters of a window: this many of least gain from each row, and
// the off-stencil ones of most gain up to kWindowPieces in all (the window
// costs 2^kWindowPieces shortest-order solves per row).
constexpr int kFreedPerRow = 3;
// For a pair of rows that each hold at least 3 characters, 6 are freed from the rows, so at most 4
// off-stencil characters join the window.
constexpr int kWindowPieces = 10;

std::pair<long long, long long> scoreOf(const std::vector<long long>& shots) {
    long long busiest = 0, total = 0;
    for (long long s : shots) {
        busiest = std::max(busiest, s);
        total += s;
    }
    // Pairs compare lexicographically, so a lower busiest region wins whatever the total; the
    // total only breaks ties.
    return {busiest, total};
}

std::vector<long long> shotsOf(const RowPlan& plan) {
    std::vector<long long> shots;
    shots.reserve(static_cast<size_t>(plan.regions()));
    for (int r = 0; r < plan.regions(); ++r) shots.push_back(plan.shots(r));
    return shots;
}

// Characters of `from` by gain in region r, least first (most with `most`).
std::vector<int> byGain(const RowPlan& plan, std::vector<int> from, int r, bool most) {
    std::stable_sort(from.begin(), from.end(), [&](int a, int b) {
        return most ? plan.gain(a, r) > plan.gain(b, r) : plan.gain(a, r) < plan.gain(b, r);
    });
    return from;
}

// The free characters of the window of these rows.
std::vector<int> freeCharacters(const RowPlan& plan, const std::vector<int>& rows, const std::vector<int>& offers) {
    // Only the gain in the busiest region ranks characters here, so the characters that help least
    // there are freed first.
    const int r = plan.busiestRegion();
    std::vector<int> free;
    for (int row : rows) {
        const std::vector<int> least = byGain(plan, plan.members(row), r, false);
        for (std::size_t k = 0; k < least.size() && k < static_cast<std::size_t>(kFreedPerRow); ++k)
            free.push_back(least[k]);
    }
    for (int j : offers) {
        if (static_cast<int>(free.size()) >= kWindowPieces) break;
        // Offers come sorted by most gain, so the best off-stencil characters fill the window's
        // remaining places.
        free.push_back(j);
    }
    return free;
}

RowWindowProblem windowProblem(const RowPlan& plan, const std::vector<int>& rows, const std::vector<int>& free) {
    RowWindowProblem p;
    p.capacity = plan.capacity();
    p.base = shotsOf(plan);
    for (int row : rows) {
        p.fixed.emplace_back();
        // A member that is not free stays fixed in its row for the solver.
        for (int i : plan.members(row))
            if (std::find(free.begin(), free.end(), i) == free.end()) p.fixed.back().push_back(plan.piece(i));
    }
    for (int i : free) {
        p.pieces.push_back(plan.piece(i));
        std::vector<long long> gain;
        for (int r = 0; r < plan.regions(); ++r) {
            gain.push_back(plan.gain(i, r));
            // The gain is added back only for a freed character that is now placed, so that base
            // is the shots with every free piece off. For example, shots of 100 in a region and a
            // placed freed piece that saves 7 there give a base of 107.
            if (plan.rowOf(i) >= 0) p.base[static_cast<std::size_t>(r)] += plan.gain(i, r);
        }
        p.gain.push_back(std::move(gain));
    }
    return p;
}

// Solves the window of these rows and applies it when it scores better.
bool improveWindow(RowPlan& plan, const std::vector<int>& rows, long long& spent) {
    const int r = plan.busiestRegion();
    std::vector<int> off;
    for (int i = 0; i < plan.characters(); ++i)
        if (plan.rowOf(i) < 0 && plan.gain(i, r) > 0 && plan.piece(i).length <= plan.capacity()) off.push_back(i);
    const std::vector<int> free = freeCharacters(plan, rows, byGain(plan, off, r, true));
    const RowChoice choice = bestWindowChoice(windowProblem(plan, rows, free));
    // The charge is rows times 2^free, which is the count of shortest-order solves the window
    // takes: 2 rows with 10 free pieces add 2048.
    spent += static_cast<long long>(rows.size()) << free.size();
    // A tie is not an improvement, so a round that finds only equal scores leaves the plan as it
    // is and ends the outer loop.
    if (!(scoreOf(choice.shots) < scoreOf(shotsOf(plan)))) return false;
    // Every placed freed character comes out first, so each window row holds only its fixed pieces
    // before the solver's choice is placed.
    for (int i : free)
        if (plan.rowOf(i) >= 0) plan.remove(i);
    for (std::size_t k = 0; k < free.size(); ++k) {
        const int row = choice.rowOf[k];
        // choice.rowOf counts the window's rows, so it is mapped back through rows to the plan's
        // row number.
        if (row >= 0) plan.place(free[k], rows[row], plan.lengthWith(rows[row], {free[k]}));
    }
    return true;
}

}  // namespace

void improveByExactWindows(RowPlan& plan, long long budget) {
    long long spent = 0;
    for (bool improved = true; improved && spent < budget;) {
        improved = false;
        // A one-row stencil has no pairs, so its single row is the window; with no rows nothing is
        // tried and the loop stops after one round.
        if (plan.rows() == 1) improved = improveWindow(plan, {0}, spent);
        for (int a = 0; a < plan.rows() && spent < budget; ++a)
            for (int b = a + 1; b < plan.rows() && spent < budget; ++b)
                if (improveWindow(plan, {a, b}, spent)) improved = true;
    }
}

bool planExactly(RowPlan& plan) {
    const std::optional<RowChoice> choice = bestRowChoice(wholeProblem(plan));
    // When too many characters could help, the plan is left untouched. Otherwise each chosen
    // character is placed with the length its row reaches once it is added. The solver used the
    // plan's current shots as its base, so this is exact only for an empty plan.
    if (!choice) return false;
    for (int i = 0; i < plan.characters(); ++i) {
        const int row = choice->rowOf[static_cast<std::size_t>(i)];
        if (row >= 0) plan.place(i, row, plan.lengthWith(row, {i}));
    }
    return true;
}

std::optional<long long> exactRowOptimum(const std::vector<Cell*>& cells, int regions, int rows, int capacity) {
    const std::optional<RowChoice> choice = bestRowChoice(wholeProblem(RowPlan(cells, regions, rows, capacity)));
    if (!choice) return std::nullopt;
    // The result is the largest region count of the best choice, or 0 when there are no regions.
    return choice->shots.empty() ? 0 : *std::max_element(choice->shots.begin(), choice->shots.end());
}
