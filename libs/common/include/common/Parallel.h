#pragma once

#include <cstddef>
#include <functional>

namespace common {

// The number of threads to use by default: the machine's cores (at least 1).
int coreCount();

// Runs job(0) .. job(count - 1), each once, on up to `threads` threads (the
// calling one among them). The jobs must be independent of one another, so
// that their results do not depend on the order they run in. When jobs throw,
// all jobs still end and the exception of the smallest index is rethrown.
void parallelFor(std::size_t count, int threads, const std::function<void(std::size_t)>& job);

}  // namespace common
