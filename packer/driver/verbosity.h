#pragma once

#include <string>
#include <vector>

// The verbosity levels of a run, from the option -verb: a text such as
// "1_1_1" (underscores or spaces between levels), "0" or "silent". The run
// itself never consults them.
class Verbosity {
public:
    Verbosity(int argc, const char* const argv[]);

    std::vector<unsigned> levels;

private:
    void parse(const std::string& text);
};
