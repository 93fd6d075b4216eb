/*
 * Implements TextReader's scanning steps: skipping spaces, lines and comment lines, scanning
 * forward to a character or a word, and reading keyed counts and bracketed points. Besides these,
 * it provides a double to float conversion that clamps to infinity and the parsing of a
 * four-number box.
 */
#include "FPcommon.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "Fatal.h"

namespace tarselfp {

bool TextReader::atLineEnd() {
    const int c = peek();
    return c == '\n' || c == '\r' || c == EOF;
}

void TextReader::skipSpaces() {
    for (int c = peek(); c == ' ' || c == '\t'; c = peek()) get();
}

void TextReader::skipLine() {
    // The final get takes the line end itself. Of a "\r\n" pair only the '\r' goes, and nextEntry
    // skips the '\n' left behind as an empty line.
    for (int c = peek(); c != EOF && c != '\n' && c != '\r'; c = peek()) get();
    get();
}

bool TextReader::seekChar(char c) {
    for (int next = peek(); next != EOF; next = peek()) {
        // peek gives bytes as 0 to 255, so c is compared as unsigned char; otherwise a byte above
        // 127 would never match.
        if (next == static_cast<unsigned char>(c)) return true;
        get();
    }
    return false;
}

bool TextReader::nextEntry() {
    for (;;) {
        skipSpaces();
        const int c = peek();
        if (c == EOF) return false;
        if (c == '#') {
            skipLine();
        } else if (c == '\n' || c == '\r') {
            get();
        } else {
            return true;
        }
    }
}

std::string TextReader::readWord() {
    std::string word;
    if (!(in_ >> word)) word.clear();
    return word;
}

bool TextReader::findWord(const std::string& word) {
    for (std::string next = readWord(); !next.empty(); next = readWord())
        if (next == word) return true;
    return false;
}

long long TextReader::readKeyedCount(const std::string& key) {
    // Counts are 32-bit, so sums of a few of them cannot overflow.
    int count = 0;
    // When the key never comes, this reads to the end of the input, and the reads that follow fail
    // and give 0.
    findWord(key);
    readWord();
    // A count beyond the int range fails extraction and also gives 0.
    readNumber(count);
    return count;
}

bool TextReader::readPoint(float& x, float& y) {
    if (!seekChar('(')) return false;
    get();
    readNumber(x);
    if (!seekChar(',')) return false;
    get();
    readNumber(y);
    if (!seekChar(')')) return false;
    get();
    return true;
}

float toSingle(double value) {
    // The value is clamped first because converting a double outside the float range is undefined;
    // 1e40 gives infinity.
    if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

void BBox::add(float x, float y) {
    if (!valid) {
        xMin = xMax = x;
        yMin = yMax = y;
        valid = true;
        return;
    }
    xMin = std::min(xMin, x);
    xMax = std::max(xMax, x);
    yMin = std::min(yMin, y);
    yMax = std::max(yMax, y);
}

BBox parseBBox(const std::string& text) {
    float corner[4];
    const char* p = text.c_str();
    for (int k = 0; k < 4; ++k) {
        corner[k] = std::strtof(p, nullptr);
        if (k == 3) break;
        p = std::strchr(p, ',');
        if (!p) reportFatal(", expected parsing BBox", "FPcommon", __LINE__);
        ++p;
    }
    BBox box;
    // add orders the corners, so "10,20,0,5" gives x from 0 to 10 and y from 5 to 20.
    box.add(corner[0], corner[1]);
    box.add(corner[2], corner[3]);
    return box;
}

}  // namespace tarselfp
