#include "twod/WindowRepack.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "bound/AreaRelaxation.h"
#include "tilvane/Occupancy.h"
#include "tilvane/Work.h"
#include "twod/ExactPacking.h"
#include "twod/Repair2D.h"
#include "twod/ValuePacking.h"

namespace {

using tilvane::Piece;
using tilvane::Spot;

// Left-out pieces looked at for a window, most valuable first.
constexpr std::size_t kLeftOutScanned = 400;
// Grids of windows over the stencil.
constexpr int kGrids = 3;

// The extents of a window of this shape: a square of the area of its
// number of average pieces, its side never below the largest piece's
// extent, stretched to its aspect at the same area, within the stencil.
Room windowOf(const tilvane::Problem& problem, const WindowShape& shape) {
    double area = 0;
    int largest = 1;
    for (const Piece& p : problem.pieces) {
        area += static_cast<double>(p.w) * p.h;
        largest = std::max({largest, p.w, p.h});
    }
    const double mean = area / static_cast<double>(std::max<std::size_t>(1, problem.pieces.size()));
    const double side = std::max(std::sqrt(mean * shape.characters), static_cast<double>(largest));
    const double stretch = std::sqrt(shape.aspect);
    const int length = std::max(1, static_cast<int>(std::lround(side * stretch)));
    const int width = std::max(1, static_cast<int>(std::lround(side / stretch)));
    return Room{0, 0, std::min(length, problem.width), std::min(width, problem.height)};
}

// Where windows of this size start along an axis of this extent: every
// `size` from `offset`, and one flush with the far end.
std::vector<int> starts(int extent, int size, int offset) {
    std::vector<int> at;
    for (int s = offset; s + size <= extent; s += size) at.push_back(s);
    if (at.empty() || at.back() + size < extent) at.push_back(extent - size);
    return at;
}

// Grids of windows of this shape over the stencil, each shifted by a part
// of a window against the one before, so that pieces across one grid's
// edges lie inside the others' windows.
std::vector<Room> windowsOf(const tilvane::Problem& problem, const WindowShape& shape) {
    const Room size = windowOf(problem, shape);
    std::vector<Room> windows;
    for (int part = 0; part < kGrids; ++part)
        for (int y : starts(problem.height, size.width, size.width * part / kGrids))
            for (int x : starts(problem.width, size.length, size.length * part / kGrids))
                windows.push_back(Room{x, y, size.length, size.width});
    return windows;
}

class WindowPass {
public:
    WindowPass(const std::vector<Cell*>& cells, int regions, const tilvane::Problem& problem,
               const tilvane::Packing& packing, const WindowLimits& limits)
        : cells_(cells),
          regions_(regions),
          problem_(problem),
          limits_(limits),
          occupancyWork_(limits.work),
          occupancy_(problem, occupancyWork_),
          shots_(cells, regions, placedCells(problem, packing, cells.size())) {
        for (std::size_t k = 0; k < packing.spots.size(); ++k) {
            if (packing.spots[k].placed)
                occupancy_.insert(static_cast<int>(k), packing.spots[k].x, packing.spots[k].y);
            else
                leftOut_.push_back(static_cast<int>(k));
        }
        std::stable_sort(leftOut_.begin(), leftOut_.end(), [&](int a, int b) { return moreValuable(a, b); });
    }

    void run() {
        // Nothing to take in, or no stencil to lay windows on.
        if (leftOut_.empty() || problem_.width < 1 || problem_.height < 1) return;
        std::int64_t left = limits_.work;
        for (const WindowShape& shape : limits_.shapes)
            for (const Room& window : roomiestFirst(windowsOf(problem_, shape))) {
                if (left <= 0) return;
                left -= repack(window, std::min(left, limits_.windowWork));
            }
    }

    tilvane::Packing packing() const { return occupancy_.packing(); }

private:
    const Piece& piece(int k) const { return problem_.pieces[static_cast<std::size_t>(k)]; }
    const Spot& spot(int k) const { return occupancy_.spots()[static_cast<std::size_t>(k)]; }

    Footprint footprint(int k) const {
        const Piece& p = piece(k);
        return Footprint{spot(k).x, spot(k).y, p.w, p.h, p.hAllow, p.vAllow};
    }

    // A piece's area shrunk by half its allowance on every side: what it
    // takes of a window at least.
    double shrunk(int k) const {
        const Piece& p = piece(k);
        return shrunkArea(p.w, p.h, p.hAllow, p.vAllow);
    }

    // The placed pieces wholly inside a window, and those across its edges.
    struct Content {
        std::vector<int> inside;
        std::vector<int> across;
    };

    Content contentOf(const Room& w) const {
        Content c;
        const long long x1 = static_cast<long long>(w.x) + w.length, y1 = static_cast<long long>(w.y) + w.width;
        for (int k : occupancy_.near(w.x, x1, w.y, y1)) {
            const Footprint f = footprint(k);
            if (f.x >= w.x && f.x + f.length <= x1 && f.y >= w.y && f.y + f.width <= y1)
                c.inside.push_back(k);
            else if (f.x < x1 && f.x + f.length > w.x && f.y < y1 && f.y + f.width > w.y)
                c.across.push_back(k);
        }
        return c;
    }

    // The area of the window that no piece's shrunk area takes.
    double freeArea(const Room& w, const Content& c) const {
        double free = static_cast<double>(w.length) * w.width;
        for (int k : c.inside) free -= shrunk(k);
        for (int k : c.across) free -= shrunkAreaWithin(footprint(k), w.x, w.x + w.length, w.y, w.y + w.width);
        return free;
    }

    // The windows by decreasing free area, ties in their order: where the
    // work of a large stencil runs out, it went to the windows with the
    // most room for left-out pieces.
    std::vector<Room> roomiestFirst(const std::vector<Room>& windows) const {
        std::vector<double> free;
        free.reserve(windows.size());
        for (const Room& w : windows) free.push_back(freeArea(w, contentOf(w)));
        std::vector<std::size_t> order(windows.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return free[a] > free[b]; });
        std::vector<Room> sorted;
        sorted.reserve(windows.size());
        for (std::size_t k : order) sorted.push_back(windows[k]);
        return sorted;
    }

    // The most valuable left-out pieces that fit the window and could take
    // part in a better content: each within the window's room left free
    // and that of the inside pieces of lower value.
    std::vector<int> offered(const Room& w, const Content& c) const {
        const double free = freeArea(w, c);
        std::vector<int> offer;
        for (std::size_t i = 0; i < leftOut_.size() && i < kLeftOutScanned; ++i) {
            if (static_cast<int>(offer.size()) >= limits_.leftOutTried ||
                offer.size() + c.inside.size() >= static_cast<std::size_t>(kExactPackItems))
                break;
            const int k = leftOut_[i];
            if (piece(k).w > w.length || piece(k).h > w.width) continue;
            double room = free;
            for (int j : c.inside)
                if (piece(j).profit < piece(k).profit) room += shrunk(j);
            if (shrunk(k) <= room) offer.push_back(k);
        }
        return offer;
    }

    // The window's search problem: the inside pieces (the known items, first)
    // and the offered ones, with the pieces across its edges as obstacles.
    PackChoiceProblem problemOf(const Room& w, const Content& c, const std::vector<int>& pieces) const {
        PackChoiceProblem p;
        p.room = w;
        p.base = shots_.shots();
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Piece& q = piece(pieces[i]);
            p.items.push_back(PackItem{q.w, q.h, q.hAllow, q.vAllow});
            p.gain.push_back(regionGain(*cells_[static_cast<std::size_t>(q.block)], regions_));
            if (i >= c.inside.size()) continue;
            p.known.push_back({static_cast<int>(i), spot(pieces[i]).x, spot(pieces[i]).y});
            for (std::size_t r = 0; r < p.base.size(); ++r) p.base[r] += p.gain.back()[r];
        }
        for (int k : c.across) p.obstacles.push_back(footprint(k));
        return p;
    }

    // The order of leftOut_: most valuable first, ties by piece order.
    bool moreValuable(int a, int b) const {
        return piece(a).profit != piece(b).profit ? piece(a).profit > piece(b).profit : a < b;
    }

    // Re-packs one window; returns the work it took.
    std::int64_t repack(const Room& window, std::int64_t work) {
        const Content content = contentOf(window);
        std::vector<int> pieces = content.inside;
        const std::vector<int> offer = offered(window, content);
        if (offer.empty()) return 1;
        pieces.insert(pieces.end(), offer.begin(), offer.end());
        const PackChoiceProblem p = problemOf(window, content, pieces);
        const std::optional<PackChoice> choice = bestPacking(p, kExactPackItems, work, work);
        if (!choice) return work;
        if (choice->optimal && fewerShots(choice->shots, shots_.shots())) apply(pieces, p.known.size(), *choice);
        return std::max<std::int64_t>(1, choice->work);
    }

    void apply(const std::vector<int>& pieces, std::size_t known, const PackChoice& choice) {
        std::vector<int> in, out;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const int block = piece(pieces[i]).block;
            if (i < known) occupancy_.erase(pieces[i]);
            if (i < known && !choice.placed[i]) out.push_back(block);
            if (i >= known && choice.placed[i]) in.push_back(block);
        }
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (choice.placed[i]) occupancy_.insert(pieces[i], choice.x[i], choice.y[i]);
            const bool wasOff = i >= known;
            if (wasOff == choice.placed[i]) moveInLeftOut(pieces[i], wasOff);
        }
        shots_.move(in, out);
    }

    // Takes a piece out of leftOut_ (it came on) or puts it back (it went off).
    void moveInLeftOut(int k, bool cameOn) {
        const auto at =
            std::lower_bound(leftOut_.begin(), leftOut_.end(), k, [&](int a, int b) { return moreValuable(a, b); });
        if (cameOn)
            leftOut_.erase(at);
        else
            leftOut_.insert(at, k);
    }

    const std::vector<Cell*>& cells_;
    int regions_;
    const tilvane::Problem& problem_;
    WindowLimits limits_;
    tilvane::Work occupancyWork_;
    tilvane::Occupancy occupancy_;
    RegionShots shots_;
    std::vector<int> leftOut_;
};

}  // namespace

void repackWindows(const std::vector<Cell*>& cells, int regions, const tilvane::Problem& problem,
                   tilvane::Packing& packing, const WindowLimits& limits) {
    WindowPass pass(cells, regions, problem, packing, limits);
    pass.run();
    packing = pass.packing();
}
