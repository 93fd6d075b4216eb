// The row design's entry: the choice of strategy and the working files of
// the outside programs around it.
#include <fstream>
#include <string>

#include "common/Failure.h"
#include "rows/RowSteps.h"
#include "rows/TourFile.h"
#include "solver/Shell.h"
#include "solver/WorkingFiles.h"

namespace {
// An existing filter is used as it is.
void writeTourFilter() {
    if (std::ifstream(files::kTourFilter)) return;
    std::ofstream(files::kTourFilter) << tourFilterScript();
}
}  // namespace

void Design1D::solve() {
    if (settings().algo == 5) {  // in-process only: no working files, no outside program
        planByRegionWeights(*this);
        return;
    }
    writeTourFilter();
    try {
        switch (settings().algo) {
            case 1: planBySuccessiveRounding(*this); break;
            case 2: planByExactProgram(*this); break;
            case 3:
            case 4: planByBestFit(*this); break;
            default:
                throw common::Failure("WORNING| wrong algo_ = " + std::to_string(settings().algo) +
                                          "\nERROR| no row strategy " + std::to_string(settings().algo) +
                                          ": choose 1 to 5",
                                      255);
        }
    } catch (const common::Failure&) {
        // A run that ends early leaves no exchange file behind either.
        removeWorkingFiles();
        throw;
    }
    removeWorkingFiles();
}

void removeWorkingFiles() {
    removeFiles({files::kSolverProgram, files::kSolution, files::kSolverLog, files::kRelaxedProgram});
    removeFiles({files::kTourParameters, files::kTourProblem, files::kTour, files::kTourNodes, files::kTourFilter});
}
