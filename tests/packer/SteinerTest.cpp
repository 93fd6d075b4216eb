// The loader of the Steiner-tree lookup tables.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "PackerTestSupport.h"
#include "Steiner.h"

namespace {

// Wraps the two in-memory texts in string streams so the loader runs without touching disk; the
// powv text is what error messages call POWV9.dat and the port text PORT9.dat.
bool read(const SteinerFiles& files, SteinerTables& tables, std::string& error) {
    std::istringstream powv(files.powv);
    std::istringstream port(files.port);
    return readSteinerTables(powv, port, tables, error);
}

// Loads a sound pair of tables and checks the shape of the result, both for the first degree and
// for the last.
TEST(SteinerTables, ReadsGroupsAndSharedTables) {
    SteinerTables tables;
    std::string error;
    ASSERT_TRUE(read(steinerFiles("abc", 12), tables, error)) << error;
    // Six degree entries: the error messages below show they run from degree 4 at index 0 to
    // degree 9 at index 5.
    ASSERT_EQ(tables.degrees.size(), 6u);
    const SteinerDegreeTables& four = tables.degrees[0];
    // Degree 4 has a 24-entry group table, while degree 9 below has 362880 entries, matching its
    // last group number 362879 in the next test.
    EXPECT_EQ(four.groupTable.size(), 24u);
    ASSERT_EQ(four.tables.size(), 12u);
    EXPECT_EQ(four.tables[11].size(), 12u);
    EXPECT_EQ(four.groupTable[13], 1u);
    const SteinerSolution& solution = four.tables[0][0];
    // The text passed to steinerFiles comes back as the wirelength vector of the first solution.
    EXPECT_EQ(solution.wirelengthVector, "abc");
    EXPECT_EQ(solution.rowColumn, std::string(2, '\x01'));
    EXPECT_EQ(solution.neighbours, std::string("\x01\x02\x01\x02\x01\x02", 6));
    EXPECT_EQ(tables.degrees[5].groupTable.size(), 362880u);
    EXPECT_EQ(tables.degrees[5].tables[0][0].neighbours.size(), 16u);
}

// A solution line of exactly 30 characters loads, but 31 fails, and the error names the file,
// degree and group.
TEST(SteinerTables, SolutionLinesUpToThirtyCharacters) {
    SteinerTables tables;
    std::string error;
    EXPECT_TRUE(read(steinerFiles(std::string(30, 'x')), tables, error)) << error;
    EXPECT_FALSE(read(steinerFiles(std::string(31, 'x')), tables, error));
    EXPECT_EQ(error,
              "Error in reading POWV9.dat: expected a solution line of at most 30 characters (degree 4, group 0)");
}

// The text is taken by value so each case edits its own copy, and std::string::replace throws if
// `from` is absent.
std::string replaceFirst(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

// Each case breaks one spot of a sound file pair and expects the loader to fail, naming the file
// and where it stopped.
TEST(SteinerTables, BrokenLayoutsAreReported) {
    const SteinerFiles sound = steinerFiles();
    struct Case {
        SteinerFiles files;
        std::string error;
    };
    // Cutting POWV's last character fails at the very last group (degree 9, group 362879), and two
    // empty files fail at the first expected header; the half-cut case checks only a prefix, since
    // where it stops depends on the cut.
    const Case cases[] = {
        {{sound.powv.substr(0, sound.powv.size() - 1), sound.port},
         "POWV9.dat: expected the number of an earlier group (degree 9, group 362879)"},
        {{sound.powv.substr(0, sound.powv.size() / 2), sound.port}, "POWV9.dat: expected"},
        {{sound.powv, sound.port.substr(0, sound.port.size() - 1)},
         "PORT9.dat: expected a topology record and its newline (degree 9, group 0)"},
        {{replaceFirst(sound.powv, "d=5\n", "d=6\n"), sound.port},
         "POWV9.dat: expected the line d=<degree> (degree 5, group 0)"},
        {{sound.powv, replaceFirst(sound.port, "d=7\n", "d=7 \n")},
         "PORT9.dat: expected the line d=<degree> (degree 7"},
        {{replaceFirst(sound.powv, "d=4\n1\n", "d=4\n#\n"), sound.port},
         "POWV9.dat: expected a solution count (degree 4, group 0)"},
        {{replaceFirst(sound.powv, "d=4\n1\n", "d=4\n1x\n"), sound.port},
         "POWV9.dat: expected a newline after the solution count (degree 4, group 0)"},
        {{replaceFirst(sound.powv, "abc\n00\n", "abc\n01\n"), sound.port},
         "POWV9.dat: expected the number of an earlier group (degree 4, group 1)"},
        {{replaceFirst(sound.powv, "abc\n00\n", "abc\n0\n"), sound.port},
         "POWV9.dat: expected the number of an earlier group (degree 4, group 1)"},
        {{replaceFirst(sound.powv, "abc\n00\n", "abc\n0-1\n"), sound.port},
         "POWV9.dat: expected the number of an earlier group (degree 4, group 1)"},
        {{"", ""}, "POWV9.dat: expected the line d=<degree> (degree 4, group 0)"},
    };
    // Fresh tables and error string per case so no partial result carries over; a substring match
    // lets a case give only the start of the message.
    for (const Case& c : cases) {
        SteinerTables tables;
        std::string error;
        EXPECT_FALSE(read(c.files, tables, error)) << c.error;
        EXPECT_NE(error.find("Error in reading " + c.error), std::string::npos) << error;
    }
}

}  // namespace
