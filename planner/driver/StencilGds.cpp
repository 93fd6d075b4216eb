/*
 * Writes a planned stencil as a GDSII byte stream. GdsStream appends big-endian records to a
 * string. stencilGds first checks with fitsStream that every coordinate fits 32 bits after
 * scaling. It then writes the library header and units, one cell per character through
 * writeCharacterCell, and last the top cell that references those cells. Plan coordinates are in
 * benchmark units and are multiplied by scaleOf, which is 1 without a pattern library. gdsReal
 * also serves setLayoutOption, which uses it to refuse a dbu the stream cannot hold.
 */
#include "driver/StencilGds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "model/DigitRule.h"

namespace {

constexpr int kLargestLayer = 32767;  // GDSII layer numbers are signed 16-bit
constexpr double kLargestDbuMicrons = 1000.0;
constexpr int kRowDatatype = 1;

// Record types with their data type byte.
enum Record : std::uint16_t {
    kHeader = 0x0002,
    kBgnLib = 0x0102,
    kLibName = 0x0206,
    kUnits = 0x0305,
    kEndLib = 0x0400,
    kBgnStr = 0x0502,
    kStrName = 0x0606,
    kEndStr = 0x0700,
    kBoundary = 0x0800,
    kSref = 0x0A00,
    kText = 0x0C00,
    kLayer = 0x0D02,
    kDatatype = 0x0E02,
    kXy = 0x1003,
    kEndEl = 0x1100,
    kSname = 0x1206,
    kTextType = 0x1602,
    kString = 0x1906,
};

struct Box {
    long long x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Appends records to the stream. Coordinates must fit 32 bits (see fitsStream).
class GdsStream {
public:
    void record(Record type, const std::vector<std::uint8_t>& data = {}) {
        // The length word counts the four header bytes (length and type) plus the data, so a
        // record without data is 4 long.
        put16(static_cast<std::uint16_t>(4 + data.size()));
        put16(type);
        bytes_.append(data.begin(), data.end());
    }
    void shorts(Record type, const std::vector<int>& values) {
        std::vector<std::uint8_t> data;
        for (int v : values) append(data, static_cast<std::uint16_t>(v), 2);
        record(type, data);
    }
    void text(Record type, const std::string& value) {
        std::vector<std::uint8_t> data(value.begin(), value.end());
        // A string of odd length gets one zero byte, which keeps its record even like every other
        // record written here.
        if (data.size() % 2 != 0) data.push_back(0);
        record(type, data);
    }
    void reals(Record type, const std::vector<double>& values) {
        std::vector<std::uint8_t> data;
        // Each real takes eight bytes in gdsReal's encoding.
        for (double v : values) append(data, gdsReal(v), 8);
        record(type, data);
    }
    void points(const std::vector<std::pair<long long, long long>>& xy) {
        std::vector<std::uint8_t> data;
        for (const auto& [x, y] : xy) {
            coordinate(data, x);
            coordinate(data, y);
        }
        record(kXy, data);
    }

    void boundary(int layer, int datatype, const Box& b) {
        // An empty box writes nothing, so a margin strip of zero width or height leaves no
        // element.
        if (b.empty()) return;
        polygon(layer, datatype, {{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}});
    }
    // The stream closes a polygon by repeating its first point.
    void polygon(int layer, int datatype, std::vector<std::pair<long long, long long>> xy) {
        // xy is taken by value, so closing it leaves the caller's polygon untouched.
        xy.push_back(xy.front());
        record(kBoundary);
        shorts(kLayer, {layer});
        shorts(kDatatype, {datatype});
        points(xy);
        record(kEndEl);
    }
    void label(int layer, const std::string& value, long long x, long long y) {
        record(kText);
        shorts(kLayer, {layer});
        shorts(kTextType, {0});
        points({{x, y}});
        text(kString, value);
        record(kEndEl);
    }
    void reference(const std::string& cell, long long x, long long y) {
        record(kSref);
        text(kSname, cell);
        points({{x, y}});
        record(kEndEl);
    }
    // Creation and modification times stay zero: the same plan gives the same bytes.
    void beginCell(const std::string& name) {
        shorts(kBgnStr, std::vector<int>(12, 0));
        text(kStrName, name);
    }

    const std::string& bytes() const { return bytes_; }

private:
    void put16(std::uint16_t v) {
        bytes_.push_back(static_cast<char>(v >> 8));
        bytes_.push_back(static_cast<char>(v & 0xFF));
    }
    static void append(std::vector<std::uint8_t>& data, std::uint64_t v, int size) {
        for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) data.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    static void coordinate(std::vector<std::uint8_t>& data, long long v) {
        // Narrowing to int32 first writes negatives in two's complement, so -1 becomes four 0xFF
        // bytes; fitsStream has already kept every value in range.
        append(data, static_cast<std::uint32_t>(static_cast<std::int32_t>(v)), 4);
    }

    std::string bytes_;
};

long long stencilHeight(const StencilPlan& plan) {
    // A type 1 plan's height is rows times rowHeight; any other plan is capacity high.
    return plan.type == 1 ? static_cast<long long>(plan.rows) * plan.rowHeight : plan.capacity;
}

bool fits32(long long v) {
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// Benchmark units to layout units: one to one, or the database units of one
// benchmark unit of the layout the patterns come from.
long long scaleOf(const PatternLibrary* patterns) { return patterns != nullptr ? patterns->unit : 1; }

bool fitsScaled(long long v, long long scale) {
    // v * scale fits exactly when |v| <= INT32_MAX / scale; with scale 1000, for example, |v| may
    // reach 2147483.
    return fits32(v) && (v == 0 || std::llabs(v) <= std::numeric_limits<std::int32_t>::max() / scale);
}

// Every corner of the stencil, of every placed character and of every pattern
// point fits the stream.
bool fitsStream(const StencilPlan& plan, const PatternLibrary* patterns) {
    const long long scale = scaleOf(patterns);
    if (!fitsScaled(stencilHeight(plan), scale) || !fitsScaled(plan.stencilWidth(), scale)) return false;
    const bool placed = std::all_of(plan.characters.begin(), plan.characters.end(), [&](const PlannedCharacter& c) {
        // A character's far corner is checked in benchmark units against the scaled limit.
        return fitsScaled(static_cast<long long>(c.x) + c.length, scale) &&
               fitsScaled(static_cast<long long>(c.y) + c.width, scale);
    });
    if (!placed || patterns == nullptr) return placed;
    // Pattern points are already in database units and are written unscaled, so they are checked
    // unscaled.
    return std::all_of(patterns->characters.begin(), patterns->characters.end(), [](const CharacterPattern& p) {
        return std::all_of(p.polygons.begin(), p.polygons.end(), [](const PatternPolygon& polygon) {
            return std::all_of(polygon.begin(), polygon.end(),
                               [](const auto& xy) { return fits32(xy.first) && fits32(xy.second); });
        });
    });
}

Box scaled(const Box& b, long long scale) { return {b.x0 * scale, b.y0 * scale, b.x1 * scale, b.y1 * scale}; }

std::string cellName(const PlannedCharacter& c) { return "C" + std::to_string(c.id); }

// The blank margin as up to four strips around the core: bottom and top over
// the full length, left and right between them.
std::vector<Box> marginStrips(const PlannedCharacter& c, const CharacterCore& core) {
    // The core is clamped into the extent, so no strip has a negative size. For example, length
    // 10, width 8 and core x 2..7, y 1..6 give bottom {0,0,10,1}, top {0,6,10,8}, left {0,1,2,6}
    // and right {7,1,10,6}: 55 units, which is 80 minus the core's 25.
    const long long length = std::max(0, c.length);
    const long long width = std::max(0, c.width);
    const long long left = std::clamp<long long>(core.x0, 0, length);
    const long long right = std::clamp<long long>(core.x1, left, length);
    const long long bottom = std::clamp<long long>(core.y0, 0, width);
    const long long top = std::clamp<long long>(core.y1, bottom, width);
    return {{0, 0, length, bottom}, {0, top, length, width}, {0, bottom, left, top}, {right, bottom, length, top}};
}

// A character's cell: its pattern area, or its real pattern when there is
// one, then its blank margin and its id.
void writeCharacterCell(GdsStream& gds, const PlannedCharacter& c, bool rows, const LayoutOptions& options,
                        const PatternLibrary* patterns) {
    const CharacterCore core = characterCore(c, rows);
    const long long scale = scaleOf(patterns);
    gds.beginCell(cellName(c));
    if (patterns != nullptr) {
        // at() throws std::out_of_range for an id beyond the library; pattern polygons are written
        // as read, without scaling.
        for (const PatternPolygon& polygon : patterns->characters.at(c.id).polygons)
            gds.polygon(options.characterLayer, 0, polygon);
    } else {
        // Without patterns the scale is 1, so the core box needs no scaling.
        gds.boundary(options.characterLayer, 0, {core.x0, core.y0, core.x1, core.y1});
    }
    for (const Box& strip : marginStrips(c, core)) gds.boundary(options.blankLayer, 0, scaled(strip, scale));
    // The id text sits at the centre of the extent, rounded down by integer division and scaled
    // like the strips.
    gds.label(options.characterLayer, std::to_string(c.id), c.length * scale / 2, c.width * scale / 2);
    gds.record(kEndStr);
}

void writeTopCell(GdsStream& gds, const StencilPlan& plan, const LayoutOptions& options, long long scale) {
    gds.beginCell("STENCIL");
    // The outline uses datatype 0. Each row below it is a box capacity wide and rowHeight high,
    // starting r * rowHeight up, with datatype kRowDatatype.
    gds.boundary(options.outlineLayer, 0, scaled({0, 0, plan.stencilWidth(), stencilHeight(plan)}, scale));
    for (int r = 0; r < plan.rows; ++r) {
        const long long y = static_cast<long long>(r) * plan.rowHeight;
        gds.boundary(options.outlineLayer, kRowDatatype, scaled({0, y, plan.capacity, y + plan.rowHeight}, scale));
    }
    // Each reference puts its cell's origin, the lower-left corner of the character's extent, at
    // the character's scaled position.
    for (const PlannedCharacter& c : plan.characters) gds.reference(cellName(c), c.x * scale, c.y * scale);
    gds.record(kEndStr);
}

}  // namespace

bool setLayoutOption(LayoutOptions& options, const std::string& option, const std::string& value, bool& valid) {
    // A recognised option returns true even when its value is refused; only `valid` reports the
    // value.
    if (option == "-dbu") {
        double dbu = 0;
        // Positive and at most a millimetre (a stencil of a thousand units is
        // then a metre wide), and in metres still a real the stream can hold.
        valid = wholeOptionReal(value, dbu) && dbu > 0 && dbu <= kLargestDbuMicrons && gdsReal(dbu * 1e-6) != 0;
        if (valid) options.dbuMicrons = dbu;
        return true;
    }
    int* layer = option == "-charLayer"      ? &options.characterLayer
                 : option == "-blankLayer"   ? &options.blankLayer
                 : option == "-outlineLayer" ? &options.outlineLayer
                                             : nullptr;
    if (layer == nullptr) return false;
    int parsed = 0;
    valid = wholeOptionInteger(value, parsed) && parsed >= 0 && parsed <= kLargestLayer;
    if (valid) *layer = parsed;
    return true;
}

std::string stencilGds(const StencilPlan& plan, const LayoutOptions& options, const PatternLibrary* patterns) {
    // The check comes before any byte is written, so a plan that does not fit yields an empty
    // string rather than a partial stream.
    if (!fitsStream(plan, patterns)) return {};
    const double dbu = patterns != nullptr ? patterns->dbuMicrons : options.dbuMicrons;
    GdsStream gds;
    gds.shorts(kHeader, {600});
    gds.shorts(kBgnLib, std::vector<int>(12, 0));
    gds.text(kLibName, "TORVEL");
    // User unit: one micrometre.
    gds.reals(kUnits, {dbu, dbu * 1e-6});
    // Character cells are written before STENCIL, so each reference names a cell that is already
    // defined.
    for (const PlannedCharacter& c : plan.characters) writeCharacterCell(gds, c, plan.type == 1, options, patterns);
    writeTopCell(gds, plan, options, scaleOf(patterns));
    gds.record(kEndLib);
    return gds.bytes();
}

std::uint64_t gdsReal(double value) {
    // Zero and non-finite values both encode as eight zero bytes.
    if (value == 0 || !std::isfinite(value)) return 0;
    const std::uint64_t sign = value < 0 ? 1ULL << 63 : 0;
    double fraction = std::fabs(value);
    int exponent = 64;
    // The two loops bring the fraction into [1/16, 1) by steps of 16. For 1.0, one division gives
    // 1/16 with exponent 65; 16.0 takes two and gives exponent 66.
    while (fraction >= 1) {
        fraction /= 16;
        ++exponent;
    }
    while (fraction < 1.0 / 16) {
        fraction *= 16;
        --exponent;
    }
    // The fraction becomes 56 bits: 1/16 gives 2^52.
    std::uint64_t mantissa = static_cast<std::uint64_t>(std::llround(std::ldexp(fraction, 56)));
    if (mantissa >> 56) {  // rounded up to 1.0
        mantissa >>= 4;
        ++exponent;
    }
    // An exponent outside 0..127 cannot be held and gives 0, which setLayoutOption takes as a dbu
    // the stream cannot hold.
    if (exponent < 0 || exponent > 127) return 0;
    return sign | static_cast<std::uint64_t>(exponent) << 56 | mantissa;
}
