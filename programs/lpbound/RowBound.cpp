#include "lpbound/RowBound.h"

#include "bound/RowPatternBound.h"
#include "bound/RowRelaxation.h"
#include "bound/WholeCharacterBound.h"
#include "rows/Design1D.h"
#include "rows/ExactRowMoves.h"

namespace {

// Beyond these many characters the bounds with whole characters (Cbc's
// search) and with whole rows cost seconds and gained nothing: rows hold
// many characters each, and the merged relaxation leaves few of them in
// part. The bound with whole rows also keeps tables of characters by twice
// the room, of at most this many entries (24 MB each).
constexpr std::size_t kWholeCharacterCharacters = 1000;
constexpr std::size_t kPatternCharacters = 300;
constexpr double kPatternTable = 3e6;

bool patternsAreCheap(const RowSelectionProblem& problem) {
    const double table = static_cast<double>(problem.pieces.size()) * 2.0 * problem.capacity;
    return problem.pieces.size() <= kPatternCharacters && table <= kPatternTable;
}

}  // namespace

bool rowLowerBound(const Design1D& design, ShotBound& bound) {
    const RowSelectionProblem problem =
        selectionProblemOf(design.cells(), design.regionCount(), design.rowCount(), design.capacity());
    RowRelaxation relaxation(problem);
    if (!relaxation.solve()) return false;
    bound.relaxation = relaxation.lowerBound();
    if (problem.pieces.size() <= kWholeCharacterCharacters)
        bound.wholeCharacters = wholeCharacterBound(problem, WholeCharacterLimits{});
    if (patternsAreCheap(problem)) bound.wholeRows = rowPatternBound(problem, RowPatternLimits{}).bound;
    bound.optimum = exactRowOptimum(design.cells(), design.regionCount(), design.rowCount(), design.capacity());
    return true;
}

bool rowLowerBound(const std::string& bench, ShotBound& bound) { return rowLowerBound(Design1D(bench), bound); }
