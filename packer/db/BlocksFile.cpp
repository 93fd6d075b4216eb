#include "BlocksFile.h"

#include <iostream>

namespace tarselfp {

BlocksHeader readBlocksHeader(TextReader& in) {
    BlocksHeader header;
    header.soft = in.readKeyedCount("NumSoftRectangularBlocks");
    header.hard = in.readKeyedCount("NumHardRectilinearBlocks");
    header.terminals = in.readKeyedCount("NumTerminals");
    return header;
}

RectilinearShape readRectilinear(TextReader& in, long long maxPoints) {
    long long count = 0;
    in.readNumber(count);
    if (count > maxPoints)
        std::cout << "ERROR in parsing .blocks file. rectilinear blocks can be only rectangles for now\n";

    // Only the first and the third point matter; the others are read and dropped.
    float xs[3] = {0, 0, 0};
    float ys[3] = {0, 0, 0};
    float scratchX = 0;
    float scratchY = 0;
    bool complete = count >= 3;
    for (long long k = 0; k < count; ++k) {
        float& x = k < 3 ? xs[k] : scratchX;
        float& y = k < 3 ? ys[k] : scratchY;
        if (!in.readPoint(x, y)) {
            // The input has ended: no later point can be found either.
            complete = false;
            break;
        }
    }
    if (!complete) std::cout << "ERROR in parsing .blocks file while processing hardrectilinear blocks\n";
    if (count < 3) return {};
    return {xs[2] - xs[0], ys[2] - ys[0]};
}

SoftShape readSoftRectangular(TextReader& in) {
    SoftShape shape;
    in.readNumber(shape.area);
    in.readNumber(shape.minAspect);
    in.readNumber(shape.maxAspect);
    return shape;
}

}  // namespace tarselfp
