#include "rows/ExactRows.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace {

using Mask = std::uint32_t;

// Pieces that fit a row on their own and save shots somewhere (a piece's
// gains share the sign of its profit, so one that saves nowhere never helps).
std::vector<int> helpfulPieces(const RowChoiceProblem& p) {
    std::vector<int> helpful;
    for (std::size_t i = 0; i < p.pieces.size(); ++i) {
        const bool saves = std::any_of(p.gain[i].begin(), p.gain[i].end(), [](long long g) { return g > 0; });
        if (saves && p.pieces[i].length <= p.capacity) helpful.push_back(static_cast<int>(i));
    }
    return helpful;
}

// fits[m]: a row with the pieces `fixed` and those of m fits. Taking a
// piece out of a row's shortest order leaves an order of the rest that is
// shorter by at least the piece's core, so a set fits only if every set one
// piece smaller fits, and is at least as long as any of them plus the
// missing piece's core: sets failing either test are not solved.
std::vector<bool> fittingSets(const std::vector<RowPiece>& fixed, const std::vector<RowPiece>& pieces,
                              long long capacity) {
    const Mask all = Mask{1} << pieces.size();
    std::vector<bool> fits(all, false);
    std::vector<long long> length(all, 0);
    RowSequencer sequencer;
    std::vector<RowPiece> row;
    for (Mask m = 0; m < all; ++m) {
        bool possible = true;
        for (std::size_t b = 0; b < pieces.size() && possible; ++b) {
            const Mask less = m ^ (Mask{1} << b);
            if (m >> b & 1u) possible = fits[less] && length[less] + core(pieces[b]) <= capacity;
        }
        if (!possible) continue;
        row = fixed;
        for (std::size_t b = 0; b < pieces.size(); ++b)
            if (m >> b & 1u) row.push_back(pieces[b]);
        length[m] = sequencer.shortestLength(row);
        fits[m] = length[m] <= capacity;
    }
    return fits;
}

// reach[r][m]: r rows can take exactly the pieces of m. Some row holds the
// lowest piece of m, so it is enough to split off sets that contain it.
std::vector<std::vector<bool>> reachable(const std::vector<bool>& fits, int rows) {
    std::vector<std::vector<bool>> reach{fits};
    const Mask all = static_cast<Mask>(fits.size());
    for (int r = 1; r < rows; ++r) {
        const std::vector<bool>& last = reach.back();
        std::vector<bool> next(last);
        for (Mask m = 1; m < all; ++m) {
            if (next[m]) continue;
            const Mask low = m & (~m + 1);
            for (Mask s = m; s != 0 && !next[m]; s = (s - 1) & m)
                if ((s & low) != 0 && fits[s] && last[m ^ s]) next[m] = true;
        }
        const bool same = next == last;
        reach.push_back(std::move(next));
        if (same) break;
    }
    return reach;
}

std::vector<long long> shotsOf(const std::vector<std::vector<long long>>& gain, const std::vector<long long>& base,
                               const std::vector<int>& index, Mask m) {
    std::vector<long long> shots = base;
    for (std::size_t k = 0; k < index.size(); ++k)
        if (m >> k & 1u)
            for (std::size_t r = 0; r < shots.size(); ++r) shots[r] -= gain[static_cast<std::size_t>(index[k])][r];
    return shots;
}

// Busiest region first, then the total.
std::pair<long long, long long> score(const std::vector<long long>& shots) {
    const long long busiest = shots.empty() ? 0 : *std::max_element(shots.begin(), shots.end());
    return {busiest, std::accumulate(shots.begin(), shots.end(), 0LL)};
}

// The set of fewest shots among those the rows can take (`reach`): gains
// of the pieces `index` names, bit k standing for index[k].
Mask bestSet(const std::vector<std::vector<long long>>& gain, const std::vector<long long>& base,
             const std::vector<int>& index, const std::vector<bool>& reach) {
    Mask best = 0;
    auto bestScore = score(base);
    for (Mask m = 1; m < reach.size(); ++m) {
        if (!reach[m]) continue;
        const auto s = score(shotsOf(gain, base, index, m));
        if (s < bestScore) {
            bestScore = s;
            best = m;
        }
    }
    return best;
}

}  // namespace

std::optional<RowChoice> bestRowChoice(const RowChoiceProblem& p, int maxPieces) {
    const std::vector<int> helpful = helpfulPieces(p);
    if (static_cast<int>(helpful.size()) > maxPieces) return std::nullopt;
    RowChoice choice;
    choice.rowOf.assign(p.pieces.size(), -1);
    choice.shots = p.base;
    if (p.rows <= 0 || helpful.empty()) return choice;

    std::vector<RowPiece> pieces;
    pieces.reserve(helpful.size());
    for (int i : helpful) pieces.push_back(p.pieces[static_cast<std::size_t>(i)]);
    const std::vector<bool> fits = fittingSets({}, pieces, p.capacity);
    const std::vector<std::vector<bool>> reach = reachable(fits, p.rows);
    const Mask best = bestSet(p.gain, p.base, helpful, reach.back());
    choice.shots = shotsOf(p.gain, p.base, helpful, best);
    // Split the chosen set into rows again, one row at a time.
    Mask rest = best;
    for (int level = static_cast<int>(reach.size()) - 1, row = 0; rest != 0; --level, ++row) {
        const Mask low = rest & (~rest + 1);
        Mask taken = rest;
        if (level > 0)
            for (Mask s = rest; s != 0; s = (s - 1) & rest)
                if ((s & low) != 0 && fits[s] && reach[static_cast<std::size_t>(level - 1)][rest ^ s]) {
                    taken = s;
                    break;
                }
        for (std::size_t k = 0; k < helpful.size(); ++k)
            if (taken >> k & 1u) choice.rowOf[static_cast<std::size_t>(helpful[k])] = row;
        rest ^= taken;
    }
    return choice;
}

RowChoice bestWindowChoice(const RowWindowProblem& p) {
    const int k = static_cast<int>(p.pieces.size());
    const Mask all = Mask{1} << k;
    const std::size_t rows = p.fixed.size();
    std::vector<int> every(static_cast<std::size_t>(k));
    std::iota(every.begin(), every.end(), 0);
    // fits[r][m]: row r with its fixed pieces and those of m fits.
    std::vector<std::vector<bool>> fits;
    for (const std::vector<RowPiece>& fixed : p.fixed) fits.push_back(fittingSets(fixed, p.pieces, p.capacity));
    // reach[r][m]: rows 0..r can take exactly the pieces of m.
    std::vector<std::vector<bool>> reach{fits.front()};
    for (std::size_t r = 1; r < rows; ++r) {
        std::vector<bool> next(all, false);
        for (Mask m = 0; m < all; ++m)
            for (Mask s = m;; s = (s - 1) & m) {
                if (fits[r][s] && reach.back()[m ^ s]) {
                    next[m] = true;
                    break;
                }
                if (s == 0) break;
            }
        reach.push_back(std::move(next));
    }
    RowChoice choice;
    choice.rowOf.assign(static_cast<std::size_t>(k), -1);
    const Mask best = bestSet(p.gain, p.base, every, reach.back());
    choice.shots = shotsOf(p.gain, p.base, every, best);
    Mask rest = best;
    for (std::size_t r = rows; r-- > 0;) {
        Mask taken = rest;
        if (r > 0)
            for (Mask s = rest;; s = (s - 1) & rest) {
                if (fits[r][s] && reach[r - 1][rest ^ s]) {
                    taken = s;
                    break;
                }
                if (s == 0) break;
            }
        for (int b = 0; b < k; ++b)
            if (taken >> b & 1u) choice.rowOf[static_cast<std::size_t>(b)] = static_cast<int>(r);
        rest ^= taken;
    }
    return choice;
}
