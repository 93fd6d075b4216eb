/*
 * Checks that Progress, given true, draws one status line after a carriage return, drops an update
 * that comes too soon after the previous one, and ends the line when destroyed; given false it
 * writes nothing.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "model/Progress.h"

namespace {

TEST(Progress, ShowsOneLineUpdatedInPlaceAndEndsIt) {
    std::ostringstream out;
    {
        Progress progress("solver", out, true);
        progress.update("round 1, 3/60 decided");
        progress.update("round 2, 9/60 decided");  // within the thinning interval: dropped
    }
    const std::string text = out.str();
    // rfind starting at position 0 can match only at the very start, so this checks that the text
    // opens with the first update and an elapsed time.
    EXPECT_EQ(text.rfind("\rsolver: round 1, 3/60 decided, 0.", 0), 0u) << text;
    EXPECT_NE(text.find(" s\033[K"), std::string::npos);
    EXPECT_EQ(text.find("round 2"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

TEST(Progress, PrintsNothingWhenNotATerminal) {
    std::ostringstream out;
    {
        Progress progress("solver", out, false);
        progress.update("round 1");
    }
    EXPECT_EQ(out.str(), "");
}

}  // namespace
