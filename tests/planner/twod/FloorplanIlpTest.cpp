#include "Fixture2D.h"
#include "twod/FloorplanIlp.h"

namespace {

using FloorplanIlp = TwoD;

std::string writtenProgram(const Design2D& d, const WorkDir& dir) {
    writeFloorplanProgram(floorplanItems(d.cells(), d.capacity()), d.hOverlaps(), d.vOverlaps(), d.capacity(),
                          dir.file("ILP.lp"));
    return dir.read("ILP.lp");
}

TEST_F(FloorplanIlp, WritesTheWorkedExampleByteForByte) {
    const auto d = design(200, {{40, 30, 4, 6, 12, 1}, {50, 20, 2, 8, 8, 1}});
    EXPECT_EQ(writtenProgram(*d, dir),
              "Minimize\n"
              " - 11 a_0 - 7 a_1\n"
              "Subject To\n"
              "x_0 - x_1 + 200 a_0 + 200 a_1 - 200 p_0_1 - 200 q_0_1 <= 372\n"
              "x_0 - x_1 - 200 a_0 - 200 a_1 + 200 p_0_1 - 200 q_0_1 >= -582\n"
              "y_0 - y_1 + 200 a_0 + 200 a_1 + 200 p_0_1 - 200 q_0_1 <= 566\n"
              "y_0 - y_1 - 200 a_0 - 200 a_1 - 200 p_0_1 - 200 q_0_1 >= -756\n"
              "Bounds\n"
              "x_0 <= 170\n"
              "y_0 <= 160\n"
              "x_1 <= 180\n"
              "y_1 <= 150\n"
              "Binaries \n"
              "a_0\n"
              "a_1\n"
              "p_0_1\n"
              "q_0_1\n"
              "End\n");
}

TEST_F(FloorplanIlp, WithoutCharactersOnlyTheFrameRemains) {
    const auto d = design(200, {});
    EXPECT_EQ(writtenProgram(*d, dir), "Minimize\n\nSubject To\nBounds\nBinaries \nEnd\n");
}

TEST_F(FloorplanIlp, OneCharacterHasNoPairLines) {
    const auto d = design(200, {{40, 30, 4, 6, 12, 1}});
    EXPECT_EQ(writtenProgram(*d, dir),
              "Minimize\n - 11 a_0\nSubject To\nBounds\nx_0 <= 170\ny_0 <= 160\nBinaries \na_0\nEnd\n");
}

// Negative profits are written as they are.
TEST_F(FloorplanIlp, KeepsNegativeProfits) {
    const auto d = design(200, {{40, 30, 4, 6, 12, 1}, {50, 20, 2, 8, 8, 1}, {10, 150, 0, 0, 1, 4}});
    const std::string text = writtenProgram(*d, dir);
    EXPECT_NE(text.find("\n - 11 a_0 - 7 a_1 - -3 a_2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nx_2 <= 50\ny_2 <= 190\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nx_1 - x_2 + 200 a_1 + 200 a_2 - 200 p_1_2 - 200 q_1_2 <= 380\n"), std::string::npos);
    EXPECT_NE(text.find("\np_1_2\nq_1_2\nEnd\n"), std::string::npos);
}

// A character longer or wider than the stencil would get a negative bound
// and make the program infeasible: it is left out, the others are written as
// if it did not exist.
TEST_F(FloorplanIlp, LeavesOutCharactersLargerThanTheStencil) {
    const Char first{40, 30, 4, 6, 12, 1};
    const Char second{50, 20, 2, 8, 8, 1};
    const std::string twoItems = writtenProgram(*design(200, {first, second}), dir);
    for (const Char& oversized : {Char{10, 201, 0, 0, 90, 1}, Char{201, 10, 0, 0, 90, 1}}) {
        const auto d = design(200, {first, oversized, second});
        EXPECT_EQ(writtenProgram(*d, dir), twoItems);
        EXPECT_EQ(idsOf(floorplanItems(d->cells(), 200)), (std::vector<int>{0, 2}));
    }
}

// After pre-removal the items are numbered by their place in the reordered
// list, while the overlaps stay those of the characters' own ids.
TEST_F(FloorplanIlp, NumbersItemsByPositionAndTakesOverlapsById) {
    const auto d = design(200, {{40, 30, 4, 6, 2, 1}, {50, 20, 2, 8, 80, 1}, {30, 10, 1, 3, 30, 1}});
    d->preRemove();
    ASSERT_EQ(idsOf(d->cells()), (std::vector<int>{1, 2, 0}));
    const std::string text = writtenProgram(*d, dir);
    EXPECT_NE(text.find("\n - 79 a_0 - 29 a_1 - 1 a_2\n"), std::string::npos) << text;
    // Item 0 is character 1 (length 20), item 2 character 0 (length 30): H = 2, V = 6.
    EXPECT_NE(text.find("\nx_0 - x_2 + 200 a_0 + 200 a_2 - 200 p_0_2 - 200 q_0_2 <= 382\n"), std::string::npos);
    EXPECT_NE(text.find("\ny_0 - y_2 - 200 a_0 - 200 a_2 - 200 p_0_2 - 200 q_0_2 >= -766\n"), std::string::npos);
    // Items 1 and 2: characters 2 and 0, H = 1, V = 3.
    EXPECT_NE(text.find("\nx_1 - x_2 - 200 a_1 - 200 a_2 + 200 p_1_2 - 200 q_1_2 >= -571\n"), std::string::npos);
}

// Values the solution does not name stay 0; names of no item are ignored.
TEST(ItemValues, KeepOneValuePerItemAndVariable) {
    ItemValues values(2);
    EXPECT_EQ(values.chosen, (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(values.x, (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(values.y, (std::vector<double>{0.0, 0.0}));
    for (const char* name : {"a_1", "x_0", "y_1", "x_2", "a_-1", "p_0_1", "x_0_1", "b_0"}) values.take(name, 7.5);
    EXPECT_EQ(values.chosen, (std::vector<double>{0.0, 7.5}));
    EXPECT_EQ(values.x, (std::vector<double>{7.5, 0.0}));
    EXPECT_EQ(values.y, (std::vector<double>{0.0, 7.5}));
}

}  // namespace
