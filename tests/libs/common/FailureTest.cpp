/*
 * Checks that common::printFailure writes the prefix and message as one newline-ended line and
 * returns the status, and that an empty message prints nothing but still returns its status.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "common/Failure.h"

namespace {

TEST(CommonFailure, PrintsOneLineAndGivesTheStatus) {
    std::ostringstream out;
    EXPECT_EQ(common::printFailure(out, "LKH: ", "no EDGE_WEIGHT_SECTION", 1), 1);
    // A Failure carries its message and status together, and the status comes back unchanged, here
    // 255.
    EXPECT_EQ(common::printFailure(out, "", common::Failure("ERROR| can NOT open x", 255)), 255);
    EXPECT_EQ(out.str(), "LKH: no EDGE_WEIGHT_SECTION\nERROR| can NOT open x\n");
}

TEST(CommonFailure, AnEmptyMessagePrintsNothing) {
    std::ostringstream out;
    EXPECT_EQ(common::printFailure(out, "tilvane: ", common::Failure("", 0)), 0);
    EXPECT_EQ(out.str(), "");
}

}  // namespace
