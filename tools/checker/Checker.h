#pragma once

#include <string>
#include <vector>

#include "Benchmark.h"
#include "Plan.h"

// Every way in which the plan is not a legal stencil for the benchmark, one
// message per violation; empty for a legal plan.
std::vector<std::string> checkPlan(const Benchmark& bench, const Plan& plan);

// The system shot count of the plan recomputed from the benchmark.
long long systemShots(const Benchmark& bench, const Plan& plan);
