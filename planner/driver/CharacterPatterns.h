#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The real patterns of a benchmark's characters, from the `<bench>.chars`
// file that bin/charextract writes beside the benchmark: per character its
// source cell and merged pattern polygons, in the source layout's database
// units, from the lower-left corner of the character's extent.
using PatternPolygon = std::vector<std::pair<long long, long long>>;

struct CharacterPattern {
    std::string cell;
    std::vector<PatternPolygon> polygons;
};

struct PatternLibrary {
    double dbuMicrons = 0.001;                 // micrometres per database unit
    long long unit = 1;                        // database units per benchmark unit
    std::vector<CharacterPattern> characters;  // by id
};

// The patterns of benchmark `bench` when "<bench>.chars" exists, nothing when
// it does not. A file that cannot be read, or that describes another number
// of characters than `candidates`, throws common::Failure (255).
std::optional<PatternLibrary> readPatternLibrary(const std::string& bench, int candidates);
