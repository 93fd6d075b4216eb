#include "tilvane/Shelves.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "tilvane/GapFill.h"
#include "tilvane/Occupancy.h"
#include "tilvane/Work.h"

namespace tilvane {

namespace {

using Shelf = std::vector<int>;

// A shelf that has met a piece too long for it still looks this many pieces
// further for shorter ones.
constexpr std::size_t kLookahead = 24;
// A shelf's end is filled by up to this many exchanges of pieces.
constexpr int kEndSwaps = 2;

class ShelfCutter {
public:
    ShelfCutter(const Problem& problem, std::vector<int> pieces, int bands)
        : problem_(problem), pieces_(std::move(pieces)) {
        std::vector<int> allowances;
        allowances.reserve(pieces_.size());
        for (int k : pieces_) allowances.push_back(piece(k).vAllow);
        std::sort(allowances.begin(), allowances.end());
        for (int b = 1; b < bands && !allowances.empty(); ++b)
            bandStarts_.push_back(
                allowances[allowances.size() * static_cast<std::size_t>(b) / static_cast<std::size_t>(bands)]);
    }

    // The pieces tallest first once shrunk by their vertical allowance, cut
    // into shelves as long as the stencil is wide, each measured in the
    // order it is laid in.
    std::vector<Shelf> shelves() const {
        std::vector<int> pieces = pieces_;
        std::stable_sort(pieces.begin(), pieces.end(), [&](int a, int b) { return taller(a, b); });
        std::vector<Shelf> shelves;
        while (!pieces.empty()) {
            std::vector<int> rest;
            shelves.push_back(fill(pieces, rest));
            pieces.swap(rest);
        }
        return shelves;
    }

private:
    const Piece& piece(int k) const { return problem_.pieces[static_cast<std::size_t>(k)]; }

    // A piece stacked on another sinks into their shared vertical allowance,
    // so what it adds to a column is its height less its allowance, give or
    // take the allowances' mismatch: shelves of like shrunk heights have
    // level tops to stack on, where like full heights with unlike
    // allowances leave steps as deep as the allowances differ.
    int shrunkHeight(int k) const { return piece(k).h - piece(k).vAllow; }
    bool taller(int a, int b) const { return shrunkHeight(a) > shrunkHeight(b); }

    // The number of the band of the piece's vertical allowance.
    int band(int k) const {
        return static_cast<int>(std::upper_bound(bandStarts_.begin(), bandStarts_.end(), piece(k).vAllow) -
                                bandStarts_.begin());
    }

    // One shelf from the pieces in order; the ones it does not take go to
    // `rest`. The shelf is kept in the order it is laid in, so that each
    // piece is measured against the neighbours it will have.
    Shelf fill(const std::vector<int>& pieces, std::vector<int>& rest) const {
        Shelf shelf;
        long long length = 0;
        for (int k : pieces) {
            if (rest.size() > kLookahead) {
                rest.push_back(k);
                continue;
            }
            const std::size_t at = insertionPoint(shelf, k);
            const long long longer = lengthAdded(shelf, at, k);
            if (shelf.empty() || length + longer <= problem_.width) {
                shelf.insert(shelf.begin() + static_cast<std::ptrdiff_t>(at), k);
                length += longer;
            } else {
                rest.push_back(k);
            }
        }
        fillEnd(shelf, length, rest);
        return shelf;
    }

    struct Swap {
        std::size_t shelved;
        std::size_t waiting;
        std::size_t at;  // where the waiting piece goes in the shelf as it stands
        long long length;
    };

    // The room a shelf leaves at its end stays empty, so a piece of the
    // shelf gives its place to a longer one of the first kLookahead waiting
    // where that fills more of it; the piece given up waits for the next
    // shelf. Only a piece as tall as the shelf's shortest comes in, so the
    // shelf's top stays as level as it was. `rest` stays in the order of
    // the pieces' heights.
    void fillEnd(Shelf& shelf, long long& length, std::vector<int>& rest) const {
        for (int round = 0; round < kEndSwaps; ++round) {
            Swap best{0, 0, 0, length};
            const std::size_t waiting = std::min(rest.size(), kLookahead);
            int shortest = shrunkHeight(shelf.front());
            for (int k : shelf) shortest = std::min(shortest, shrunkHeight(k));
            for (std::size_t j = 0; j < waiting; ++j) {
                if (shrunkHeight(rest[j]) < shortest) continue;
                const std::size_t at = insertionPoint(shelf, rest[j]);
                for (std::size_t i = 0; i < shelf.size(); ++i) {
                    const long long swapped = length + lengthSwapped(shelf, i, rest[j], at);
                    if (swapped <= problem_.width && swapped > best.length) best = Swap{i, j, at, swapped};
                }
            }
            if (best.length == length) return;
            const int given = shelf[best.shelved];
            const int taken = rest[best.waiting];
            shelf.erase(shelf.begin() + static_cast<std::ptrdiff_t>(best.shelved));
            const std::size_t at = best.at > best.shelved ? best.at - 1 : best.at;
            shelf.insert(shelf.begin() + static_cast<std::ptrdiff_t>(at), taken);
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(best.waiting));
            rest.insert(std::upper_bound(rest.begin(), rest.end(), given, [&](int a, int b) { return taller(a, b); }),
                        given);
            length = best.length;
        }
    }

    // Where piece k goes in the shelf's laying order: after its equals.
    std::size_t insertionPoint(const Shelf& shelf, int k) const {
        return static_cast<std::size_t>(
            std::upper_bound(shelf.begin(), shelf.end(), k, [&](int a, int b) { return layBefore(a, b); }) -
            shelf.begin());
    }

    // What the shelf grows by with piece k put in before `at`, each piece
    // sharing its horizontal allowance with its neighbours.
    long long lengthAdded(const Shelf& shelf, std::size_t at, int k) const {
        const Piece* left = at > 0 ? &piece(shelf[at - 1]) : nullptr;
        const Piece* right = at < shelf.size() ? &piece(shelf[at]) : nullptr;
        return lengthBetween(left, piece(k), right);
    }

    // What the shelf grows by with piece k in place of its piece i, k going
    // in before position `at` of the shelf as it stands.
    long long lengthSwapped(const Shelf& shelf, std::size_t i, int k, std::size_t at) const {
        const Piece* before = i > 0 ? &piece(shelf[i - 1]) : nullptr;
        const Piece* after = i + 1 < shelf.size() ? &piece(shelf[i + 1]) : nullptr;
        const long long removed = lengthBetween(before, piece(shelf[i]), after);
        if (at == i || at == i + 1) return lengthBetween(before, piece(k), after) - removed;
        return lengthAdded(shelf, at, k) - removed;
    }

    // The length piece p takes between its neighbours, sharing its
    // horizontal allowance with each, over the length they take alone.
    static long long lengthBetween(const Piece* left, const Piece& p, const Piece* right) {
        long long added = p.w;
        if (left) added -= hShared(*left, p);
        if (right) added -= hShared(p, *right);
        if (left && right) added += hShared(*left, *right);
        return added;
    }

    bool layBefore(int a, int b) const {
        const int bandA = band(a);
        const int bandB = band(b);
        if (bandA != bandB) return bandA < bandB;
        return bandA % 2 == 0 ? piece(a).hAllow < piece(b).hAllow : piece(a).hAllow > piece(b).hAllow;
    }

    const Problem& problem_;
    std::vector<int> pieces_;
    std::vector<int> bandStarts_;  // the least vertical allowance of every band after the first
};

// Each piece against the previous one, sunk into their shared allowance, at
// its lowest legal spot from `floor` up. Returns the lowest y of the pieces
// laid, the floor of the next shelf (`floor` itself when none fits).
int layShelf(const Problem& problem, const Shelf& shelf, int floor, Occupancy& occupancy) {
    const Piece* previous = nullptr;
    int end = 0;
    int lowest = -1;
    for (int k : shelf) {
        const Piece& p = problem.pieces[static_cast<std::size_t>(k)];
        const int x = previous ? end - hShared(*previous, p) : 0;
        const int y = occupancy.lowestFrom(k, x, floor);
        if (y < 0) continue;
        occupancy.insert(k, x, y);
        previous = &p;
        end = x + p.w;
        lowest = lowest < 0 ? y : std::min(lowest, y);
    }
    return lowest < 0 ? floor : lowest;
}

}  // namespace

Packing packInShelves(const Problem& problem, const std::vector<int>& shelved, int bands, std::int64_t fillWork,
                      const WindowFill& windows) {
    // A shelf rests on the one before, so its pieces look for their spots
    // from the lowest piece of that one up, not through every shelf below:
    // the shelves cost the same work whatever the stencil's height, and the
    // filling, which also looks below, gets its whole work count.
    Work work(std::numeric_limits<std::int64_t>::max());
    Occupancy occupancy(problem, work);
    int floor = 0;
    for (const Shelf& shelf : ShelfCutter(problem, shelved, bands).shelves())
        floor = layShelf(problem, shelf, floor, occupancy);
    work = Work(fillWork);
    fillGaps(problem, occupancy, work);
    if (windows.across > 0) fillGapsByWindows(problem, occupancy, work, windows.work, windows.across);
    return occupancy.packing();
}

}  // namespace tilvane
