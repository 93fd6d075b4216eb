#pragma once

#include <string>
#include <utility>
#include <vector>

#include "checker/Benchmark.h"
#include "checker/Plan.h"

// The violations of one plan. Each is counted under its kind (the word that
// starts its message); only the first kShownPerKind of a kind keep their
// message, so a plan with millions of faults stays cheap to report.
class Violations {
public:
    static constexpr long long kShownPerKind = 20;

    // Counts one violation; `message` builds its text and runs only when it is shown.
    template <typename Message>
    void add(const std::string& kind, Message message) {
        if (++count(kind) <= kShownPerKind) shown_.push_back(message());
    }

    bool empty() const { return kinds_.empty(); }
    long long total() const;
    // The kept messages, in the order found.
    const std::vector<std::string>& shown() const { return shown_; }
    // One line per kind with more violations than were shown, with its total.
    std::vector<std::string> summary() const;

private:
    long long& count(const std::string& kind);

    std::vector<std::pair<std::string, long long>> kinds_;  // in the order first found
    std::vector<std::string> shown_;
};

// Every way in which the plan is not a legal stencil for the benchmark.
Violations checkPlan(const Benchmark& bench, const Plan& plan);

// The system shot count of the plan recomputed from the benchmark; sums are
// held at the limits of 64 bits.
long long systemShots(const Benchmark& bench, const Plan& plan);
