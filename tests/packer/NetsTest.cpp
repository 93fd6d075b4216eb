// The nets and weights readers and the attachment of pins to nodes.
#include <gtest/gtest.h>

#include <string>

#include "PackerTestSupport.h"
#include "WorkDir.h"
#include "db/Nets.h"
#include "db/Nodes.h"

namespace {

using tarselfp::Nets;
using tarselfp::Nodes;
using tarselfp::ORIENT;

// The Nets reader gets the base path and opens b.nets and b.wts itself. An empty wts text writes
// no file, so the missing-weights warning is expected. Only output printed during construction is
// captured.
std::string readNets(const WorkDir& dir, const std::string& nets, const std::string& wts, Nets& out) {
    dir.write("b.nets", nets);
    if (!wts.empty()) dir.write("b.wts", wts);
    CoutCapture capture;
    out = Nets(dir.file("b"));
    return capture.str();
}

// Each test that writes no b.wts expects this line at the end of the reader's output.
const std::string kNoWeights = "WARNING: .wts file could not be opened successfully\n";

TEST(NetsReader, MissingFilesGiveTheTwoNoticesAndNoNets) {
    WorkDir dir;
    CoutCapture capture;
    const Nets nets(dir.file("b"));
    EXPECT_EQ(capture.str(), "ERROR: .nets file could not be opened successfully\n" + kNoWeights);
    EXPECT_EQ(nets.numNets(), 0u);
    EXPECT_EQ(nets.numPins(), 0u);
}

TEST(NetsReader, ReadsNetsPinsAndOffsets) {
    WorkDir dir;
    Nets nets;
    const std::string text =
        "UCLA nets 1.0\n# comment\nNumNets : 2\nNumPins : 5\n"
        "NetDegree : 3 n1\na1 B : %50 %-25\n\na2 I\np1 O :\t%10 %20\n"
        "NetDegree : 2\n# inside\na1 B\na2 B\n";
    // Comment and blank lines are skipped. Offsets are percentages, so %50 gives 0.5 and %-25
    // gives -0.25.
    EXPECT_EQ(readNets(dir, text, "", nets), kNoWeights);
    ASSERT_EQ(nets.numNets(), 2u);
    EXPECT_EQ(nets.numPins(), 5u);
    const tarselfp::Net& first = nets.nets[0];
    EXPECT_EQ(first.name, "n1");
    EXPECT_EQ(first.number, 0);
    EXPECT_EQ(first.weight, 1);
    ASSERT_EQ(first.pins.size(), 3u);
    EXPECT_EQ(first.pins[0].nodeName, "a1");
    EXPECT_EQ(first.pins[0].offX, 0.5f);
    EXPECT_EQ(first.pins[0].offY, -0.25f);
    // Before any orientation is applied, the current offset equals the offset that was read.
    EXPECT_EQ(first.pins[0].curY, -0.25f);
    EXPECT_FALSE(first.pins[0].noOffset);
    // A pin without a colon part is marked noOffset, and its offset stays 0.
    EXPECT_TRUE(first.pins[1].noOffset);
    EXPECT_EQ(first.pins[1].offX, 0);
    EXPECT_EQ(first.pins[2].offY, 0.2f);
    EXPECT_EQ(first.pins[2].net, 0);
    // The second net has no name in the file, and the test expects the name N1 for it.
    EXPECT_EQ(nets.nets[1].name, "N1");
    EXPECT_EQ(nets.nets[1].pins[1].net, 1);
}

TEST(NetsReader, CountsAndDegreesThatDisagreeAreReported) {
    WorkDir dir;
    Nets nets;
    const std::string text =
        "nets\nNumNets : 2\nNumPins : 4\n"
        "NetDegree : 2 a\nx B\ny B\n"
        "NetDegree : 2 b\nx B : 50 50\ny B\n"
        "NetDegree : 1 c\nz B - %1 %2\n";
    // Net b's pin writes 50 without %, so only 1 of its 2 pins counts. Net c's pin uses - instead
    // of :, so 0 of 1 counts. The pin total 2 + 1 + 0 = 3 is compared with the declared 4.
    EXPECT_EQ(readNets(dir, text, "", nets),
              "expecting %\n"
              "ERROR in parsing .nets file. For net b netDegree do not match with no: of pins. 1 vs 2\n\n"
              "error in parsing\nexpecting %\n"
              "ERROR in parsing .nets file. For net c netDegree do not match with no: of pins. 0 vs 1\n\n"
              "Error in parsing .nets file. Number of nets do not tally 3 vs 2\n"
              "Error in parsing .nets file. Number of pins do not tally 3 vs 4\n" +
                  kNoWeights);
    // All three nets are kept, even though the header declares 2.
    EXPECT_EQ(nets.numNets(), 3u);
}

TEST(NetsReader, WeightsOfKnownNets) {
    WorkDir dir;
    Nets nets;
    EXPECT_EQ(
        readNets(dir, "nets\nNumNets : 1\nNumPins : 1\nNetDegree : 1 n1\na B\n", "wts\nn1 2.5\n\nghost 3\n", nets),
        "ERROR in parsing .wts file. Net ghost has weight, but is not defined in .nets file\n");
    // The known net takes its weight from b.wts, while the name unknown to .nets is reported; the
    // blank line between them is skipped.
    EXPECT_EQ(nets.nets[0].weight, 2.5f);
}

TEST(NetsReader, GarbledFilesEndQuietly) {
    const std::string texts[] = {"", "nets\nNumNets : x\n", "nets\nNumNets : 3\nNumPins : 3\nNetDegree",
                                 "h\nNumNets : 1\nNumPins : 1\n%%%% B :",
                                 "h\nNumNets : 0\nNumPins : 0\na B : %1\nNetDegree : 99999999999999999999999 q\n"};
    for (const std::string& text : texts) {
        WorkDir dir;
        Nets nets;
        readNets(dir, text, "", nets);
        // Only an upper bound is checked; each text must end reading without a crash.
        EXPECT_LE(nets.numNets(), 1u) << text;
    }
}

TEST(AttachPins, PinsReachTheirNodes) {
    WorkDir dir;
    Nets nets;
    readNets(dir, "nets\nNumNets : 2\nNumPins : 4\nNetDegree : 2 n1\nA B\nT B\nNetDegree : 2 n2\nB B\nghost B\n", "",
             nets);
    Nodes nodes = makeNodes({makeBlock(0, 10, 20), makeBlock(1, 10, 20)});
    nodes.blocks[0].name = "A";
    nodes.blocks[1].name = "B";
    // Terminals live in their own list, and pins named after them are flagged isTerminal.
    nodes.terminals.emplace_back("T", 0.0f, 1.0f, 1.0f, 0, true);
    tarselfp::attachPins(nodes, nets);

    ASSERT_EQ(nodes.blocks[0].pins.size(), 2u);  // A, and the unknown ghost
    EXPECT_EQ(nodes.blocks[0].pins[0].net, 0);
    EXPECT_EQ(nodes.blocks[0].pins[1].net, 1);
    EXPECT_EQ(nodes.blocks[0].pins[1].pin, 1);
    ASSERT_EQ(nodes.terminals[0].pins.size(), 1u);
    EXPECT_TRUE(nets.nets[0].pins[1].isTerminal);
    EXPECT_EQ(nets.nets[1].pins[0].node, 1);
    // With no orientation set, attaching pins leaves the size unchanged.
    EXPECT_EQ(nodes.blocks[0].width, 10);
}

TEST(AttachPins, QuarterTurnsExchangeSizeAndTurnOffsets) {
    WorkDir dir;
    Nets nets;
    readNets(dir, "nets\nNumNets : 1\nNumPins : 3\nNetDegree : 3 n1\nA B : %10 %20\nB B : %10 %20\nC B : %10 %20\n", "",
             nets);
    Nodes nodes = makeNodes({makeBlock(0, 10, 20), makeBlock(1, 10, 20), makeBlock(2, 10, 20)});
    const char* names[] = {"A", "B", "C"};
    for (int k = 0; k < 3; ++k) nodes.blocks[static_cast<std::size_t>(k)].name = names[k];
    nodes.blocks[0].putOrient(ORIENT::E);
    nodes.blocks[1].putOrient(ORIENT::FW);
    nodes.blocks[1].sizeFromPl = true;
    nodes.blocks[2].putOrient(ORIENT::S);
    tarselfp::attachPins(nodes, nets);

    // Quarter turn E exchanges the 10 by 20 size. The FW block, marked sizeFromPl, and the
    // half-turned S block both keep width 10.
    EXPECT_EQ(nodes.blocks[0].width, 20);
    EXPECT_EQ(nodes.blocks[0].height, 10);
    EXPECT_EQ(nodes.blocks[1].width, 10);
    EXPECT_EQ(nodes.blocks[2].width, 10);
    const auto& pins = nets.nets[0].pins;
    EXPECT_EQ(pins[0].orient, ORIENT::E);
    // The offset (0.1, 0.2) under E becomes (0.2, -0.1), the same turn as the table below gives
    // for (1, 2).
    EXPECT_EQ(pins[0].curX, 0.2f);
    EXPECT_EQ(pins[0].curY, -0.1f);
    EXPECT_EQ(pins[1].curX, -0.2f);
    EXPECT_EQ(pins[1].curY, -0.1f);
    EXPECT_EQ(pins[2].curX, -0.1f);
    EXPECT_EQ(pins[2].curY, -0.2f);
}

TEST(AttachPins, WithoutBlocksUnknownNamesAreDropped) {
    WorkDir dir;
    Nets nets;
    readNets(dir, "nets\nNumNets : 1\nNumPins : 1\nNetDegree : 1 n1\nghost B\n", "", nets);
    Nodes nodes;
    tarselfp::attachPins(nodes, nets);
    EXPECT_EQ(nets.nets[0].pins[0].node, -1);
}

TEST(PinOrientation, EveryOrientationTurnsTheOffset) {
    struct Case {
        ORIENT orient;
        float x;
        float y;
    };
    const Case cases[] = {{ORIENT::N, 1, 2},   {ORIENT::E, 2, -1}, {ORIENT::S, -1, -2}, {ORIENT::W, -2, 1},
                          {ORIENT::FN, -1, 2}, {ORIENT::FE, 2, 1}, {ORIENT::FS, 1, -2}, {ORIENT::FW, -2, -1}};
    for (const Case& c : cases) {
        tarselfp::Pin pin;
        pin.offX = 1;
        pin.offY = 2;
        pin.changeOrient(c.orient);
        EXPECT_EQ(pin.curX, c.x);
        EXPECT_EQ(pin.curY, c.y);
    }
    tarselfp::Pin pin;
    pin.offX = 1;
    CoutCapture capture;
    // 9 is not one of the eight orientations listed above; the test expects an error line and curX
    // left at 0.
    pin.changeOrient(static_cast<ORIENT>(9));
    EXPECT_EQ(capture.str(), "ERROR in changeOrient \n");
    EXPECT_EQ(pin.curX, 0);
}

}  // namespace
