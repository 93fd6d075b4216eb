#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

namespace common {

// Integers that depend only on the seed: std::mt19937's words, which the
// standard fixes, mapped onto a range by multiply-and-shift. Unlike the
// standard distributions this gives the same numbers with every library.
class Draw {
public:
    explicit Draw(std::uint32_t seed) : engine_(seed) {}
    // Uniform in [lo, hi], lo <= hi.
    int uniform(int lo, int hi);
    // Uniform in [0, n), n from 1 to 2^32.
    std::size_t below(std::size_t n);

private:
    std::mt19937 engine_;
};

}  // namespace common
