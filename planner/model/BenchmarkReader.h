#pragma once

#include <array>
#include <fstream>
#include <string>

class Cell;

// Shared pieces of the benchmark readers: every failure prints one line on
// standard output and ends the process, as the planner's readers do.

// The labelled number, or exits with "ERROR| can NOT read <label>" (255)
// when the label is missing or negative.
int readRequiredLabel(std::istream& in, const std::string& label);

// Refuses a count that the file cannot back, before anything is sized by it:
// "ERROR| <label> (<count>) is more than file <name> can hold" (255) when the
// rest of the file has fewer characters than the `values` numbers it
// announces, or when the count exceeds the file's length (for counts that no
// record backs, such as rows). Shorter shortfalls are left to the record error.
void requireBackedCount(std::istream& in, const std::string& fileName, const std::string& label, long long count,
                        long long values);

// Refuses, as above, a "NUM_CELLS" of more records of six numbers than the
// rest of a blocks file can hold.
void requireBackedRecords(std::istream& in, const std::string& fileName, int count);

// Reads `count` whitespace-separated integers into `values`; a short or
// non-numeric record ends the process with a message naming the file (255).
void readIntegers(std::istream& in, const std::string& fileName, int* values, int count, int record);

// Reads one record of six integers (record number for the message).
std::array<int, 6> readBlockRecord(std::istream& in, const std::string& fileName, int record);

// Smallest size a record may give: a row takes characters of no length, a 2D
// character must cover some area.
constexpr int kSmallestRowSize = 0;
constexpr int kSmallest2DSize = 1;

// A character read from record `record` must have sizes of at least
// `smallestSize` and no blank larger than the side it lies on; otherwise the
// record error as for a short record (255).
void requireSoundCell(const Cell& c, int smallestSize, const std::string& fileName, int record);
