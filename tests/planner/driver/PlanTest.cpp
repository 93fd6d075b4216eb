#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "WorkDir.h"
#include "driver/StencilPlan.h"
#include "driver/StencilSvg.h"

namespace {

StencilPlan rowPlan() {
    StencilPlan plan;
    plan.type = 1;
    plan.bench = "benchmark/a&b";
    plan.algo = 4;
    plan.rows = 2;
    plan.capacity = 100;
    plan.rowHeight = 40;
    plan.candidates = 3;
    plan.regionShots = {120, 95};
    plan.systemShots = 120;
    plan.characters = {{0, 0, 0, 0, 40, 40, 4, 6, 50}, {2, 1, 0, 40, 38, 40, 2, 2, 7}};
    return plan;
}

TEST(PlanFile, ListsHeaderAndCharacters) {
    EXPECT_EQ(planText(rowPlan()),
              "# torvel stencil plan\n"
              "type 1\n"
              "benchmark benchmark/a&b\n"
              "strategy 4\n"
              "rows 2\n"
              "capacity 100\n"
              "regions 2\n"
              "region_shots 120 95\n"
              "system_shots 120\n"
              "characters 2\n"
              "# id row x y length width blank1 blank2\n"
              "0 0 0 0 40 40 4 6\n"
              "2 1 0 40 38 40 2 2\n");

    StencilPlan square = rowPlan();
    square.type = 2;
    square.regionShots.clear();
    square.systemShots = 0;
    square.characters.clear();
    const std::string text = planText(square);
    EXPECT_NE(text.find("\nside 100\nregions 0\nregion_shots\nsystem_shots 0\ncharacters 0\n"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("rows"), std::string::npos);
}

TEST(PlanFile, IsWrittenCompletelyOrNotAtAll) {
    WorkDir dir;
    ASSERT_TRUE(writeFileAtomically(dir.file("plan.txt"), "content\n"));
    EXPECT_EQ(dir.read("plan.txt"), "content\n");
    for (const std::string& name : dir.entries()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;

    testing::internal::CaptureStdout();
    EXPECT_FALSE(writeFileAtomically(dir.file("missing/plan.txt"), "x"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR| can NOT write file: " + dir.file("missing/plan.txt") + "\n");
}

TEST(StencilPicture, DrawsEveryCharacterWithItsMarginsAndACaption) {
    const std::string svg = stencilSvg(rowPlan());
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("</svg>\n"), std::string::npos);
    // Stencil outline + per character a margin rect and a core rect (+ legend swatches).
    const std::regex stroked("<rect[^>]*stroke=\"#222\"");
    EXPECT_EQ(std::distance(std::sregex_iterator(svg.begin(), svg.end(), stroked), std::sregex_iterator()), 2);
    EXPECT_NE(svg.find("benchmark/a&amp;b"), std::string::npos);
    EXPECT_NE(svg.find("characters on stencil: 2 of 3"), std::string::npos);
    EXPECT_NE(svg.find("system shots: 120; region shots: 120 95"), std::string::npos);
    // Ten pixels a unit; row 0 lies at the bottom: the first character's core
    // (x 4..34 without its blanks) sits on the outline's bottom edge (y 840).
    EXPECT_NE(svg.find("<rect x=\"80\" y=\"440\" width=\"300\" height=\"400\""), std::string::npos) << svg;
}

// Each character is a group with its id and a tooltip, coloured by the shots
// it saves in the busiest region: the most saving one at the bright end of
// the ramp, the least saving one at the dark end.
TEST(StencilPicture, ColoursBySavedShotsWithIdsAndTooltips) {
    StencilPlan plan = rowPlan();
    plan.regionShots = {95, 120};
    plan.busiestRegion = 1;
    const std::string svg = stencilSvg(plan);
    EXPECT_NE(svg.find("<g id=\"c0\"><title>character 0, row 0, at (0, 0), 40 x 40, blanks 4 / 6; saves 50 shots in "
                       "region 1</title>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<g id=\"c2\"><title>character 2, row 1,"), std::string::npos);
    const std::regex core("<g id=\"c([0-9]+)\">[^\\n]*\\n<rect[^\\n]*\\n<rect[^>]*fill=\"(#[0-9a-f]{6})\" stroke");
    std::map<std::string, std::string> fills;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), core); it != std::sregex_iterator(); ++it)
        fills[(*it)[1]] = (*it)[2];
    EXPECT_EQ(fills, (std::map<std::string, std::string>{{"0", "#fde725"}, {"2", "#440154"}}));
    EXPECT_NE(svg.find("shots saved in the busiest region (1), log scale: 7 to 50"), std::string::npos);
}

}  // namespace
