/*
 * Draws a StencilPlan as an SVG picture. SvgCanvas maps stencil units to pixels so the stencil is
 * 1000 pixels wide inside a 40-pixel margin, with y flipped. SavingScale maps each character's
 * saved shots to [0, 1] on a log scale fitted to the characters on the stencil, and rampColour
 * turns that into a colour. stencilSvg draws the background, the stencil outline, the row lines in
 * the rows form, every character, then the caption and colour legend below; later elements paint
 * over earlier ones.
 */
#include "driver/StencilSvg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

constexpr double kDrawingWidth = 1000.0;  // pixels across the stencil
constexpr double kMargin = 40.0;
constexpr double kCaptionLine = 18.0;

struct Rgb {
    double r, g, b;
};

// A perceptually ordered ramp from dark blue (few shots saved) to yellow (many).
Rgb rampColour(double t) {
    static const std::array<Rgb, 5> stops{{{68, 1, 84}, {59, 82, 139}, {33, 145, 140}, {94, 201, 98}, {253, 231, 37}}};
    // t is spread over the four segments between five stops: t = 0.6 gives 2.4, segment 2 with f =
    // 0.4; t = 1 gives 4, which the min maps to segment 3 with f = 1, the last stop.
    t = std::clamp(t, 0.0, 1.0) * (stops.size() - 1);
    const size_t i = std::min(static_cast<size_t>(t), stops.size() - 2);
    const double f = t - static_cast<double>(i);
    return {stops[i].r + f * (stops[i + 1].r - stops[i].r), stops[i].g + f * (stops[i + 1].g - stops[i].g),
            stops[i].b + f * (stops[i + 1].b - stops[i].b)};
}

// Moves each channel 60% of the way to white: 0 becomes 153, 255 stays 255.
Rgb lighter(Rgb c) { return {c.r + (255 - c.r) * 0.6, c.g + (255 - c.g) * 0.6, c.b + (255 - c.b) * 0.6}; }

std::string hex(Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround(c.r)),
                  static_cast<int>(std::lround(c.g)), static_cast<int>(std::lround(c.b)));
    return text;
}

// Maps saved shots to [0, 1] on a logarithmic scale between the fewest and
// the most on the stencil (they span orders of magnitude).
class SavingScale {
public:
    explicit SavingScale(const StencilPlan& plan) {
        for (const PlannedCharacter& c : plan.characters) {
            low_ = std::min(low_, level(c.savedShots));
            high_ = std::max(high_, level(c.savedShots));
        }
    }
    // log1p keeps 0 saved shots at level 0. With low 0 and high 99, 9 saved gives log 10 / log 100
    // = 0.5. When every character saves the same, each maps to 1.
    double operator()(long long saved) const { return high_ > low_ ? (level(saved) - low_) / (high_ - low_) : 1.0; }
    // expm1 undoes log1p, so these give back the fewest and the most saved shots for the legend
    // text.
    long long low() const { return std::llround(std::expm1(low_)); }
    long long high() const { return std::llround(std::expm1(high_)); }

private:
    static double level(long long saved) { return std::log1p(std::max(0.0, static_cast<double>(saved))); }
    double low_ = 1e300;
    double high_ = -1e300;
};

class SvgCanvas {
public:
    explicit SvgCanvas(const StencilPlan& plan) : plan_(plan) {
        // A stencil 2000 units wide gives 0.5 pixels per unit; max(1, ...) keeps a zero width from
        // dividing by zero.
        scale_ = kDrawingWidth / std::max(1, plan.stencilWidth());
        height_ = plan.stencilHeight() * scale_;
    }

    double x(double stencilX) const { return kMargin + stencilX * scale_; }
    // Stencil y grows upwards, picture y downwards.
    double y(double stencilY) const { return kMargin + height_ - stencilY * scale_; }
    double scale() const { return scale_; }
    double height() const { return height_; }

    void rect(std::ostringstream& out, double x0, double y0, double w, double h, const std::string& fill,
              const char* extra = "") const {
        if (w <= 0 || h <= 0) return;
        // The picture's top edge is the rectangle's upper stencil edge, y0 + h, because of the
        // flip; a zero or negative size has already returned, as for an empty core.
        out << "<rect x=\"" << x(x0) << "\" y=\"" << y(y0 + h) << "\" width=\"" << w * scale_ << "\" height=\""
            << h * scale_ << "\" fill=\"" << fill << "\"" << extra << "/>\n";
    }

private:
    const StencilPlan& plan_;
    double scale_;
    double height_;
};

// The tooltip of a character: what it is and what it saves.
std::string characterTitle(const PlannedCharacter& c, const StencilPlan& plan) {
    std::ostringstream text;
    text << "character " << c.id;
    if (plan.type == 1) text << ", row " << c.row;
    text << ", at (" << c.x << ", " << c.y << "), " << c.length << " x " << c.width << ", blanks " << c.blank1 << " / "
         << c.blank2 << "; saves " << c.savedShots << " shots in region " << plan.busiestRegion;
    return text.str();
}

// One group per character, with its id and a tooltip: the full extent in the
// lighter shade, then the core without its blanks.
void drawCharacter(std::ostringstream& out, const SvgCanvas& canvas, const PlannedCharacter& c, Rgb colour,
                   const StencilPlan& plan) {
    out << "<g id=\"c" << c.id << "\"><title>" << characterTitle(c, plan) << "</title>\n";
    // The light full extent goes first, so the darker core drawn after it covers all but the
    // blanks.
    canvas.rect(out, c.x, c.y, c.length, c.width, hex(lighter(colour)));
    const CharacterCore core = characterCore(c, plan.type == 1);
    canvas.rect(out, c.x + core.x0, c.y + core.y0, core.x1 - core.x0, core.y1 - core.y0, hex(colour),
                " stroke=\"#222\" stroke-width=\"0.3\"");
    out << "</g>\n";
}

void drawRows(std::ostringstream& out, const SvgCanvas& canvas, const StencilPlan& plan) {
    // Only the inner row boundaries; the stencil outline already draws the top and bottom edges.
    for (int r = 1; r < plan.rows; ++r)
        out << "<line x1=\"" << canvas.x(0) << "\" x2=\"" << canvas.x(plan.capacity) << "\" y1=\""
            << canvas.y(r * plan.rowHeight) << "\" y2=\"" << canvas.y(r * plan.rowHeight)
            << "\" stroke=\"#999\" stroke-width=\"0.5\"/>\n";
    // Labels are at most 12 pixels and at most 80% of a row's pixel height, so thin rows still fit
    // theirs.
    const double labelSize = std::min(12.0, plan.rowHeight * canvas.scale() * 0.8);
    for (int r = 0; r < plan.rows; ++r)
        out << "<text x=\"" << kMargin - 4 << "\" y=\"" << canvas.y((r + 0.5) * plan.rowHeight) + labelSize / 3
            << "\" font-size=\"" << labelSize << "\" text-anchor=\"end\">" << r << "</text>\n";
}

// Only &, < and > are replaced, enough for text content, where the benchmark name is a caption's
// only free text.
std::string escaped(const std::string& text) {
    std::string out;
    for (char ch : text) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += ch;
        }
    }
    return out;
}

std::string captionLine(const StencilPlan& plan, int line) {
    std::ostringstream text;
    switch (line) {
        case 0:
            text << "benchmark " << plan.bench << ", " << (plan.type == 1 ? "rows" : "2D") << ", strategy "
                 << plan.algo;
            break;
        case 1:
            if (plan.type == 1)
                text << "stencil: " << plan.rows << " rows of capacity " << plan.capacity << " (height "
                     << plan.rowHeight << ")";
            else
                text << "stencil: " << plan.capacity << " x " << plan.capacity;
            text << "; characters on stencil: " << plan.characters.size() << " of " << plan.candidates;
            break;
        default: {
            text << "system shots: " << plan.systemShots << "; region shots:";
            // At most twelve region counts are listed; "..." marks that more exist.
            const size_t shown = std::min<size_t>(plan.regionShots.size(), 12);
            for (size_t r = 0; r < shown; ++r) text << " " << plan.regionShots[r];
            if (shown < plan.regionShots.size()) text << " ...";
        }
    }
    return text.str();
}

void drawCaption(std::ostringstream& out, const SvgCanvas& canvas, const StencilPlan& plan, const SavingScale& scale) {
    // The caption starts 24 pixels below the drawing with lines kCaptionLine apart; after the loop
    // top sits one line below the third, where the legend goes.
    double top = kMargin + canvas.height() + 24;
    for (int line = 0; line < 3; ++line, top += kCaptionLine)
        out << "<text x=\"" << kMargin << "\" y=\"" << top << "\" font-size=\"14\">" << escaped(captionLine(plan, line))
            << "</text>\n";
    // Colour legend: shots saved in the busiest region, log scale.
    const double legendWidth = 300;
    // 60 slices of 5 pixels running from ramp 0 to ramp 1 (i / 59); the extra half pixel overlaps
    // each neighbour so no seams show.
    for (int i = 0; i < 60; ++i)
        out << "<rect x=\"" << kMargin + i * legendWidth / 60 << "\" y=\"" << top << "\" width=\""
            << legendWidth / 60 + 0.5 << "\" height=\"12\" fill=\"" << hex(rampColour(i / 59.0)) << "\"/>\n";
    out << "<text x=\"" << kMargin + legendWidth + 8 << "\" y=\"" << top + 11
        << "\" font-size=\"12\">shots saved in the busiest region (" << plan.busiestRegion
        << "), log scale: " << scale.low() << " to " << scale.high() << "; lighter margins are blanks</text>\n";
}

}  // namespace

std::string stencilSvg(const StencilPlan& plan) {
    const SvgCanvas canvas(plan);
    const SavingScale scale(plan);
    const double width = kDrawingWidth + 2 * kMargin;
    // Room for three caption lines and the legend (four kCaptionLine) plus the 24-pixel gap.
    const double height = canvas.height() + 2 * kMargin + 4 * kCaptionLine + 24;

    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height << "\" font-family=\"sans-serif\">\n";
    out << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    canvas.rect(out, 0, 0, plan.stencilWidth(), plan.stencilHeight(), "#f4f4f4",
                " stroke=\"black\" stroke-width=\"1\"");
    if (plan.type == 1) drawRows(out, canvas, plan);
    for (const PlannedCharacter& c : plan.characters)
        drawCharacter(out, canvas, c, rampColour(scale(c.savedShots)), plan);
    drawCaption(out, canvas, plan, scale);
    out << "</svg>\n";
    return out.str();
}
