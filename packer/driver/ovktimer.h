#pragma once

#include <ctime>

// CPU and wall-clock stopwatch. It alternates strictly between running and
// stopped, and is read only while stopped; the limit is recorded, not enforced.
class Timer {
public:
    // Records the limit and starts the timer.
    explicit Timer(double limit);

    void start(double limit);
    void stop();

    double realTime() const;
    double userTime() const;
    double systemTime() const;
    double cpuTime() const { return userTime() + systemTime(); }
    double limit() const { return limit_; }

private:
    enum class State { Running, Stopped };
    struct Reading {
        std::time_t wall = 0;
        double user = 0;
        double system = 0;
    };

    static Reading now();
    void requireStopped() const;

    State state_ = State::Stopped;
    double limit_ = 0;
    Reading start_;
    Reading stop_;
};
