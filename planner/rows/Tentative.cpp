/*
 * Builds the tentative row state and the two pre-steps that decide some of the characters before
 * any solver run. Under the symmetric-blank model, a row's free length shrinks by each member's
 * length minus its blank, and the row's largest blank is paid once; fitsTentatively and
 * assignTentatively keep freeLength and largestBlank consistent with that rule.
 */
#include <algorithm>

#include "rows/RowSteps.h"

namespace {
// Ratios at or below this leave their pre-step out.
constexpr double kRatioThreshold = 0.01;

// Share of a list: size times ratio, truncated, never more than the list.
size_t shareOf(size_t size, double ratio) {
    const double share = static_cast<double>(size) * ratio;
    // With 10 items and a ratio of 0.35 the share is 3; a ratio above 1 gives the whole list.
    return share >= static_cast<double>(size) ? size : static_cast<size_t>(share);
}

// Total length of all rows, the budget of both pre-steps.
long long stencilLength(const Design1D& design) {
    return static_cast<long long>(design.rowCount()) * design.capacity();
}
}  // namespace

TentativeRows emptyTentativeRows(const Design1D& design) {
    const int rows = design.rowCount();
    TentativeRows t;
    t.rowOf.assign(design.candidateCount(), -1);
    t.values.assign(design.candidateCount(), std::vector<double>(rows, 0.0));
    t.largestBlank.assign(rows, 0);
    t.freeLength.assign(rows, design.rows().empty() ? 0 : design.rows().front().capacity());
    t.members.assign(rows, {});
    return t;
}

bool fitsTentatively(const TentativeRows& rows, const Cell* c, int r) {
    // Example: free length 100, length 30, blank 5 and largest blank 8 leave 100 - 25 - 8 = 67, so
    // the character fits.
    const long long left = static_cast<long long>(rows.freeLength[r]) -
                           (static_cast<long long>(c->length()) - c->hblank()) -
                           std::max(rows.largestBlank[r], c->hblank());
    return left >= 0;
}

void assignTentatively(TentativeRows& rows, Cell* c, int r) {
    c->SetRowID(r);
    rows.members[r].push_back(c);
    rows.rowOf[c->id()] = r;
    rows.freeLength[r] = clampToInt(static_cast<long long>(rows.freeLength[r]) - c->length() + c->hblank());
    rows.largestBlank[r] = std::max(rows.largestBlank[r], c->hblank());
}

int roomiestRow(const TentativeRows& rows) {
    int best = 0;
    for (int r = 1; r < static_cast<int>(rows.freeLength.size()); ++r)
        if (rows.freeLength[r] > rows.freeLength[best]) best = r;
    return best;
}

void preRemove(const Design1D& design, TentativeRows& rows) {
    const double ratio = design.settings().preRemoveRatio;
    if (ratio <= kRatioThreshold) return;
    const long long budget = stencilLength(design);
    std::vector<Cell*> tail;
    long long sum = 0;
    for (Cell* c : design.rankedCells()) {
        sum += c->length();
        // The tail starts with the character whose length first brings the running sum to the
        // stencil length, and the removed share is taken from its end.
        if (sum >= budget) tail.push_back(c);
    }
    const size_t k = shareOf(tail.size(), ratio);
    for (auto it = tail.end() - static_cast<long>(k); it != tail.end(); ++it)
        rows.rowOf[(*it)->id()] = design.rowCount();
}

void preSelect(const Design1D& design, TentativeRows& rows) {
    const double ratio = design.settings().preSelectRatio;
    if (ratio <= kRatioThreshold || design.rowCount() <= 0) return;
    const long long budget = stencilLength(design);
    std::vector<Cell*> head;
    long long sum = 0;
    for (Cell* c : design.rankedCells()) {
        sum += c->length();
        if (sum >= budget) break;
        head.push_back(c);
    }
    const size_t k = shareOf(head.size(), ratio);
    // Reversed so that the assigned share comes from the end of the head, each character going to
    // whichever row has the most free length at that moment.
    std::reverse(head.begin(), head.end());
    for (size_t n = 0; n < k; ++n) assignTentatively(rows, head[n], roomiestRow(rows));
}
