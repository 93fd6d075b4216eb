/*
 * Takes a wall reading from time() and the process's user and system CPU seconds from getrusage at
 * each start and stop. The getters subtract the two readings after checking that the timer is
 * stopped. A failing clock call, or a start or stop out of turn, ends the run through reportFatal.
 */
#include "ovktimer.h"

#include <sys/resource.h>

#include "db/Fatal.h"

using tarselfp::reportFatal;

namespace {
// A value of {2 s, 500000 us} reads as 2.5 seconds.
double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-06; }
}  // namespace

// state_ starts out Stopped, so this first start passes the check.
Timer::Timer(double limit) { start(limit); }

Timer::Reading Timer::now() {
    Reading reading;
    reading.wall = std::time(nullptr);
    if (reading.wall == static_cast<std::time_t>(-1)) reportFatal("Can't get time\n", "ovktimer", __LINE__);
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) reportFatal(" Can't get time", "ovktimer", __LINE__);
    reading.user = seconds(usage.ru_utime);
    reading.system = seconds(usage.ru_stime);
    return reading;
}

void Timer::start(double limit) {
    if (state_ != State::Stopped) reportFatal("Can't start timer twice", "ovktimer", __LINE__);
    limit_ = limit;
    state_ = State::Running;
    start_ = now();
}

void Timer::stop() {
    if (state_ != State::Running) reportFatal("Can't stop timer twice!\n", "ovktimer", __LINE__);
    state_ = State::Stopped;
    stop_ = now();
}

void Timer::requireStopped() const {
    if (state_ != State::Stopped) reportFatal("Have to stop timer to get a reading\n", "ovktimer", __LINE__);
}

double Timer::realTime() const {
    requireStopped();
    // Wall readings come from time(), so realTime counts whole seconds only.
    return static_cast<double>(stop_.wall - start_.wall);
}

double Timer::userTime() const {
    requireStopped();
    return stop_.user - start_.user;
}

double Timer::systemTime() const {
    requireStopped();
    return stop_.system - start_.system;
}
