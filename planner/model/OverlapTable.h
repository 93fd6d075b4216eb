#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The blank that character i shares with character j standing next to it:
// the smaller of i's blank on that side and j's blank facing it. Read as
// table[i][j] with character ids; each entry is computed from the two blanks
// when asked, so the table holds two blanks per character, not N x N entries.
class OverlapTable {
public:
    // The diagonal of the row model is 0 (a character never follows itself);
    // the 2D model takes the character's own blank there.
    enum class Diagonal { ownBlank, zero };

    class Row {
    public:
        Row(const OverlapTable& table, size_t i) : table_(table), i_(i) {}
        int operator[](size_t j) const { return table_.at(i_, j); }
        size_t size() const { return table_.size(); }

    private:
        const OverlapTable& table_;
        size_t i_;
    };

    explicit OverlapTable(Diagonal diagonal = Diagonal::ownBlank) : diagonal_(diagonal) {}

    Row operator[](size_t i) const { return Row(*this, i); }
    size_t size() const { return trailing_.size(); }
    bool empty() const { return trailing_.empty(); }

    // N characters; ids added have blanks 0, ids kept keep theirs.
    void resize(size_t n) {
        trailing_.resize(n, 0);
        leading_.resize(n, 0);
    }
    // The blank of character `id` after it and the one before it.
    void setBlanks(size_t id, int trailing, int leading) {
        trailing_[id] = trailing;
        leading_[id] = leading;
    }
    // No entry of row `id` exceeds trailing(id), none of column `id` leading(id).
    int trailing(size_t id) const { return trailing_[id]; }
    int leading(size_t id) const { return leading_[id]; }

private:
    int at(size_t i, size_t j) const {
        if (i == j && diagonal_ == Diagonal::zero) return 0;
        return std::min(trailing_[i], leading_[j]);
    }

    Diagonal diagonal_;
    std::vector<int> trailing_;
    std::vector<int> leading_;
};
