// lpbound: a lower bound on the system shots of a benchmark that holds for
// every legal stencil, computed in-process: the selection relaxation for a
// row benchmark, the area relaxation for a 2D one.
#include <cstdio>
#include <fstream>
#include <string>

#include "AreaBound.h"
#include "RowBound.h"

namespace {

// A row benchmark's blocks file names NUM_ROW on its second line.
bool isRowBenchmark(const std::string& bench) {
    std::ifstream in(bench + ".blocks");
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    return line.find("NUM_ROW") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lpbound <benchmark prefix>   (row or 2D benchmark)\n");
        return 2;
    }
    const std::string bench = argv[1];
    double bound = 0.0;
    if (!std::ifstream(bench + ".blocks") || isRowBenchmark(bench)) {
        if (!rowLowerBound(bench, bound)) {
            std::printf("ERROR| the row relaxation has no optimum\n");
            return 1;
        }
        std::printf("relaxation optimum (rows, real blanks) : %.6f\n", bound);
    } else {
        std::string error;
        if (!areaLowerBound(bench, bound, error)) {
            std::printf("ERROR| %s\n", error.c_str());
            return 1;
        }
        std::printf("relaxation optimum (2D area) : %.6f\n", bound);
    }
    std::printf("lower bound on system shots : %lld\n", integralBound(bound));
    return 0;
}
