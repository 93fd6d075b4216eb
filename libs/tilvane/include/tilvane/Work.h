#pragma once

#include <cstdint>

namespace tilvane {

// Counts the elementary steps of the search (segments and neighbours looked
// at). The search stops on this count instead of the clock, so the same
// input always gets the same result whatever the machine's speed.
class Work {
public:
    explicit Work(std::int64_t limit) : limit_(limit) {}

    void add(std::int64_t steps) { used_ += steps; }
    bool exhausted() const { return used_ >= limit_; }

private:
    std::int64_t used_ = 0;
    std::int64_t limit_;
};

}  // namespace tilvane
