#pragma once

#include <cstddef>

#include <kdtree++/kdtree.hpp>

class Cell;

// A box of the clustering: one character or a group of merged characters,
// known by the id of its root character.
struct ClusterBox {
    int id;
    int length;  // extent along x
    int width;   // extent along y
    int hblank;  // blank at the left and right sides
    int vblank;  // blank at the bottom and top

    static ClusterBox fromCell(const Cell& c);

    // Grows this box by placing p to its right (HExtend) or on top (VExtend),
    // sharing the smaller of the two blanks on the joined side. The grown box
    // keeps the smaller blanks on its other sides too: a neighbour may overlap
    // the box only where every member has blank.
    void HExtend(const ClusterBox& p);
    void VExtend(const ClusterBox& p);
};

// Coordinate k of a box for the KD-tree: length, width, hblank, vblank.
struct BoxCoordinates {
    typedef double result_type;
    double operator()(const ClusterBox& q, size_t k) const;
};

using BoxTree = KDTree::KDTree<4, ClusterBox, BoxCoordinates>;

// In which direction a box grows when it absorbs a partner.
enum DirectInfo { DIR_HORIZONTAL = 0, DIR_VERTICAL = 1, DIR_EITHER = 2 };

DirectInfo getDirectInfo(double length, double width);

// How unlike two boxes are for a merge in direction d; a d of DIR_EITHER
// is replaced by the cheaper direction.
double getDistance(const ClusterBox& q, const ClusterBox& p, DirectInfo& d);
