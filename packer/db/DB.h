#pragma once

#include <string>

#include "Nets.h"
#include "Node.h"
#include "Nodes.h"

namespace tarselfp {

// The packer's database: the blocks and nets of one input, the stencil size,
// the skyline packer, the result report and the placement writer.
//
// Another packer can reuse it as is: build it from a base name (or fill
// `nodes` itself), call readStencilSize(), set each block's x, y and
// onStencil, and write the placement with saveTxt().
class DB {
public:
    // An empty database over blocks the caller sets up.
    DB() = default;
    // Reads base.blocks, base.blanks and the optional base.pl, base.times,
    // base.nets and base.wts, announcing each step on standard output.
    explicit DB(const std::string& base);
    virtual ~DB() = default;

    // Sides above this count as unusable: the skyline keeps one entry per unit column.
    static constexpr int kMaxStencilSide = 1000000;

    // Reads "width height" from the file. A side that is missing, not a
    // number, below 1 or above kMaxStencilSide is reported and becomes 1000;
    // a missing file gives a 1000 by 1000 stencil.
    void readStencilSize(const std::string& fileName = "floorsize.input");
    // Places every block greedily, most profitable first; a block that fits
    // nowhere goes to (stencilWidth, stencilHeight) with onStencil off.
    void packSkyline();
    // The four report lines: blocks, characters on the stencil, shots, profit.
    void printResult() const;
    // Writes the block count and one "name x y" line per block; a file that
    // cannot be written is left alone.
    void saveTxt(const std::string& fileName) const;

    // The block lies completely within the stencil.
    bool isInside(const Node& block) const;

    Nodes nodes;
    Nets nets;
    float stencilWidth = 0;
    float stencilHeight = 0;

private:
    // The shots a block adds to the system's total.
    float shotsOf(const Node& block, bool countPartly) const;
};

}  // namespace tarselfp
