/*
 * Checks the layout files the planner writes, end to end and at the stream level. The
 * parameterised test runs torvel in a scratch WorkDir to write a plan plus GDS and OASIS files,
 * has KLayout print what it reads back through layout_dump.py, parses that text into a LayoutDump,
 * and compares the top cell and every character cell with the plan text. Further tests render a
 * PNG through KLayout and put a failing fake klayout on PATH to show that failed writes leave the
 * directory as it was. The rest call setLayoutOption, gdsReal and stencilGds directly to check
 * option ranges, real encoding, record framing and the 32-bit coordinate limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "WorkDir.h"
#include "driver/StencilGds.h"

namespace {

// Both script paths are absolute, built from the TORVEL_SOURCE_DIR macro, so KLayout finds them
// from inside any WorkDir.
const std::string kDumpScript = std::string(TORVEL_SOURCE_DIR) + "/tests/planner/driver/layout_dump.py";
const std::string kRenderScript = std::string(TORVEL_SOURCE_DIR) + "/bench/layout-png.py";

// What KLayout read from a layout file (see layout_dump.py), keyed by cell.
struct LayoutDump {
    // Kept as the text KLayout printed, so it is compared as a string with LayoutCase::dbu, e.g.
    // "0.001".
    std::string dbu;
    // expectTopCell requires exactly one entry here, "STENCIL".
    std::vector<std::string> tops;
    // Keyed by cell, so a second instance of one cell overwrites the first; instances still counts
    // both, and the count check against the plan catches that.
    std::map<std::string, std::string> placements;  // cell: "x y angle mirrored magnification"
    std::vector<std::string> topBoxes;              // "layer/datatype x0 y0 x1 y1"
    std::map<std::string, std::string> layers;      // "cell layer/datatype": "x0 y0 x1 y1 area"
    std::map<std::string, std::string> overlaps;    // cell: area shared by its layers
    std::map<std::string, std::string> texts;       // cell: "layer/datatype string x y"
    // Counts every inst line, independent of how many distinct keys placements ends up with.
    int instances = 0;
};

// Skips the whitespace after the fields already read and returns the rest of the line unsplit, so
// multi-field values are compared as one string.
std::string rest(std::istringstream& in) {
    std::string text;
    std::getline(in >> std::ws, text);
    return text;
}

// Each dump line starts with a kind word, and lines of any other kind are ignored. dbu reads one
// token, while the other kinds read the cell (plus the layer for layer lines) and keep the rest of
// the line. The cell token of a box line is read and dropped, and every box goes to topBoxes.
LayoutDump parseDump(const std::string& text) {
    LayoutDump dump;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::string kind, cell;
        in >> kind;
        if (kind == "dbu") {
            in >> dump.dbu;
        } else if (kind == "top") {
            dump.tops.push_back(rest(in));
        } else if (kind == "inst") {
            in >> cell;
            dump.placements[cell] = rest(in);
            ++dump.instances;
        } else if (kind == "box") {
            in >> cell;
            dump.topBoxes.push_back(rest(in));
        } else if (kind == "layer") {
            std::string layer;
            in >> cell >> layer;
            // The key joins cell and layer with a space, e.g. "C3 1/0", the same form
            // expectCharacterCells looks up.
            dump.layers[cell + " " + layer] = rest(in);
        } else if (kind == "overlap") {
            in >> cell;
            dump.overlaps[cell] = rest(in);
        } else if (kind == "text") {
            in >> cell;
            dump.texts[cell] = rest(in);
        }
    }
    return dump;
}

// Takes the vector by value so the caller's order is untouched; every line, the last included,
// ends in "\n", and no lines give "".
std::string sortedLines(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The dumps of the layout files "a.gds,b.oas", by file, their lines sorted
// (the formats differ in cell order). One KLayout run reads them all.
std::map<std::string, std::string> dumpTexts(const WorkDir& dir, const std::string& files) {
    // One batch run (-b) executes the script (-r) with the variable sources set by -rd. EXPECT
    // rather than ASSERT is needed because gtest's ASSERT cannot return from a function that
    // returns a value; on failure whatever output exists is still parsed.
    const WorkDir::Result r = dir.run("klayout -b -r " + kDumpScript + " -rd sources=" + files);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    std::map<std::string, std::vector<std::string>> lines;
    std::string file;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 is a prefix test; a "file NAME" line switches the current file,
        // and lines before any such line collect under the empty name.
        if (line.rfind("file ", 0) == 0)
            file = line.substr(5);
        else
            lines[file].push_back(line);
    }
    std::map<std::string, std::string> dumps;
    // Sorting makes the GDS and OASIS dumps comparable, since the two formats list cells in
    // different orders.
    for (auto& [name, fileLines] : lines) dumps[name] = sortedLines(fileLines);
    return dumps;
}

// One character line of the plan, its fields in the order of the plan's column comment.
struct PlanLine {
    long long id, row, x, y, length, width, blank1, blank2;
};

// Keeps only lines that start with a digit, which skips header lines such as "type 1" and comment
// lines. Each PlanLine is value-initialised, so fields missing from a short line read as 0.
std::vector<PlanLine> planCharacters(const std::string& plan) {
    std::vector<PlanLine> characters;
    std::istringstream lines(plan);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
        PlanLine c{};
        std::istringstream(line) >> c.id >> c.row >> c.x >> c.y >> c.length >> c.width >> c.blank1 >> c.blank2;
        characters.push_back(c);
    }
    return characters;
}

// Searches for the key preceded by a newline and followed by a space, so a key only matches at the
// start of a line and not as part of a longer key. For "...\nrows 2\n" and key "rows", the number
// is parsed from the text after "\nrows ", which gives 2. A missing key gives -1, and a key on the
// very first line is not found.
long long planHeader(const std::string& plan, const std::string& key) {
    const size_t at = plan.find("\n" + key + " ");
    return at == std::string::npos ? -1 : std::stoll(plan.substr(at + key.size() + 2));
}

// Joins the values with single spaces and no trailing space: {0, 0, 40, 40} gives "0 0 40 40".
std::string joined(std::initializer_list<long long> values) {
    std::string text;
    for (long long v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
    return text;
}

// One run form: the torvel arguments, the dbu text KLayout must report, and the layer numbers
// expected for character, blank and outline shapes.
struct LayoutCase {
    const char* name;
    std::string arguments;
    std::string dbu;
    int character, blank, outline;
};

// Lets gtest name the case in failure messages instead of dumping its bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

// Formats KLayout's layer/datatype pair: (1, 0) gives "1/0".
std::string layerName(int layer, int datatype) { return std::to_string(layer) + "/" + std::to_string(datatype); }

// Every character of the plan is its own cell, placed at its position without
// rotation, with its pattern area on one layer, exactly the rest of its extent
// on the other, and its id as a text inside the pattern area.
void expectCharacterCells(const LayoutDump& dump, const std::vector<PlanLine>& characters, bool rows,
                          const LayoutCase& c) {
    // Exactly one instance per plan character.
    EXPECT_EQ(dump.instances, static_cast<int>(characters.size()));
    for (const PlanLine& p : characters) {
        const std::string cell = "C" + std::to_string(p.id);
        SCOPED_TRACE(cell);
        // Placement text is x and y, then rotation 0.0, not mirrored and magnification 1.0.
        EXPECT_EQ(dump.placements.at(cell), joined({p.x, p.y}) + " 0.0 False 1.0");
        // Rows put blank1 on the left and blank2 on the right with no vertical blank. Other types
        // use blank1 on both sides and blank2 top and bottom. Example row character of length 40,
        // width 40, blanks 4 and 6: core x 4..34, y 0..40, area 1200. Example 2D character of
        // length 30, width 40, blanks 2 and 3: x 2..28, y 3..37, area 884.
        const long long x0 = p.blank1, x1 = p.length - (rows ? p.blank2 : p.blank1);
        const long long y0 = rows ? 0 : p.blank2, y1 = p.width - y0;
        const long long core = (x1 - x0) * (y1 - y0);
        EXPECT_EQ(dump.layers.at(cell + " " + layerName(c.character, 0)), joined({x0, y0, x1, y1, core}));
        EXPECT_EQ(dump.layers.at(cell + " " + layerName(c.blank, 0)),
                  joined({0, 0, p.length, p.width, p.length * p.width - core}));
        EXPECT_EQ(dump.overlaps.at(cell), "0");
        std::istringstream text(dump.texts.at(cell));
        std::string layer, label;
        long long tx = 0, ty = 0;
        text >> layer >> label >> tx >> ty;
        EXPECT_EQ(layer, layerName(c.character, 0));
        EXPECT_EQ(label, std::to_string(p.id));
        // The id label only has to lie within the core rectangle, edges included.
        EXPECT_TRUE(x0 <= tx && tx <= x1 && y0 <= ty && ty <= y1) << tx << " " << ty;
    }
}

// The top cell holds the outline and, for rows, one box per row stacked from 0.
void expectTopCell(const LayoutDump& dump, const std::string& plan, const std::vector<PlanLine>& characters,
                   const LayoutCase& c) {
    // ASSERT leaves only this helper, and the caller's remaining checks still run.
    ASSERT_EQ(dump.tops, std::vector<std::string>{"STENCIL"});
    std::vector<std::string> expected;
    // For rows, the outline's datatype 0 box spans capacity by rows × row height, and one datatype
    // 1 box per row follows. The row height is the first character's width, or 0 if the plan has
    // none. Capacity 100, 2 rows of height 40 and outline layer 10 give "10/0 0 0 100 80", "10/1 0
    // 0 100 40" and "10/1 0 40 100 80".
    if (planHeader(plan, "type") == 1) {
        const long long rows = planHeader(plan, "rows"), capacity = planHeader(plan, "capacity");
        const long long height = characters.empty() ? 0 : characters.front().width;
        expected.push_back(layerName(c.outline, 0) + " " + joined({0, 0, capacity, rows * height}));
        for (long long r = 0; r < rows; ++r)
            expected.push_back(layerName(c.outline, 1) + " " + joined({0, r * height, capacity, (r + 1) * height}));
    } else {
        // Any other type gives a single square outline of the plan's side.
        const long long side = planHeader(plan, "side");
        expected.push_back(layerName(c.outline, 0) + " " + joined({0, 0, side, side}));
    }
    // Both lists are sorted because the dump's box order is not fixed.
    std::vector<std::string> boxes = dump.topBoxes;
    std::sort(boxes.begin(), boxes.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(boxes, expected);
}

class LayoutFiles : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutFiles, KLayoutReadsEveryCharacterBackAsPlanned) {
    const LayoutCase& c = GetParam();
    WorkDir dir;
    // One torvel run writes the plan, the GDS and the OASIS file, so all three describe the same
    // stencil.
    const WorkDir::Result run = dir.run("./torvel " + c.arguments + " -plan plan.txt -gds s.gds -oas s.oas");
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string plan = dir.read("plan.txt");
    const std::vector<PlanLine> characters = planCharacters(plan);
    // An empty plan would make every per-character check pass vacuously.
    ASSERT_FALSE(characters.empty());

    std::map<std::string, std::string> dumps = dumpTexts(dir, "s.gds,s.oas");
    // operator[] yields an empty dump if KLayout printed nothing for s.gds, and the checks below
    // then fail.
    const LayoutDump dump = parseDump(dumps["s.gds"]);
    EXPECT_EQ(dump.dbu, c.dbu);
    expectTopCell(dump, plan, characters, c);
    expectCharacterCells(dump, characters, planHeader(plan, "type") == 1, c);
    // After sorting, the OASIS dump must equal the GDS dump line for line, so both formats carry
    // the same cells, shapes and texts.
    EXPECT_EQ(dumps["s.oas"], dumps["s.gds"]);
    // A successful run leaves no ".tmp" names behind.
    for (const std::string& name : dir.entries()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

// The rows case keeps the default dbu 0.001 and layers 1, 2 and 10. The 2D case sets dbu and all
// three layers from the command line. Each case's name becomes the test name suffix.
INSTANTIATE_TEST_SUITE_P(
    Forms, LayoutFiles,
    testing::Values(LayoutCase{"rows", "-type 1 -algo 4 -bench benchmark/1D_60", "0.001", 1, 2, 10},
                    LayoutCase{"twod_chosen_units_and_layers",
                               "-type 2 -algo 4 -bench benchmark/2D_1000_1 -dbu 0.01 -charLayer 5 -blankLayer 7 "
                               "-outlineLayer 63",
                               "0.01", 5, 7, 63}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(LayoutPicture, KLayoutRendersTheStencilToPng) {
    WorkDir dir;
    ASSERT_EQ(dir.run("./torvel -type 2 -algo 4 -bench benchmark/2D_tiny -gds s.gds").status, 0);
    const WorkDir::Result r =
        dir.run("klayout -b -r " + kRenderScript + " -rd source=s.gds -rd target=s.png -rd width=400");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string png = dir.read("s.png");
    // At least 24 bytes are needed so that reading offsets 16 through 23 stays within the string.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // Reads four bytes from the given offset as a big-endian unsigned value; each byte is cast to
    // unsigned char first so that bytes of 0x80 and above are not sign-extended.
    const auto big = [&](size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(big(16), 400u);  // IHDR width
    // The height only has to be positive; it follows from the stencil's proportions.
    EXPECT_GT(big(20), 0u);
}

TEST(LayoutFailure, NothingIsLeftWhenAFileCannotBeWritten) {
    WorkDir dir;
    // A converter that leaves half a file and fails.
    ASSERT_EQ(dir.run("mkdir fake").status, 0);
    // The fake script writes "half" into every file named by a target= argument and then exits 1,
    // so partial files remain unless torvel removes them.
    dir.write("fake/klayout",
              "#!/bin/sh\nfor a; do case $a in target=*) echo half > \"${a#target=}\";; esac; done\nexit 1\n");
    ASSERT_EQ(dir.run("chmod +x fake/klayout").status, 0);
    // Snapshot of the directory, compared again after the failing run.
    const std::vector<std::string> before = dir.entries();
    // Prepending fake to PATH makes any klayout call torvel makes reach the fake; the GDS target
    // lies in a directory that does not exist.
    const WorkDir::Result r = dir.run(
        "PATH=$PWD/fake:$PATH ./torvel -type 1 -algo 4 -bench benchmark/1D_60 "
        "-gds missing/s.gds -oas s.oas");
    // Both targets fail, each gets its own error line, and the run exits with 255.
    EXPECT_EQ(r.status, 255);
    EXPECT_NE(r.out.find("ERROR| can NOT write file: missing/s.gds\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ERROR| can NOT write file: s.oas\n"), std::string::npos) << r.out;
    // The same entries as before: no half-written s.oas and no temporary files.
    EXPECT_EQ(dir.entries(), before);
}

TEST(LayoutOptions, TakeOnlyValidUnitsAndLayers) {
    struct Case {
        const char* option;
        const char* value;
        bool valid;
    };
    for (const Case& c : std::vector<Case>{{"-dbu", "0.005", true},
                                           {"-dbu", "0", false},
                                           {"-dbu", "-1", false},
                                           {"-dbu", "nan", false},
                                           {"-dbu", "1e999", false},
                                           {"-dbu", "1e-90", false},
                                           {"-charLayer", "0", true},
                                           {"-charLayer", "32767", true},
                                           {"-charLayer", "32768", false},
                                           {"-blankLayer", "-1", false},
                                           {"-outlineLayer", "99999999999", false}}) {
        LayoutOptions options;
        // Each case starts with the opposite of the expected verdict, so the check proves that
        // setLayoutOption sets the flag either way. It returns true for any recognised option,
        // even one with a refused value.
        bool valid = !c.valid;
        EXPECT_TRUE(setLayoutOption(options, c.option, c.value, valid)) << c.option;
        EXPECT_EQ(valid, c.valid) << c.option << " " << c.value;
    }
    LayoutOptions options;
    bool valid = false;
    // An unknown option name returns false.
    EXPECT_FALSE(setLayoutOption(options, "-layer", "1", valid));
    ASSERT_TRUE(setLayoutOption(options, "-blankLayer", "9", valid));
    EXPECT_EQ(options.blankLayer, 9);
    ASSERT_TRUE(setLayoutOption(options, "-blankLayer", "40000", valid));
    EXPECT_EQ(options.blankLayer, 9);  // a refused value leaves the setting
    ASSERT_TRUE(setLayoutOption(options, "-dbu", "0", valid));
    // The refused dbu of 0 leaves the default of 0.001 in place.
    EXPECT_DOUBLE_EQ(options.dbuMicrons, 0.001);

    WorkDir dir;
    // Through the command line, an out-of-range layer stops the run with a parse error and exit
    // status 255 before any GDS is written.
    const WorkDir::Result r = dir.run("./torvel -charLayer 70000 -gds s.gds");
    EXPECT_EQ(r.status, 255);
    EXPECT_NE(r.out.find("ERROR| can NOT parse: -charLayer 70000\n"), std::string::npos) << r.out;
    EXPECT_FALSE(dir.exists("s.gds"));
}

// Each value's whole 64-bit pattern is compared, and a mismatch prints the value.
TEST(LayoutStream, EncodesRealsInExcess64Base16) {
    for (const auto& [value, bits] : std::vector<std::pair<double, std::uint64_t>>{{0.001, 0x3E4189374BC6A7F0ULL},
                                                                                   {1e-9, 0x3944B82FA09B5A54ULL},
                                                                                   {1.0, 0x4110000000000000ULL},
                                                                                   {-2.0, 0xC120000000000000ULL},
                                                                                   {0.0, 0}})
        EXPECT_EQ(gdsReal(value), bits) << value;
}

TEST(LayoutStream, IsFramedAndRefusesCoordinatesBeyond32Bits) {
    StencilPlan plan;
    plan.type = 2;
    plan.capacity = 100;
    plan.characters = {{3, -1, 10, 20, 30, 40, 2, 3, 5}};
    const std::string gds = stencilGds(plan, LayoutOptions{});
    EXPECT_EQ(gds.substr(0, 6), std::string("\x00\x06\x00\x02\x02\x58", 6));    // HEADER 600
    EXPECT_EQ(gds.substr(gds.size() - 4), std::string("\x00\x04\x04\x00", 4));  // ENDLIB
    // A second call gives the same bytes, so the output depends only on the plan and options.
    EXPECT_EQ(stencilGds(plan, LayoutOptions{}), gds);

    plan.characters.front().x = 2147483640;  // its extent ends beyond 2^31 - 1
    // A coordinate beyond the 32-bit range makes stencilGds return an empty string rather than a
    // truncated stream.
    EXPECT_EQ(stencilGds(plan, LayoutOptions{}), "");
}

// With real patterns every plan coordinate is multiplied by the benchmark
// unit in database units: a stencil that fits in units may not fit scaled.
TEST(LayoutStream, RealPatternsScaleThePlanAndStillRefuseWhatDoesNotFit) {
    StencilPlan plan;
    plan.type = 2;
    plan.capacity = 100;
    plan.characters = {{0, -1, 10, 20, 30, 40, 2, 3, 5}};
    PatternLibrary patterns;
    patterns.dbuMicrons = 0.0005;
    patterns.unit = 10;
    // One pattern, "INV_X1", with a single four-point polygon.
    patterns.characters = {{"INV_X1", {{{30, 30}, {30, 370}, {270, 370}, {270, 30}}}}};
    const std::string plain = stencilGds(plan, LayoutOptions{});
    const std::string real = stencilGds(plan, LayoutOptions{}, &patterns);
    ASSERT_FALSE(real.empty());
    EXPECT_NE(real, plain);
    // The units record carries the patterns' database unit; the reference
    // stands at the plan's place times the unit.
    std::string units("\x00\x14\x03\x05", 4);
    // The expected record is the record header followed by gdsReal's words, most significant byte
    // first, for the unit and for that unit times 1e-6.
    for (double value : {0.0005, 0.0005e-6})
        for (int shift = 56; shift >= 0; shift -= 8) units += static_cast<char>(gdsReal(value) >> shift & 0xFF);
    EXPECT_NE(real.find(units), std::string::npos);
    // The plan places the character at x 10 and y 20, and the unit of 10 scales that to 100 and
    // 200.
    const std::string place("\x00\x0c\x10\x03\x00\x00\x00\x64\x00\x00\x00\xc8", 12);  // XY 100 200
    EXPECT_NE(real.find(place), std::string::npos);
    // Without patterns the plan coordinates are not scaled, so this XY never appears.
    EXPECT_EQ(plain.find(place), std::string::npos);

    plan.capacity = 300000000;  // 3e9 database units: beyond the stream's range, though 3e8 units fit
    EXPECT_FALSE(stencilGds(plan, LayoutOptions{}).empty());
    // Scaled by the unit of 10, the capacity of 3e8 becomes 3e9 database units, past 2^31 − 1, so
    // only the pattern form is refused.
    EXPECT_EQ(stencilGds(plan, LayoutOptions{}, &patterns), "");
}

}  // namespace
