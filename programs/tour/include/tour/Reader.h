#pragma once

#include <istream>
#include <string>

#include "tour/Matrix.h"

namespace tour {

// Largest problem accepted, and largest weight magnitude: keeps the matrix in
// memory and every sum of tour arcs far inside 64 bits.
constexpr int kMaxDimension = 3000;
constexpr Weight kMaxWeight = 1'000'000'000'000;

// The parameter file: "KEY = value" lines, spaces around '=' optional.
struct Parameters {
    std::string problemFile;  // PROBLEM_FILE
    std::string tourFile;     // TOUR_FILE
};

// A TSPLIB problem of TYPE TSP or ATSP with an explicit full weight matrix.
struct Problem {
    std::string name;
    Matrix weights;
};

// Each reader returns false on malformed input and then sets `error` to a
// one-line reason (with the line number where there is one).
bool readParameters(std::istream& in, Parameters& parameters, std::string& error);
bool readProblem(std::istream& in, Problem& problem, std::string& error);

// The same for a named file; a file that cannot be opened is an error too.
bool loadParameters(const std::string& path, Parameters& parameters, std::string& error);
bool loadProblem(const std::string& path, Problem& problem, std::string& error);

}  // namespace tour
