// The readers of the blocks, blanks, placement and times files, and the
// checking pass over the blocks file.
#include <gtest/gtest.h>

#include <string>

#include "PackerTestSupport.h"
#include "WorkDir.h"
#include "db/BlockInfo.h"
#include "db/Nodes.h"

namespace {

using tarselfp::Node;
using tarselfp::Nodes;
using tarselfp::ORIENT;

// Reads a blocks file into nodes; returns what the reader printed.
std::string readBlocks(const WorkDir& dir, const std::string& text, Nodes& nodes) {
    dir.write("b.blocks", text);
    // The capture starts after the file is written, so the returned text holds only what
    // parseNodes prints; str() is taken before out restores the stream.
    CoutCapture out;
    nodes.parseNodes(dir.file("b.blocks"));
    return out.str();
}

// Reads blocks, then blanks and builds the tables; returns what the blanks reader printed.
std::string readBlanks(const WorkDir& dir, const std::string& blocks, const std::string& blanks, Nodes& nodes) {
    // Blanks are matched to blocks by their number, so the blocks are read first; what the blocks
    // reader prints is dropped.
    readBlocks(dir, blocks, nodes);
    dir.write("b.blanks", blanks);
    CoutCapture out;
    nodes.parseBlanks(dir.file("b.blanks"));
    // The tables are built after the allowances are set and while output is still captured, so
    // anything they print shows in the result too.
    nodes.buildOverlapTables();
    return out.str();
}

// Every parseNodes call that opens its file prints this line first; the error lines below follow
// it in file order.
const std::string kDebug = "DEBUG| parseNodes()\n";
const std::string kPolygon = "ERROR in parsing .blocks file. rectilinear blocks can be only rectangles for now\n";
const std::string kBrackets = "ERROR in parsing .blocks file while processing hardrectilinear blocks\n";

TEST(BlocksReader, PlannerLineGivesSizeAndShots) {
    WorkDir dir;
    Nodes nodes;
    // A planner line's length becomes the width and its width the height; 57 and 3 are the vsb and
    // cp shots.
    EXPECT_EQ(readBlocks(dir, blocksFile({blockLine("M12", 30, 40, 57, 3), blockLine("M7", 21, 9, 5, 4)}), nodes),
              kDebug);
    ASSERT_EQ(nodes.blocks.size(), 2u);
    const Node& block = nodes.blocks[0];
    EXPECT_EQ(block.name, "M12");
    EXPECT_EQ(block.width, 30);
    EXPECT_EQ(block.height, 40);
    EXPECT_EQ(block.origWidth, 30);
    EXPECT_EQ(block.origHeight, 40);
    EXPECT_EQ(block.vsbShots, 57);
    EXPECT_EQ(block.cpShots, 3);
    // The profit is the vsb shots less the cp shots: 57 − 3 = 54.
    EXPECT_EQ(block.profit(), 54);
    // Blocks are numbered from 0 in the order they appear.
    EXPECT_EQ(block.index, 0);
    EXPECT_EQ(block.multiplicity, 1);
    EXPECT_EQ(block.orient, ORIENT::N);
    EXPECT_EQ(nodes.blocks[1].index, 1);
    EXPECT_EQ(nodes.blocks[1].width, 21);
    EXPECT_EQ(nodes.blocks[1].height, 9);
}

TEST(BlocksReader, SkipsCommentsAndEmptyLinesAndDefaultsTheShots) {
    WorkDir dir;
    Nodes nodes;
    // Comment lines, indented ones too, and blank or whitespace-only lines are skipped, and a
    // trailing carriage return does not spoil the shot counts; the file announces exactly two
    // blocks, so no tally message appears.
    const std::string text = blocksFile({"# one", "#two", "", "\t ", "M1 hardrectilinear 4 (0, 0) (0, 5) (7, 5) (7, 0)",
                                         "  # indented comment", "M2 hardrectilinear 4 (1,1) (1,3) (4,3) (4,1) 9 2\r"},
                                        2);
    EXPECT_EQ(readBlocks(dir, text, nodes), kDebug);
    ASSERT_EQ(nodes.blocks.size(), 2u);
    // M1 gives no shot counts and gets 1 and 1.
    EXPECT_EQ(nodes.blocks[0].vsbShots, 1);
    EXPECT_EQ(nodes.blocks[0].cpShots, 1);
    EXPECT_EQ(nodes.blocks[0].width, 7);
    // M2's corners start at (1, 1), so its size is the extent, 4 − 1 = 3 by 3 − 1 = 2, not its far
    // corner.
    EXPECT_EQ(nodes.blocks[1].width, 3);
    EXPECT_EQ(nodes.blocks[1].height, 2);
    EXPECT_EQ(nodes.blocks[1].vsbShots, 9);
}

TEST(BlocksReader, SoftBlocksAndTerminalsAreNumberedApart) {
    WorkDir dir;
    Nodes nodes;
    // The first line is not the planner's header, the unknown line type is skipped, and the counts
    // of 1 + 1 blocks and 2 terminals match what the file holds.
    const std::string text =
        "header\nNumSoftRectangularBlocks : 1\nNumHardRectilinearBlocks : 1\nNumTerminals : 2\n"
        "p1 terminal\nS0 softrectangular 200 2 3\np2 terminal\nH1 hardrectilinear 4 (0, 0) (0, 2.5) (1.5, 2.5) (1.5, 0) "
        "3 1\nX9 oddtype 4 5\n";
    EXPECT_EQ(readBlocks(dir, text, nodes), kDebug);
    ASSERT_EQ(nodes.blocks.size(), 2u);
    ASSERT_EQ(nodes.terminals.size(), 2u);
    // A soft block of area 200 at aspect 2 comes out 20 by 10; its last number, 3, is kept as
    // maxAspect.
    EXPECT_EQ(nodes.blocks[0].width, 20);
    EXPECT_EQ(nodes.blocks[0].height, 10);
    EXPECT_EQ(nodes.blocks[0].maxAspect, 3);
    // Soft and hard blocks share one numbering and terminals have their own, so p2 is terminal 1
    // and H1 is block 1.
    EXPECT_EQ(nodes.blocks[1].index, 1);
    EXPECT_EQ(nodes.blocks[1].width, 1.5f);
    EXPECT_EQ(nodes.blocks[1].height, 2.5f);
    EXPECT_EQ(nodes.terminals[1].name, "p2");
    EXPECT_EQ(nodes.terminals[1].index, 1);
    EXPECT_TRUE(nodes.terminals[1].isTerminal);
    EXPECT_EQ(nodes.terminals[1].width, 0);
}

TEST(BlocksReader, ReportsWhatIsWrongAndGoesOn) {
    struct Case {
        std::string body;
        std::string messages;
        float width;
        float height;
    };
    // Each case gives the messages printed and the size kept; every case still yields one block,
    // so the reader goes on after a bad line.
    const Case cases[] = {
        // An eight-corner outline: the rectangle of its first and third corner.
        {"L hardrectilinear 8 (0, 0) (0, 4) (2, 6) (2, 8) (9, 8) (9, 0) (5, 0) (5, 1) 4 2", kPolygon, 2, 6},
        // A missing comma takes the next point's: the last point then runs off the end.
        {"B hardrectilinear 4 (0, 0) (0, 4) (3 4) (3, 0) 4 2", kBrackets, 3, 0},
        {"B hardrectilinear 4 (0, 0) (0, 4) (3, 4) (3, 0", kBrackets, 3, 4},
        {"B hardrectilinear 2 (0, 0) (3, 4) 4 2", kBrackets, 0, 0},
        {"B hardrectilinear -1", kBrackets, 0, 0},
        {"B hardrectilinear 99999999999999 (0, 0) (1, 1) (2, 2)", kPolygon + kBrackets, 2, 2},
        {"B hardrectilinear 4 (a, b) (0, x) (7, 5) (7, 0) 6 2", "", 7, 5},
    };
    for (const Case& c : cases) {
        WorkDir dir;
        Nodes nodes;
        // The expected text is the debug line followed by the case's messages; the body labels any
        // failure.
        EXPECT_EQ(readBlocks(dir, blocksFile({c.body}), nodes), kDebug + c.messages) << c.body;
        ASSERT_EQ(nodes.blocks.size(), 1u) << c.body;
        // Besides the eight-corner case: an unclosed last point still gives 3 by 4, two corners or
        // a negative count leave 0 by 0, a huge count reports both errors and takes (2, 2), and
        // letters in coordinates print nothing while the third corner still gives 7 by 5.
        EXPECT_EQ(nodes.blocks[0].width, c.width) << c.body;
        EXPECT_EQ(nodes.blocks[0].height, c.height) << c.body;
    }
}

TEST(BlocksReader, CountsThatDoNotTallyAreReported) {
    WorkDir dir;
    Nodes nodes;
    // Two block lines against an announced 3: the message gives the count found first, then the
    // announced one.
    EXPECT_EQ(readBlocks(dir, blocksFile({blockLine("A", 1, 1, 2, 1), blockLine("B", 1, 1, 2, 1)}, 3), nodes),
              kDebug + "ERROR| in parsing .blocks file. No: of blocks do not tally 2 vs 3\n");
    // The mismatch is only reported; both blocks are kept.
    EXPECT_EQ(nodes.blocks.size(), 2u);
}

TEST(BlocksReader, HugeOrMissingHeaderCountsAreHarmless) {
    WorkDir dir;
    Nodes nodes;
    // Counts at and beyond the int range stop nothing: the announced total is reported as −1 and
    // the single block is still read.
    EXPECT_EQ(readBlocks(dir,
                         "x\nNumSoftRectangularBlocks : 2147483647\nNumHardRectilinearBlocks : 99999999999999\n"
                         "NumTerminals : -2147483648\n" +
                             blockLine("A", 1, 1, 2, 1) + "\n",
                         nodes),
              kDebug + "ERROR| in parsing .blocks file. No: of blocks do not tally 1 vs -1\n");
    EXPECT_EQ(nodes.blocks.size(), 1u);

    Nodes none;
    // Without the count lines the block line is not taken as a block, and no tally message
    // appears.
    EXPECT_EQ(readBlocks(dir, "no header at all\n" + blockLine("A", 1, 1, 2, 1) + "\n", none), kDebug);
    EXPECT_TRUE(none.blocks.empty());
}

TEST(BlanksReader, SetsAllowancesByBlockNumber) {
    WorkDir dir;
    Nodes nodes;
    const std::string blocks = blocksFile(
        {blockLine("A", 5, 5, 2, 1), blockLine("B", 5, 5, 2, 1), blockLine("C", 5, 5, 2, 1), "T terminal"}, 3);
    // Each blanks entry is a block number, a horizontal and a vertical allowance, split by spaces
    // or tabs; block 0's second entry replaces its first.
    EXPECT_EQ(readBlanks(dir, blocks, "0  4  4\n1 6\t7\n0  4.5  3\n2 1", nodes), "");
    EXPECT_EQ(nodes.blocks[0].hAllow, 4.5f);
    EXPECT_EQ(nodes.blocks[0].vAllow, 3);
    EXPECT_EQ(nodes.blocks[1].hAllow, 6);
    EXPECT_EQ(nodes.blocks[1].vAllow, 7);
    // The last triple is cut short by the end of the file.
    EXPECT_EQ(nodes.blocks[2].hAllow, 0);
    // A pair's entry is the smaller of the two allowances, the same either way round: min(4.5, 6)
    // = 4.5 here and min(3, 7) = 3 vertically.
    EXPECT_EQ(nodes.hOverlapTable.at(0, 1), 4.5f);
    EXPECT_EQ(nodes.hOverlapTable.at(1, 0), 4.5f);
    EXPECT_EQ(nodes.vOverlapTable.at(0, 1), 3);
    // The diagonal holds a block's own allowance, and block 2's zero makes its entry against block
    // 1 zero.
    EXPECT_EQ(nodes.vOverlapTable.at(1, 1), 7);
    EXPECT_EQ(nodes.hOverlapTable.at(2, 1), 0);
    // The table has one row per block; the terminal gets none.
    EXPECT_EQ(nodes.hOverlapTable.size(), 3u);
}

TEST(BlanksReader, AllowancesFourAndSixGiveFourBothWays) {
    WorkDir dir;
    Nodes nodes;
    readBlanks(dir, blocksFile({blockLine("A", 5, 5, 2, 1), blockLine("B", 5, 5, 2, 1)}), "0  4  4\n1  6  6\n", nodes);
    // Allowances 4 and 6 give 4 off the diagonal in both tables and 6 on block 1's diagonal.
    for (const auto* table : {&nodes.hOverlapTable, &nodes.vOverlapTable}) {
        EXPECT_EQ(table->at(0, 1), 4);
        EXPECT_EQ(table->at(1, 0), 4);
        EXPECT_EQ(table->at(1, 1), 6);
    }
}

TEST(BlanksReader, IndexOutsideTheBlocksIsWarnedAndIgnored) {
    WorkDir dir;
    Nodes nodes;
    const std::string blocks = blocksFile({blockLine("A", 5, 5, 2, 1), blockLine("B", 5, 5, 2, 1), "T terminal"}, 2);
    // With two blocks (the terminal takes no number) index 2 is already outside, as are −1 and the
    // oversized number; each is warned with the index as written, and the entries after them are
    // still read.
    EXPECT_EQ(readBlanks(dir, blocks, "2  4  4\n-1  3  3\n99999999999  1 1\n1  2  2\n", nodes),
              "WARNING| in parseBlanks(), index = 2\nWARNING| in parseBlanks(), index = -1\n"
              "WARNING| in parseBlanks(), index = 99999999999\n");
    // The bad entries leave block 0 untouched; the last valid line sets block 1.
    EXPECT_EQ(nodes.blocks[0].hAllow, 0);
    EXPECT_EQ(nodes.blocks[1].hAllow, 2);
}

TEST(BlanksReader, EmptyFileLeavesAllTablesZeroAndGarbageStopsTheList) {
    WorkDir dir;
    Nodes empty;
    // An empty blanks file prints nothing and leaves every table entry zero.
    EXPECT_EQ(readBlanks(dir, blocksFile({blockLine("A", 5, 5, 2, 1), blockLine("B", 5, 5, 2, 1)}), "", empty), "");
    EXPECT_EQ(empty.hOverlapTable.at(0, 1), 0);
    EXPECT_EQ(empty.vOverlapTable.at(1, 1), 0);

    Nodes garbage;
    // An unreadable field ends the reading with one error: the first entry stays, and the valid
    // line after the bad one is never applied.
    EXPECT_EQ(readBlanks(dir, blocksFile({blockLine("A", 5, 5, 2, 1), blockLine("B", 5, 5, 2, 1)}),
                         "0 1 1\n1 x 2\n1 3 3\n", garbage),
              "ERROR| in parseBlanks(), unreadable entry; the rest of the file is ignored\n");
    EXPECT_EQ(garbage.blocks[0].hAllow, 1);
    EXPECT_EQ(garbage.blocks[1].hAllow, 0);
}

TEST(PlacementReader, SetsPositionsSizesAndOrientations) {
    WorkDir dir;
    Nodes nodes;
    readBlocks(
        dir,
        blocksFile({blockLine("A", 5, 6, 2, 1), blockLine("B", 5, 6, 2, 1), blockLine("C", 5, 6, 2, 1), "B terminal"},
                   3),
        nodes);
    // The header, blank and comment lines are skipped; an entry names a block, then x and y,
    // optionally a DIMS size and an orientation after a colon.
    dir.write("b.pl",
              "UCLA pl 1.0\n\nA 10 20 : E\n# comment\nB 1 2\nC 3 4 DIMS (8, 9) : FW\nnobody 7 8\n"
              "A2 1 1 : Q\nC 5 6 DIMX (1, 2\n");
    CoutCapture out;
    nodes.parsePl(dir.file("b.pl"));
    // The unknown orientation Q and the last line's size part each print an error, and the reading
    // goes on.
    EXPECT_EQ(out.str(), "ERROR: in converting char* to ORIENT\nERROR in parsing .pl file while reading in DIMS\n");
    // "nobody" and "A2" are taken as block 0.
    EXPECT_EQ(nodes.blocks[0].x, 1);
    // A2 1 1 is the last entry taken for block 0, so its position wins, and after the unreadable Q
    // the orientation is N.
    EXPECT_EQ(nodes.blocks[0].y, 1);
    EXPECT_EQ(nodes.blocks[0].orient, ORIENT::N);
    // B names the terminal, which takes over the block's name.
    EXPECT_EQ(nodes.terminals[0].x, 1);
    // Block B itself is never moved.
    EXPECT_EQ(nodes.blocks[1].x, 0);
    // C's later line wins: x 5 and the size 1 by 2 are taken despite the error, and FW from its
    // earlier line stays because the later line names no orientation.
    EXPECT_EQ(nodes.blocks[2].x, 5);
    EXPECT_EQ(nodes.blocks[2].width, 1);
    EXPECT_EQ(nodes.blocks[2].height, 2);
    EXPECT_TRUE(nodes.blocks[2].sizeFromPl);
    EXPECT_EQ(nodes.blocks[2].orient, ORIENT::FW);
}

TEST(PlacementReader, NamesWithoutBlocksAreIgnored) {
    WorkDir dir;
    Nodes nodes;
    // With no blocks read, an entry with size and orientation changes nothing and prints nothing.
    dir.write("b.pl", "head\nX 1 2 DIMS (3, 4) : S\n");
    CoutCapture out;
    nodes.parsePl(dir.file("b.pl"));
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(nodes.blocks.empty());
}

TEST(CompanionReaders, MissingOptionalFilesAreNoticed) {
    WorkDir dir;
    Nodes nodes;
    CoutCapture out;
    // A missing .pl prints an error and a missing .times a warning; neither stops the run, and a
    // readable times file prints nothing.
    nodes.parsePl(dir.file("none.pl"));
    nodes.parseTimes(dir.file("none.times"));
    dir.write("b.times", "3 2\n1 2 3\n");
    nodes.parseTimes(dir.file("b.times"));
    EXPECT_EQ(out.str(),
              "ERROR: .pl file could not be opened successfully\n"
              "WARNING| .times file could not be opened successfully\n");
}

TEST(OrientDeathTest, PutOrientAcceptsOnlyTheEight) {
    Node node = Node::rectangle("A", 1, 1, 0);
    node.putOrient(ORIENT::FS);
    EXPECT_EQ(node.orient, ORIENT::FS);
    // A value past the eight orientations ends the process; EXPECT_DEATH runs the call in a child
    // and matches its message, with the bracket escaped for the pattern.
    EXPECT_DEATH(node.putOrient(static_cast<ORIENT>(8)), "bad orient handed to putOrient  \\(Fatal error in Node:");
}

TEST(NodeConstruction, AreaAndAspectGiveBackTheRectangle) {
    for (int w : {1, 3, 7, 29, 37, 41, 997})
        for (int h : {1, 3, 11, 40, 59, 1000}) {
            // The size is rebuilt from area w × h and aspect w / h and must match exactly; for w 3
            // and h 40, area 120 and aspect 0.075 give back 3 by 40.
            const Node node("n", static_cast<float>(w * h), static_cast<float>(w) / static_cast<float>(h), 1, 0, false);
            EXPECT_EQ(node.width, w);
            EXPECT_EQ(node.height, h);
        }
    // Sides of six digits pass through rectangle unchanged.
    const Node big = Node::rectangle("big", 123457, 98765, 0);
    EXPECT_EQ(big.width, 123457);
    EXPECT_EQ(big.height, 98765);
}

// The checking pass prints nothing on a sound file and stops on too many blocks.
TEST(BlockInfoCheck, SoundFileIsQuietAndKeepsTheBlocks) {
    WorkDir dir;
    dir.write("b.blocks",
              blocksFile({blockLine("A", 3, 4, 9, 2), "S other", "A2 hardrectilinear 4 (0,0) (0,1) (2,1) (2,0)"}, 2));
    CoutCapture out;
    const tarselfp::MixedBlockInfoType info(dir.file("b.blocks"), "blocks");
    EXPECT_EQ(out.str(), "");
    // The two blocks read are followed by two entries named LEFT and BOTTOM, so four in all.
    ASSERT_EQ(info.blocks.size(), 4u);
    EXPECT_EQ(info.blocks[0].width, 3);
    EXPECT_EQ(info.blocks[0].height, 4);
    EXPECT_EQ(info.blocks[0].vsbShots, 9);
    EXPECT_EQ(info.blocks[1].cpShots, 1);
    EXPECT_EQ(info.blocks[2].name, "LEFT");
    EXPECT_EQ(info.blocks[3].name, "BOTTOM");
}

TEST(BlockInfoCheck, ReportsPolygonsBracketsAndTally) {
    WorkDir dir;
    dir.write("b.blocks",
              "NumSoftRectangularBlocks : 1\nNumHardRectilinearBlocks : 2\nNumTerminals : 1\n"
              "S softrectangular 16 1 1\nT terminal\nP hardrectilinear 5 (0,0) (0,1) (1,1) (1,0) (0,0) 4 x\n");
    CoutCapture out;
    const tarselfp::MixedBlockInfoType info(dir.file("b.blocks"), "blocks");
    // This pass counts the terminal on both sides: 3 lines found against 1 + 2 + 1 announced.
    EXPECT_EQ(out.str(), kPolygon + "ERROR| in parsing .blocks file. No: of blocks do not tally 3 vs 4\n");
    EXPECT_EQ(info.blocks[0].width, 4);
    EXPECT_EQ(info.blocks[1].vsbShots, 4);
    EXPECT_EQ(info.blocks[1].cpShots, 1);
    EXPECT_EQ(info.numTerminals, 1);
}

TEST(BlockInfoCheck, StopsOverFilesAndFormats) {
    WorkDir dir;
    dir.write("b.blocks", blocksFile({blockLine("A", 1, 1, 2, 1), blockLine("B", 1, 1, 2, 1),
                                      blockLine("C", 1, 1, 2, 1), blockLine("D", 1, 1, 2, 1)},
                                     1));
    struct Case {
        std::string file;
        const char* format;
        std::string message;
        int status;
    };
    // Four blocks against an announced 1 stop the blocks format; txt and bookshelf stop with their
    // own message instead; a missing file stops on opening even with txt, so the file is opened
    // before the format is looked at.
    const Case cases[] = {
        {"b.blocks", "blocks", "ERROR: too many hard block specified.", 1},
        {"b.blocks", "txt", "Sorry| .txt format isn't supported now.", 0},
        {"b.blocks", "bookshelf", "ERROR| format should be blocks or txt, format = bookshelf", 1},
        {"missing.blocks", "txt", "ERROR: cannot open file " + dir.file("missing.blocks"), 1},
    };
    for (const Case& c : cases) {
        CoutCapture out;
        // The temporary is built only for its checks; failureOf catches the Failure it throws.
        const common::Failure failure = failureOf([&] { tarselfp::MixedBlockInfoType(dir.file(c.file), c.format); });
        EXPECT_EQ(failure.what(), c.message);
        EXPECT_EQ(failure.status(), c.status) << c.message;
        // The failure carries the message; the pass itself prints nothing of it.
        EXPECT_EQ(out.str(), "") << c.message;
    }
}

TEST(NodesReaders, MissingBlocksOrBlanksStopTheRun) {
    WorkDir dir;
    Nodes nodes;
    CoutCapture out;
    const common::Failure blocks = failureOf([&] { nodes.parseNodes(dir.file("none.blocks")); });
    // A missing .blocks throws status 0 and a missing .blanks status 255; only the debug line,
    // printed before the blocks file is opened, reaches the output.
    EXPECT_EQ(blocks.what(), std::string("ERROR: .blocks file could not be opened successfully"));
    EXPECT_EQ(blocks.status(), 0);
    const common::Failure blanks = failureOf([&] { nodes.parseBlanks(dir.file("none.blanks")); });
    EXPECT_EQ(blanks.what(), std::string("ERROR: .blanks file could not be opened successfully"));
    EXPECT_EQ(blanks.status(), 255);
    EXPECT_EQ(out.str(), "DEBUG| parseNodes()\n");
}

}  // namespace
