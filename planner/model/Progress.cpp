/*
 * Draws a one-line progress display on a stream and redraws it in place, only when it is enabled.
 * The one-argument constructor enables it only when standard error is a terminal. update limits
 * redraws to one every 100 ms, and the destructor ends the line only if something was drawn.
 */
#include "model/Progress.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace {
constexpr std::chrono::milliseconds kMinInterval(100);
}

Progress::Progress(std::string what) : Progress(std::move(what), std::cerr, isatty(STDERR_FILENO) != 0) {}

Progress::Progress(std::string what, std::ostream& out, bool enabled)
    : what_(std::move(what)), out_(out), enabled_(enabled) {}

Progress::~Progress() {
    if (shown_) out_ << "\n" << std::flush;
}

void Progress::update(const std::string& status) {
    if (!enabled_) return;
    const Clock::time_point now = Clock::now();
    // The first update is always drawn, because shown_ starts false.
    if (shown_ && now - lastShown_ < kMinInterval) return;
    lastShown_ = now;
    shown_ = true;
    // Elapsed time is counted from construction, when start_ is set.
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f s", elapsed);
    // Carriage return and erase-to-end-of-line keep it on one terminal line.
    out_ << "\r" << what_ << ": " << status << ", " << seconds << "\033[K" << std::flush;
}
