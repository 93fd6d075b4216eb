#pragma once

#include <istream>
#include <string>
#include <vector>

// FLUTE's lookup tables of potentially optimal wirelength vectors and Steiner
// topologies, for nets of degree 4 to 9. This program only loads them.
struct SteinerSolution {
    std::string wirelengthVector;  // the solution's line of POWV9.dat
    std::string rowColumn;         // d - 2 row/column codes
    std::string neighbours;        // 2 (d - 1) neighbour codes of 4 bits each
};

struct SteinerDegreeTables {
    std::vector<std::vector<SteinerSolution>> tables;
    // For each of the d! groups, the table it uses (groups may share one).
    std::vector<std::size_t> groupTable;
};

struct SteinerTables {
    static constexpr int kMinDegree = 4;
    static constexpr int kMaxDegree = 9;
    std::vector<SteinerDegreeTables> degrees;  // degree kMinDegree first
};

// Reads both table files; on a layout they break, returns false and
// describes the fault in error.
bool readSteinerTables(std::istream& powv, std::istream& port, SteinerTables& tables, std::string& error);

// Loads POWV9.dat and PORT9.dat from the working directory, at most once per
// process. A missing, short or malformed file stops the run with status 1
// (common::Failure).
void loadSteinerTables();
