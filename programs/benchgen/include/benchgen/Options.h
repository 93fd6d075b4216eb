#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace benchgen {

// Row model (characters of one height in rows) or 2D model (square stencil).
enum class Model { Rows, Plane };

// Closed integer interval; a single number on the command line gives min == max.
struct Range {
    int min = 0;
    int max = 0;
};

struct Options {
    Model model = Model::Rows;
    int cells = 0;
    int regions = 1;
    int rows = 0;      // row model only
    int capacity = 0;  // row capacity (row model) or stencil side (2D model)
    std::uint32_t seed = 1;
    std::string out;       // path prefix of <out>.blocks and <out>.times
    int width = 40;        // row model: every character's width, the row height
    Range length{30, 50};  // row model: character lengths
    Range size{20, 60};    // 2D model: widths and lengths
    Range blank{1, 8};
    Range vsb{5, 60};
    Range cp{1, 1};
    int maxTimes = 1000;
    int absentPercent = 20;
    // Skew: hot candidates occur hotFactor times more often than the most
    // frequent usual one, in region hotRegion (1-based); region totals fall
    // from regionSkew times (first region) to once (last region).
    int hot = 0;
    int hotFactor = 10;
    int hotRegion = 1;
    int regionSkew = 1;
};

struct ParsedCommand {
    Options options;
    std::string help;   // what --help or --version print; empty for a run
    std::string error;  // empty when the command line is sound
};

// Parses the command line (CLI11); never exits.
ParsedCommand parseCommand(int argc, char** argv);

}  // namespace benchgen
