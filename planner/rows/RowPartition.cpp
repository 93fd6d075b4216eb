#include "rows/RowPartition.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <utility>

namespace {

// The rows merged into one, filled character by character: the sum of the
// lengths less, at every blank level t, the smaller of the numbers of right
// and of left blanks that reach t (the relaxation's measure of the rows).
class MergedRow {
public:
    explicit MergedRow(int largestBlank)
        : right_(static_cast<size_t>(largestBlank) + 1, 0), left_(static_cast<size_t>(largestBlank) + 1, 0) {}

    long long lengthWith(const RowPiece& p) const { return length_ + p.length - shared_ - sharedGain(p); }

    void add(const RowPiece& p) {
        shared_ += sharedGain(p);
        length_ += p.length;
        for (int t = 1; t <= p.rblank; ++t) ++right_[t];
        for (int t = 1; t <= p.lblank; ++t) ++left_[t];
    }

private:
    long long sharedGain(const RowPiece& p) const {
        long long gain = 0;
        for (int t = 1; t <= std::max(p.lblank, p.rblank); ++t) {
            const int right = right_[t] + (p.rblank >= t ? 1 : 0);
            const int left = left_[t] + (p.lblank >= t ? 1 : 0);
            gain += std::min(right, left) - std::min(right_[t], left_[t]);
        }
        return gain;
    }

    std::vector<int> right_, left_;
    long long length_ = 0;
    long long shared_ = 0;
};

bool fits(const RowPlan& plan, int i) { return plan.rowOf(i) < 0 && plan.piece(i).length <= plan.capacity(); }

// The characters of `order` that the merged rows hold, taken in turn as long
// as they fit. Every non-empty row costs its smallest blank once more than
// the merged measure counts (the step into and out of the row's ends), so
// each row offers its capacity less that blank and the reserve.
std::vector<int> mergedChoice(const RowPlan& plan, const std::vector<int>& order, int reserve) {
    int largestBlank = 0, smallestBlank = -1;
    for (int i : order) {
        if (!fits(plan, i)) continue;
        const RowPiece& p = plan.piece(i);
        largestBlank = std::max({largestBlank, p.lblank, p.rblank});
        const int least = std::min(p.lblank, p.rblank);
        smallestBlank = smallestBlank < 0 ? least : std::min(smallestBlank, least);
    }
    const long long room = plan.rows() * (plan.capacity() - std::max(0, smallestBlank) - reserve);
    MergedRow merged(largestBlank);
    std::vector<int> chosen;
    for (int i : order) {
        if (!fits(plan, i) || merged.lengthWith(plan.piece(i)) > room) continue;
        merged.add(plan.piece(i));
        chosen.push_back(i);
    }
    return chosen;
}

using Blanks = std::pair<int, int>;

Blanks blanksOf(const RowPlan& plan, int i) { return {plan.piece(i).lblank, plan.piece(i).rblank}; }

// How far a cut may move from the even share of the merged length to fall
// between neighbours that share less.
constexpr size_t kCutWindow = 2;

// The shortest order of the chosen characters in one row, cut into one run
// per row of about equal length. A cut between neighbours a and b costs the
// blank they shared, min(a's right blank, b's left blank): the rows then end
// in a and start with b.
std::vector<std::vector<int>> cutMergedOrder(const RowPlan& plan, const std::vector<int>& chosen) {
    std::vector<RowPiece> pieces;
    pieces.reserve(chosen.size());
    for (int i : chosen) pieces.push_back(plan.piece(i));
    const std::vector<int> order = shortestRowOrder(pieces).order;
    const size_t n = order.size();
    // reach[p]: the merged row's length before its p-th character.
    std::vector<long long> reach(n + 1, 0);
    for (size_t p = 0; p < n; ++p) {
        const RowPiece& q = pieces[order[p]];
        const int before = p == 0 ? 0 : pieces[order[p - 1]].rblank;
        reach[p + 1] = reach[p] + q.length - q.lblank - q.rblank + std::max(before, q.lblank);
    }
    auto shared = [&](size_t p) { return std::min(pieces[order[p - 1]].rblank, pieces[order[p]].lblank); };
    const size_t rows = static_cast<size_t>(plan.rows());
    std::vector<std::vector<int>> runs(rows);
    size_t start = 0;
    for (size_t row = 0; row < rows; ++row) {
        size_t end = n;
        if (row + 1 < rows && start + 1 < n) {
            const long long target = reach[n] * static_cast<long long>(row + 1) / static_cast<long long>(rows);
            const size_t even =
                static_cast<size_t>(std::lower_bound(reach.begin(), reach.end(), target) - reach.begin());
            end = std::min(std::max(even, start + 1), n - 1);
            const size_t last = std::min(n - 1, end + kCutWindow);
            for (size_t p = std::max(start + 1, end - std::min(end, kCutWindow)); p <= last; ++p)
                if (shared(p) < shared(end)) end = p;
        }
        for (size_t p = start; p < end; ++p) runs[row].push_back(chosen[order[p]]);
        start = end;
    }
    return runs;
}

// The rows cut with their exact lengths, evened out by exchanges of
// characters of equal blanks: such an exchange keeps both rows' blank mixes,
// so it changes their shortest lengths by exactly the difference of the
// two lengths.
class CutRows {
public:
    CutRows(const RowPlan& plan, std::vector<std::vector<int>> members)
        : plan_(plan), members_(std::move(members)), lengths_(members_.size()), rowOf_(plan.characters(), -1) {
        for (size_t row = 0; row < members_.size(); ++row) {
            for (int i : members_[row]) {
                rowOf_[i] = static_cast<int>(row);
                alike_[blanksOf(plan, i)].push_back(i);
            }
            lengths_[row] = lengthOf(members_[row]);
        }
        for (auto& entry : alike_)
            std::stable_sort(entry.second.begin(), entry.second.end(),
                             [&](int a, int b) { return plan.piece(a).length < plan.piece(b).length; });
    }

    // Shortens every row over the capacity by exchanges with rows that keep
    // within it, each time the one that brings it nearest under; when no
    // exchange helps, by moving a character to a row with room for it.
    void balance() {
        for (size_t row = 0; row < members_.size(); ++row)
            while (lengths_[row] > plan_.capacity() &&
                   (exchangeFrom(static_cast<int>(row)) || moveFrom(static_cast<int>(row)))) {
            }
    }

    const std::vector<int>& members(int row) const { return members_[row]; }
    long long length(int row) const { return lengths_[row]; }

private:
    bool exchangeFrom(int row) {
        const long long excess = lengths_[row] - plan_.capacity();
        int out = -1, in = -1;
        long long best = 0;
        for (int a : members_[row])
            for (int b : alike_.at(blanksOf(plan_, a))) {  // shortest first
                const int other = rowOf_[b];
                const long long d = plan_.piece(a).length - plan_.piece(b).length;
                if (d <= 0) break;
                if (other == row || lengths_[other] + d > plan_.capacity()) continue;
                // Enough and least beats enough; otherwise the most.
                const bool better = best < excess ? d > best : d >= excess && d < best;
                if (out < 0 || better) {
                    out = a;
                    in = b;
                    best = d;
                }
            }
        if (out < 0) return false;
        const int other = rowOf_[in];
        *std::find(members_[row].begin(), members_[row].end(), out) = in;
        *std::find(members_[other].begin(), members_[other].end(), in) = out;
        std::swap(rowOf_[out], rowOf_[in]);
        lengths_[row] -= best;
        lengths_[other] += best;
        return true;
    }

    // Adding a character lengthens a row by at least its core.
    bool moveFrom(int row) {
        for (int a : members_[row]) {
            const RowPiece& p = plan_.piece(a);
            for (size_t other = 0; other < members_.size(); ++other) {
                if (static_cast<int>(other) == row ||
                    lengths_[other] + p.length - p.lblank - p.rblank > plan_.capacity())
                    continue;
                std::vector<int> grown = members_[other];
                grown.push_back(a);
                const long long length = lengthOf(grown);
                if (length > plan_.capacity()) continue;
                members_[other] = std::move(grown);
                lengths_[other] = length;
                members_[row].erase(std::find(members_[row].begin(), members_[row].end(), a));
                lengths_[row] = lengthOf(members_[row]);
                rowOf_[a] = static_cast<int>(other);
                return true;
            }
        }
        return false;
    }

    long long lengthOf(const std::vector<int>& members) {
        pieces_.clear();
        for (int i : members) pieces_.push_back(plan_.piece(i));
        return sequencer_.shortestLength(pieces_);
    }

    const RowPlan& plan_;
    std::vector<RowPiece> pieces_;
    RowSequencer sequencer_;
    std::vector<std::vector<int>> members_;
    std::vector<long long> lengths_;
    std::vector<int> rowOf_;
    std::map<Blanks, std::vector<int>> alike_;
};

}  // namespace

void partitionRows(RowPlan& plan, const std::vector<int>& order, int reserve) {
    CutRows cut(plan, cutMergedOrder(plan, mergedChoice(plan, order, reserve)));
    cut.balance();
    std::vector<int> rank(static_cast<size_t>(plan.characters()), 0);
    for (size_t k = 0; k < order.size(); ++k) rank[order[k]] = static_cast<int>(k);
    for (int row = 0; row < plan.rows(); ++row) {
        std::vector<int> members = cut.members(row);
        for (int i : members) plan.place(i, row, cut.length(row));
        // A row still too long leaves off its least wanted characters.
        std::sort(members.begin(), members.end(), [&](int a, int b) { return rank[a] > rank[b]; });
        for (size_t k = 0; plan.rowLength(row) > plan.capacity(); ++k) plan.remove(members[k]);
    }
}
