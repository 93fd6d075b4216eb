/*
 * Maps a mt19937 word onto [0, n) by taking the high 32 bits of word times n; uniform shifts [0,
 * hi - lo] up by lo.
 */
#include "common/Draw.h"

namespace common {

int Draw::uniform(int lo, int hi) {
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<std::int64_t>(below(span)));
}

std::size_t Draw::below(std::size_t n) {
    const std::uint64_t word = static_cast<std::uint32_t>(engine_());
    return static_cast<std::size_t>((word * n) >> 32);
}

}  // namespace common
