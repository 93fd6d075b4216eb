#pragma once

#include <vector>

#include "tilvane/Problem.h"
#include "tilvane/Work.h"

namespace tilvane {

// The pieces on the stencil, indexed by a grid of square buckets so that a
// legality test looks only at the pieces near the spot. Each bucket holds the
// extents and allowances of its pieces, so that a test reads one bucket's
// entries in a row instead of every piece's spot and size apart.
class Occupancy {
public:
    Occupancy(const Problem& problem, Work& work);

    void clear();
    void insert(int piece, int x, int y);
    void erase(int piece);

    const std::vector<Spot>& spots() const { return spots_; }
    // The placed pieces, with their profit summed in piece order.
    Packing packing() const;

    // The lowest y from `from` up to `ceiling` at which the piece stands at x
    // apart from every placed piece; -1 when there is none. The ceiling is
    // held to the stencil's top.
    int lowestFrom(int piece, int x, int from, int ceiling) const;
    int lowestFrom(int piece, int x, int from) const;
    // The placed pieces in the buckets that the rectangle [x0, x1) x [y0, y1)
    // meets, in piece order: every placed piece that overlaps it among them.
    std::vector<int> near(long long x0, long long x1, long long y0, long long y1) const;

private:
    // A placed piece as a bucket holds it: its extent [x, right) x [y, top).
    struct Entry {
        int piece;
        int x;
        int y;
        int right;
        int top;
        int hAllow;
        int vAllow;
    };
    // The range of buckets a rectangle covers along one axis.
    struct Span {
        int first;
        int last;
    };
    Span columns(int x, int w) const;
    Span rows(int y, int h) const;
    std::size_t slot(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    }
    std::vector<Entry>& bucket(int column, int row) { return buckets_[slot(column, row)]; }
    const std::vector<Entry>& bucket(int column, int row) const { return buckets_[slot(column, row)]; }
    // The y just above every placed piece that the piece at (x, y) comes too
    // close to; y itself when there is none.
    int clearanceAt(int piece, int x, int y) const;

    const Problem& problem_;
    Work& work_;
    int side_;  // of a bucket
    int columns_;
    int rows_;
    std::vector<std::vector<Entry>> buckets_;
    std::vector<Spot> spots_;
};

}  // namespace tilvane
