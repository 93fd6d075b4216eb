#pragma once

#include <string>
#include <vector>

// One character line of a plan: "id row x y length width blank1 blank2".
struct PlanEntry {
    int id = 0;
    int row = 0;
    int x = 0;
    int y = 0;
    int length = 0;
    int width = 0;
    int blank1 = 0;
    int blank2 = 0;
};

struct Plan {
    int type = 0;
    int rows = 0;      // type 1
    int capacity = 0;  // type 1
    int side = 0;      // type 2
    int regions = 0;
    std::vector<long long> regionShots;
    long long systemShots = 0;
    std::vector<PlanEntry> entries;  // in file order
};

// Reads a plan file. On a file that cannot be read or does not follow the
// format returns false with a one-line reason in `error`.
bool readPlan(const std::string& file, Plan& plan, std::string& error);
