#pragma once

#include <array>
#include <fstream>
#include <string>

// Shared pieces of the benchmark readers: every failure prints one line on
// standard output and ends the process, as the planner's readers do.

// The labelled number, or exits with "ERROR| can NOT read <label>" (255)
// when the label is missing or negative.
int readRequiredLabel(std::istream& in, const std::string& label);

// Reads `count` whitespace-separated integers into `values`; a short or
// non-numeric record ends the process with a message naming the file (255).
void readIntegers(std::istream& in, const std::string& fileName, int* values, int count, int record);

// Reads one record of six integers (record number for the message).
std::array<int, 6> readBlockRecord(std::istream& in, const std::string& fileName, int record);
