#include <gtest/gtest.h>

#include "RowFixture.h"

namespace {

void place(Design1D& design, int row, int id) {
    design.columns_[row]->AddCell(design.cells_[id]);
    design.cells_[id]->SetRowID(row);
}

TEST(BestFit, NoRowWithRoomGivesMinusOne) {
    RowBench bench(2, 50, {ch(60, 0, 0)});
    EXPECT_EQ(bench->FindBestFitColumnID(bench->cells_[0]), -1);
}

TEST(BestFit, ChoosesTheRowLeftFullestAndTheLowerOfEqualRows) {
    RowBench bench(3, 100, {ch(30, 0, 0), ch(50, 0, 0), ch(20, 0, 0)});
    Cell* probe = bench->cells_[2];
    EXPECT_EQ(bench->FindBestFitColumnID(probe), 0);

    place(*bench, 1, 1);
    place(*bench, 2, 0);
    EXPECT_EQ(bench->FindBestFitColumnID(probe), 1);

    place(*bench, 2, 2);  // row 2 now holds 50 as well
    EXPECT_EQ(bench->FindBestFitColumnID(probe), 1);
}

// Any free length counts, however large the units: the fullest row wins.
TEST(BestFit, LongRowsAreChosenToo) {
    RowBench bench(2, 2000000000, {ch(10, 0, 0), ch(1000000, 0, 0), ch(10, 0, 0)});
    EXPECT_EQ(bench->FindBestFitColumnID(bench->cells_[0]), 0);
    place(*bench, 1, 1);
    EXPECT_EQ(bench->FindBestFitColumnID(bench->cells_[2]), 1);
}

TEST(BestFit, InsertSkipsCharactersAlreadyOnTheStencil) {
    RowBench bench(2, 100, {ch(60, 0, 0), ch(60, 0, 0), ch(60, 0, 0)});
    place(*bench, 1, 0);
    bench->BestFitInsert(bench->cells_);
    EXPECT_EQ(rowIds(*bench->columns_[0]), (std::vector<int>{1}));
    EXPECT_EQ(rowIds(*bench->columns_[1]), (std::vector<int>{0}));
    EXPECT_FALSE(bench->cells_[2]->m_inMask);
    expectLegalPlacement(*bench);
}

// Row 0: p i (full); row 1: j. Exchanging i and j lets p share 10 with j.
struct SwapCase {
    int lengthOfJ;
    bool exchanged;
};

void PrintTo(const SwapCase& c, std::ostream* os) { *os << "length of j " << c.lengthOfJ; }

class BetweenRows : public testing::TestWithParam<SwapCase> {};

TEST_P(BetweenRows, ExchangeOnlyWhenBothRowsStillFit) {
    const SwapCase& c = GetParam();
    RowBench bench(2, 100, {ch(50, 0, 10), ch(50, 0, 0), ch(c.lengthOfJ, 10, 0)});
    place(*bench, 0, 0);
    place(*bench, 0, 1);
    place(*bench, 1, 2);

    bench->BetweenColumnSwap();
    if (c.exchanged) {
        EXPECT_EQ(rowIds(*bench->columns_[0]), (std::vector<int>{0, 2}));
        EXPECT_EQ(rowIds(*bench->columns_[1]), (std::vector<int>{1}));
        EXPECT_EQ(bench->columns_[0]->m_remaincapacity, 60 - c.lengthOfJ);
    } else {
        EXPECT_EQ(rowIds(*bench->columns_[0]), (std::vector<int>{0, 1}));
        EXPECT_EQ(rowIds(*bench->columns_[1]), (std::vector<int>{2}));
    }
    expectLegalPlacement(*bench);
}

INSTANTIATE_TEST_SUITE_P(Cases, BetweenRows,
                         testing::Values(SwapCase{40, true}, SwapCase{60, true}, SwapCase{61, false}));

TEST(BestFit, SwapsKeepALargerPlacementLegal) {
    // Mixed blanks in three rows; whatever the moves do, the rows stay legal
    // and keep the same characters on the stencil.
    std::vector<Char> chars;
    for (int k = 0; k < 12; ++k) chars.push_back(ch(20 + 7 * (k % 5), (k * 3) % 11, (k * 5) % 9));
    RowBench bench(3, 120, chars);
    bench->BestFitInsert(bench->cells_);
    const int before = bench->TotalCellsInMask();
    for (Column* row : bench->columns_) row->WithInColumnSwap();
    bench->BetweenColumnSwap();
    EXPECT_EQ(bench->TotalCellsInMask(), before);
    expectLegalPlacement(*bench);
}

}  // namespace
