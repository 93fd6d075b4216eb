#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

// Progress of a long loop, shown on standard error and updated in place,
// only when standard error is a terminal: standard output and redirected
// runs are never touched.
class Progress {
public:
    explicit Progress(std::string what);
    Progress(std::string what, std::ostream& out, bool enabled);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Shows "<what>: <status>, <elapsed> s"; frequent updates are thinned out.
    void update(const std::string& status);

private:
    using Clock = std::chrono::steady_clock;

    std::string what_;
    std::ostream& out_;
    bool enabled_;
    bool shown_ = false;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastShown_;
};
