#pragma once

#include <vector>

#include "model/OverlapTable.h"

// Every entry of an overlap table, row by row, for comparing whole tables.
inline std::vector<std::vector<int>> matrixOf(const OverlapTable& table) {
    std::vector<std::vector<int>> matrix(table.size(), std::vector<int>(table.size()));
    for (size_t i = 0; i < table.size(); ++i)
        for (size_t j = 0; j < table.size(); ++j) matrix[i][j] = table[i][j];
    return matrix;
}
