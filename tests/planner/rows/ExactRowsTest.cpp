// The exact re-choice of a window of rows against every assignment of its
// free pieces: the sets it rules out unsolved must be the ones that do not fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <utility>

#include "bound/RowSequencing.h"
#include "rows/ExactRows.h"

namespace {

// Two or three rows that already hold a few pieces, up to six free pieces
// whose blanks reach half their length (cores down to zero), gains in two
// regions; the room left in the rows takes some of the free pieces only.
RowWindowProblem randomWindow(unsigned seed) {
    std::mt19937 engine(seed);
    auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); };
    auto piece = [&] {
        RowPiece p;
        p.length = draw(2, 30);
        p.lblank = draw(0, p.length / 2);
        p.rblank = draw(0, p.length / 2);
        return p;
    };
    RowWindowProblem p;
    p.capacity = draw(30, 80);
    p.fixed.resize(static_cast<std::size_t>(draw(2, 3)));
    for (std::vector<RowPiece>& row : p.fixed)
        for (int k = draw(0, 3); k > 0; --k) {
            row.push_back(piece());
            if (shortestRowOrder(row).length > p.capacity) row.pop_back();
        }
    p.base = {draw(500, 2000), draw(500, 2000)};
    for (int k = draw(1, 6); k > 0; --k) {
        p.pieces.push_back(piece());
        p.gain.push_back({draw(0, 60), draw(0, 60)});
    }
    return p;
}

std::pair<long long, long long> scoreOf(const std::vector<long long>& shots) {
    return {*std::max_element(shots.begin(), shots.end()), std::accumulate(shots.begin(), shots.end(), 0LL)};
}

// The shots of an assignment (row per free piece, -1 off); false when a row does not fit.
bool shotsOf(const RowWindowProblem& p, const std::vector<int>& rowOf, std::vector<long long>& shots) {
    shots = p.base;
    for (std::size_t row = 0; row < p.fixed.size(); ++row) {
        std::vector<RowPiece> pieces = p.fixed[row];
        for (std::size_t k = 0; k < rowOf.size(); ++k)
            if (rowOf[k] == static_cast<int>(row)) pieces.push_back(p.pieces[k]);
        if (shortestRowOrder(pieces).length > p.capacity) return false;
    }
    for (std::size_t k = 0; k < rowOf.size(); ++k)
        if (rowOf[k] >= 0)
            for (std::size_t r = 0; r < shots.size(); ++r) shots[r] -= p.gain[k][r];
    return true;
}

std::pair<long long, long long> bruteForceBest(const RowWindowProblem& p) {
    const int rows = static_cast<int>(p.fixed.size());
    std::vector<int> rowOf(p.pieces.size(), -1);
    std::pair<long long, long long> best = scoreOf(p.base);
    std::vector<long long> shots;
    for (;;) {
        if (shotsOf(p, rowOf, shots)) best = std::min(best, scoreOf(shots));
        std::size_t k = 0;
        while (k < rowOf.size() && rowOf[k] == rows - 1) rowOf[k++] = -1;
        if (k == rowOf.size()) return best;
        ++rowOf[k];
    }
}

TEST(ExactRows, WindowChoiceIsTheBestOfEveryAssignment) {
    int placedSome = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const RowWindowProblem p = randomWindow(seed);
        const RowChoice choice = bestWindowChoice(p);
        std::vector<long long> shots;
        ASSERT_TRUE(shotsOf(p, choice.rowOf, shots));
        EXPECT_EQ(shots, choice.shots);
        EXPECT_EQ(scoreOf(choice.shots), bruteForceBest(p));
        if (std::any_of(choice.rowOf.begin(), choice.rowOf.end(), [](int row) { return row >= 0; })) ++placedSome;
    }
    EXPECT_GT(placedSome, 200);
}

}  // namespace
