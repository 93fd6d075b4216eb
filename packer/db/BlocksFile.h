#pragma once

#include "FPcommon.h"

namespace tarselfp {

// The three counts announced at the top of a blocks file.
struct BlocksHeader {
    long long soft = 0;
    long long hard = 0;
    long long terminals = 0;
};

// Finds each key word in turn, skips the word after it (the colon) and reads
// the count; a count that cannot be found or read is 0.
BlocksHeader readBlocksHeader(TextReader& in);

// The rectangle of a hardrectilinear line, spanned by its first and third point.
struct RectilinearShape {
    float width = 0;
    float height = 0;
};

// Reads the point count and the points of a hardrectilinear line. More than
// maxPoints points, a missing bracket or comma, and fewer than three points
// are reported; reading goes on, and a shape without a third point has zero size.
RectilinearShape readRectilinear(TextReader& in, long long maxPoints);

// The three numbers of a softrectangular line.
struct SoftShape {
    float area = 0;
    float minAspect = 0;
    float maxAspect = 0;
};

SoftShape readSoftRectangular(TextReader& in);

}  // namespace tarselfp
