// lpbound: a lower bound on the system shot count of a row (1D) benchmark
// under the symmetric-blank row model (each character's blanks equal to its
// left blank): the optimum of the relaxed row program with nothing fixed.
// It bounds that model, not rows built with the real left and right blanks.
#include <cstdio>

#include "RowBound.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lpbound <benchmark prefix>   (row benchmark; run in the working directory)\n");
        return 2;
    }
    double t = 0.0;
    if (!relaxedRowBound(argv[1], t)) {
        std::printf("error: the solver gave no value of T\n");
        return 1;
    }
    std::printf("LP relaxation T (symmetric-blank row model) : %.6f\n", t);
    std::printf("lower bound on system shots (row model) : %lld\n", integralBound(t));
    return 0;
}
