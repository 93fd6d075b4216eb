/*
 * Spreads indices over threads that each claim the next one from a shared atomic counter, so no
 * index runs twice and faster threads take more. The calling thread works too. Exceptions are
 * stored by index, and after all threads join the one with the lowest index is rethrown.
 */
#include "common/Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace common {

int coreCount() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

void parallelFor(std::size_t count, int threads, const std::function<void(std::size_t)>& job) {
    if (count == 0) return;
    std::vector<std::exception_ptr> failures(count);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t k = next++; k < count; k = next++) {
            try {
                job(k);
            } catch (...) {
                failures[k] = std::current_exception();
            }
        }
    };
    // With count 2 and threads 4, one helper starts beside the caller; threads below 1 count as 1.
    const std::size_t helpers = std::min<std::size_t>(count, static_cast<std::size_t>(std::max(threads, 1))) - 1;
    std::vector<std::thread> pool;
    for (std::size_t t = 0; t < helpers; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

}  // namespace common
