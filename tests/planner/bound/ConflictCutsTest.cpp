/*
 * Checks conflictCuts against a reference grouping built in the test itself. Each of 300 seeded
 * trials draws a random character set and a square side. It reads each returned cut back as the
 * set of characters with a nonzero coefficient, and each cut must have limit 1. Those groups must
 * equal the ones a greedy pass forms over every character that fits the side, and more than 100
 * trials must produce at least one group.
 */
#include "bound/ConflictCuts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

namespace {

// Two characters conflict when they fit side by side neither across nor down, with the smaller of
// the two blanks shared in each direction. For example, on side 100, lengths 60 and 50 with
// hblanks 5 and 10 give 60+50-5 = 105 > 100, so they do not fit across; their widths must fail the
// same test.
bool conflictPair(const Cell& a, const Cell& b, int side) {
    return a.length() + b.length() - std::min(a.hblank(), b.hblank()) > side &&
           a.width() + b.width() - std::min(a.vblank(), b.vblank()) > side;
}

// The grouping over every character that fits, without the shortlist of
// those that can conflict at all.
std::vector<std::vector<std::size_t>> groupsOverAll(const std::vector<Cell*>& cells, int side) {
    // Only characters with both sizes between 1 and side can enter a group; the larger ones drawn
    // by the test stay out.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = *cells[i];
        if (c.length() >= 1 && c.width() >= 1 && c.length() <= side && c.width() <= side) order.push_back(i);
    }
    auto area = [&](std::size_t i) { return static_cast<long long>(cells[i]->length()) * cells[i]->width(); };
    // The stable sort puts the largest area first and keeps index order among equal areas, so
    // seeds and scan order are repeatable.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return area(a) > area(b); });
    std::vector<bool> grouped(cells.size(), false);
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t seed : order) {
        if (grouped[seed]) continue;
        std::vector<std::size_t> group{seed};
        // The scan covers the whole order, including characters ahead of the seed. It adds j only
        // when j conflicts with every member so far, so each group is pairwise conflicting.
        for (std::size_t j : order)
            if (!grouped[j] && j != seed && std::all_of(group.begin(), group.end(), [&](std::size_t g) {
                    return conflictPair(*cells[g], *cells[j], side);
                }))
                group.push_back(j);
        // A seed that conflicts with nobody forms no group and is not marked, so a later seed can
        // still take it.
        if (group.size() < 2) continue;
        for (std::size_t g : group) grouped[g] = true;
        // Sorting by index makes the comparison with groupsOf a comparison of sets.
        std::sort(group.begin(), group.end());
        groups.push_back(group);
    }
    return groups;
}

std::vector<std::vector<std::size_t>> groupsOf(const std::vector<AreaCut>& cuts) {
    std::vector<std::vector<std::size_t>> groups;
    for (const AreaCut& cut : cuts) {
        EXPECT_EQ(cut.limit, 1);
        std::vector<std::size_t> group;
        // A coefficient's position is the character's index in cells.
        for (std::size_t i = 0; i < cut.coef.size(); ++i)
            if (cut.coef[i] != 0) group.push_back(i);
        groups.push_back(group);
    }
    return groups;
}

}  // namespace

// Random sets around half the side (where conflicts begin), with blanks up to
// a fifth of it, some characters larger than the side and a few tiny ones.
TEST(ConflictCuts, SameGroupsAsTheGroupingOverEveryCharacter) {
    // The fixed seed makes every trial repeatable, so the trial number printed on a mismatch
    // reproduces it.
    std::mt19937 rng(20261215);
    int withCuts = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const int side = std::uniform_int_distribution<int>(20, 200)(rng);
        const int count = std::uniform_int_distribution<int>(1, 40)(rng);
        std::uniform_int_distribution<int> size(1, side + side / 4);
        std::uniform_int_distribution<int> blank(0, side / 5);
        std::vector<std::unique_ptr<Cell>> owned;
        std::vector<Cell*> cells;
        for (int i = 0; i < count; ++i) {
            // On every third trial the even-numbered characters get sizes 1 and 2, a few very
            // small ones among the random sizes.
            const bool tiny = trial % 3 == 0 && i % 2 == 0;
            owned.push_back(std::make_unique<Cell>(Cell::clusterForm, i, tiny ? 1 : size(rng), tiny ? 2 : size(rng),
                                                   blank(rng), blank(rng), 1, 5));
            cells.push_back(owned.back().get());
        }
        const auto groups = groupsOf(conflictCuts(cells, side));
        EXPECT_EQ(groups, groupsOverAll(cells, side)) << "trial " << trial;
        withCuts += groups.empty() ? 0 : 1;
    }
    EXPECT_GT(withCuts, 100);  // the sets exercise the grouping, not only its absence
}
