#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "model/Progress.h"
#include "rows/RowSteps.h"
#include "rows/TourFile.h"
#include "solver/WorkingFiles.h"

void planByBestFit(Design1D& design) {
    std::ofstream(files::kTourParameters) << "PROBLEM_FILE= " << files::kTourProblem << "\n"
                                          << "TOUR_FILE = " << files::kTour << "\n";
    design.rankCells();
    bestFitInsert(design, design.cells());
    if (design.settings().algo == 4) return;
    long long best = design.TotalProfit();
    if (best <= 0) return;
    Progress progress("row improvement");
    bool tourRead = false;  // the tour solver has answered in this run
    for (int pass = 1;; ++pass) {
        progress.update("pass " + std::to_string(pass) + ", profit " + std::to_string(best));
        for (int r = 0; r < design.rowCount(); ++r)
            tourRead = orderAlongTour(design.row(r), design.hOverlaps(), tourRead) || tourRead;
        for (int r = 0; r < design.rowCount(); ++r) design.row(r).WithInColumnSwap();
        swapBetweenRows(design);
        bestFitInsert(design, design.cells());
        const long long profit = design.TotalProfit();
        if (profit <= best) return;
        best = profit;
    }
}

void bestFitInsert(Design1D& design, const std::vector<Cell*>& order) {
    for (Cell* c : order) {
        if (c->onStencil()) continue;
        const int r = bestFitRow(design, c);
        if (r < 0) continue;
        design.row(r).AddCell(c);
        c->SetRowID(r);
    }
}

int bestFitRow(const Design1D& design, const Cell* c) {
    int bestValue = 0;
    int bestRow = -1;
    for (const Column& row : design.rows()) {
        if (!row.CheckAddCell(c)) continue;
        const int value = row.GetRemainingOverlap(c);
        if (bestRow < 0 || value < bestValue) {
            bestValue = value;
            bestRow = row.id();
        }
    }
    return bestRow;
}

namespace {
// A free length that no exchange needs.
constexpr long long kNoNeed = std::numeric_limits<long long>::max();

// The best exchange between two rows, searched once for every pair of rows
// and again only for the pairs of the two rows that an applied exchange
// changed: the others keep their characters and free lengths, so their best
// stays. The exchanges applied are those of a full rescan after every one.
class BetweenRowSwapSearch {
public:
    explicit BetweenRowSwapSearch(Design1D& design);
    // Applies the exchange that raises the shared blank most; false if none.
    bool applyBest();

private:
    struct Exchange {
        size_t a;  // rows, a < b
        size_t b;
        long long gain;
        int indexI;  // places of i in row a and of j in row b
        int indexJ;
        long long changeA;  // change of the free length of each row
        long long changeB;
    };
    // The least free length each row of a pair needs for an exchange of the
    // pair that its length blocks and that might come before the pair's best.
    // A row that gains free length but stays below this makes none of them
    // possible, so the pair's best stays the best of the unchanged places.
    struct Blocked {
        long long needA = kNoNeed;
        long long needB = kNoNeed;
        void merge(const Blocked& other) {
            needA = std::min(needA, other.needA);
            needB = std::min(needB, other.needB);
        }
    };
    struct Found {
        Exchange best;
        Blocked blocked;
    };
    // A row's places left to right as the search reads them, one array per
    // field so that a place is set against all places of another row in one
    // pass: the character there, its blanks and length, the blanks its
    // neighbours face it with (0 for none), the blank they share with it now,
    // and whether it has room. A character put at a place shares at most the
    // blanks its neighbours face it with (no shared blank exceeds either
    // side's blank), so the place's room, those blanks less what is shared
    // there now, bounds the gain of the row by any exchange at that place.
    struct RowPlaces {
        std::vector<Column::Position> at;
        std::vector<int> leading;
        std::vector<int> trailing;
        std::vector<int> leftFacing;
        std::vector<int> rightFacing;
        std::vector<long long> length;
        std::vector<long long> shared;
        std::vector<bool> hasRoom;
        std::vector<int> roomy;  // the places with room, left to right

        int size() const { return static_cast<int>(at.size()); }
        // What place p gains when the character of place c of `from` is put
        // there (the row model's shared blank is the smaller of the two
        // facing blanks; a character never neighbours itself across rows).
        long long gainAt(int p, const RowPlaces& from, int c) const {
            return static_cast<long long>(std::min(leftFacing[p], from.leading[c])) +
                   std::min(from.trailing[c], rightFacing[p]) - shared[p];
        }
    };
    // Of equal gains the first in the scan order of the whole search: upper
    // row, place in it, lower row.
    using Rank = std::tuple<long long, size_t, int, size_t>;
    static Rank rank(const Exchange& e) { return {-e.gain, e.a, e.indexI, e.b}; }
    // Within a pair of rows: the larger gain, of equal gains the first place
    // in the upper row, then in the lower one.
    static bool precedes(const Exchange& e, const Exchange& f) {
        return e.gain != f.gain ? e.gain > f.gain
                                : std::make_pair(e.indexI, e.indexJ) < std::make_pair(f.indexI, f.indexJ);
    }

    // Places first .. last - 1 of a row.
    struct Span {
        int first;
        int last;
        bool holds(int place) const { return place >= first && place < last; }
    };

    RowPlaces placesOf(size_t r) const;
    Span allOf(size_t r) const { return {0, places_[r].size()}; }
    size_t pairIndex(size_t a, size_t b) const { return a * rows_ - a * (a + 1) / 2 + (b - a - 1); }
    Found findBest(size_t a, size_t b, Span inA, Span inB, const Exchange& start);
    // The gain of exchanging place p of `row` with each place of `in` in
    // `other`, into gains_[place - in.first].
    void gainsAgainst(const RowPlaces& row, int p, const RowPlaces& other, Span in);
    void update(size_t a, size_t b);
    void refresh(size_t r, size_t changed, int place, long long freed);
    void store(size_t pair, const Exchange& e);
    void apply(const Exchange& e);

    Design1D& design_;
    size_t rows_;
    std::vector<RowPlaces> places_;
    std::vector<Exchange> best_;  // per pair of rows a < b, at pairIndex(a, b)
    std::vector<Blocked> blocked_;
    std::set<Rank> gaining_;        // the ranks of the pairs' bests of positive gain
    std::vector<long long> gains_;  // of one place against a span of a row
};

BetweenRowSwapSearch::BetweenRowSwapSearch(Design1D& design)
    : design_(design), rows_(design.rows().size()), best_(rows_ * (rows_ - 1) / 2), blocked_(rows_ * (rows_ - 1) / 2) {
    for (size_t r = 0; r < rows_; ++r) places_.push_back(placesOf(r));
    for (size_t a = 0; a < rows_; ++a)
        for (size_t b = a + 1; b < rows_; ++b) update(a, b);
}

BetweenRowSwapSearch::RowPlaces BetweenRowSwapSearch::placesOf(size_t r) const {
    Column& row = design_.row(static_cast<int>(r));
    const OverlapTable& overlaps = design_.hOverlaps();
    RowPlaces places;
    for (auto p = row.begin(); p != row.end(); ++p) {
        const int id = (*p)->id();
        const int leftFacing = p == row.begin() ? 0 : overlaps.trailing((*std::prev(p))->id());
        const int rightFacing = std::next(p) == row.end() ? 0 : overlaps.leading((*std::next(p))->id());
        places.at.push_back(p);
        places.leading.push_back(overlaps.leading(id));
        places.trailing.push_back(overlaps.trailing(id));
        places.leftFacing.push_back(leftFacing);
        places.rightFacing.push_back(rightFacing);
        places.length.push_back((*p)->length());
        places.shared.push_back(0);
        const int place = places.size() - 1;
        places.shared.back() = places.gainAt(place, places, place);  // the character's own shared blank
        const long long room = static_cast<long long>(leftFacing) + rightFacing - places.shared.back();
        if (room > 0) places.roomy.push_back(place);
        places.hasRoom.push_back(room > 0);
    }
    return places;
}

// The exchange of the whole scan: the largest gain of all row pairs, the
// first of equal gains.
bool BetweenRowSwapSearch::applyBest() {
    if (gaining_.empty()) return false;
    const Rank& first = *gaining_.begin();
    const Exchange e = best_[pairIndex(std::get<1>(first), std::get<3>(first))];
    apply(e);
    places_[e.a] = placesOf(e.a);
    places_[e.b] = placesOf(e.b);
    // Only pairs with one of the two changed rows can have another best now.
    update(e.a, e.b);
    for (size_t r = 0; r < rows_; ++r) {
        if (r == e.a || r == e.b) continue;
        refresh(r, e.a, e.indexI, e.changeA);
        refresh(r, e.b, e.indexJ, e.changeB);
    }
    return true;
}

void BetweenRowSwapSearch::update(size_t a, size_t b) {
    const Found found = findBest(a, b, allOf(a), allOf(b), Exchange{a, b, -1, 0, 0, 0, 0});
    blocked_[pairIndex(a, b)] = found.blocked;
    store(pairIndex(a, b), found.best);
}

// The best of the pair of rows r and `changed` after an exchange put another
// character at `place` of row `changed` and changed its free length by
// `freed`. The pair's exchanges at the other places of that row, away from
// the new character and its two neighbours, keep their gains and the lengths
// they take. With no more free length none of them becomes possible; with
// more, none that might come before the pair's best does while the row stays
// below what they need. So a best of them that is still possible stays their
// best, and only the exchanges at the three changed places are searched again.
void BetweenRowSwapSearch::refresh(size_t r, size_t changed, int place, long long freed) {
    const size_t a = std::min(r, changed);
    const size_t b = std::max(r, changed);
    const size_t pair = pairIndex(a, b);
    const Exchange& best = best_[pair];
    Blocked& blocked = blocked_[pair];
    const Span around{std::max(place - 1, 0), std::min(place + 2, allOf(changed).last)};
    const bool changedIsA = changed == a;
    const int bestPlace = changedIsA ? best.indexI : best.indexJ;
    const long long taken = changedIsA ? best.changeA : best.changeB;
    const long long freeLength = design_.rows()[changed].freeLength();
    const bool bestStays = best.gain <= 0 || (!around.holds(bestPlace) && freeLength + taken >= 0);
    const bool noneUnblocked = freed <= 0 || freeLength < (changedIsA ? blocked.needA : blocked.needB);
    if (!bestStays || !noneUnblocked) {
        update(a, b);
        return;
    }
    const Found there = changedIsA ? findBest(a, b, around, allOf(b), best) : findBest(a, b, allOf(a), around, best);
    blocked.merge(there.blocked);
    store(pair, there.best);
}

void BetweenRowSwapSearch::store(size_t pair, const Exchange& e) {
    Exchange& best = best_[pair];
    const bool sameRank = best.gain > 0 && e.gain > 0 && rank(best) == rank(e);
    if (best.gain > 0 && !sameRank) gaining_.erase(rank(best));
    if (e.gain > 0 && !sameRank) gaining_.insert(rank(e));
    best = e;
}

// The first exchange of largest positive gain between places inA of row a and
// inB of row b (a < b) in scan order (place in a, then place in b) that
// leaves both rows within their length, or `start` when none comes before
// it; gain -1 for none. An exchange of two places without room gains
// nothing, so only exchanges with a place of room are looked at. The blocked
// exchanges that might come before the result are those that come before
// the best found so far when the scan meets them (the result does not
// depend on the order of the scan).
BetweenRowSwapSearch::Found BetweenRowSwapSearch::findBest(size_t a, size_t b, Span inA, Span inB,
                                                           const Exchange& start) {
    const RowPlaces& placesA = places_[a];
    const RowPlaces& placesB = places_[b];
    const long long freeA = design_.rows()[a].freeLength();
    const long long freeB = design_.rows()[b].freeLength();
    Found found{start, {}};
    Exchange& best = found.best;
    const auto consider = [&](int indexI, int indexJ, long long gain) {
        if (gain <= 0 || (best.gain > 0 && gain < best.gain)) return;
        const long long gainA = placesA.gainAt(indexI, placesB, indexJ);
        const long long changeA = placesA.length[indexI] - placesB.length[indexJ] + gainA;
        const long long changeB = placesB.length[indexJ] - placesA.length[indexI] + gain - gainA;
        const Exchange e{a, b, gain, indexI, indexJ, changeA, changeB};
        if (best.gain > 0 && !precedes(e, best)) return;
        const bool fitsA = freeA + changeA >= 0;
        const bool fitsB = freeB + changeB >= 0;
        if (fitsA && fitsB) {
            best = e;
            return;
        }
        if (!fitsA) found.blocked.needA = std::min(found.blocked.needA, -changeA);
        if (!fitsB) found.blocked.needB = std::min(found.blocked.needB, -changeB);
    };
    for (int i : placesA.roomy) {
        if (!inA.holds(i)) continue;
        gainsAgainst(placesA, i, placesB, inB);
        for (int j = inB.first; j < inB.last; ++j) consider(i, j, gains_[static_cast<size_t>(j - inB.first)]);
    }
    for (int j : placesB.roomy) {
        if (!inB.holds(j)) continue;
        gainsAgainst(placesB, j, placesA, inA);
        for (int i = inA.first; i < inA.last; ++i)
            if (!placesA.hasRoom[i]) consider(i, j, gains_[static_cast<size_t>(i - inA.first)]);
    }
    return found;
}

void BetweenRowSwapSearch::gainsAgainst(const RowPlaces& row, int p, const RowPlaces& other, Span in) {
    gains_.resize(static_cast<size_t>(in.last - in.first));
    for (int c = in.first; c < in.last; ++c)
        gains_[static_cast<size_t>(c - in.first)] = row.gainAt(p, other, c) + other.gainAt(c, row, p);
}

void BetweenRowSwapSearch::apply(const Exchange& e) {
    Column& rowA = design_.row(static_cast<int>(e.a));
    Column& rowB = design_.row(static_cast<int>(e.b));
    const Column::Position i = places_[e.a].at[static_cast<size_t>(e.indexI)];
    const Column::Position j = places_[e.b].at[static_cast<size_t>(e.indexJ)];
    Cell* fromA = *i;
    Cell* fromB = *j;
    rowA.replaceAt(i, fromB, e.changeA);
    rowB.replaceAt(j, fromA, e.changeB);
    // Keep each character's row number naming the row that now holds it.
    fromB->SetRowID(rowA.id());
    fromA->SetRowID(rowB.id());
}
}  // namespace

void swapBetweenRows(Design1D& design) {
    if (design.rows().empty()) return;
    BetweenRowSwapSearch search(design);
    while (search.applyBest()) {
    }
    for (int r = 0; r < design.rowCount(); ++r) design.row(r).AdjustPos();
}
