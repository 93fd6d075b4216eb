#pragma once

#include <cstdio>
#include <fstream>
#include <string>

namespace tarselfp {

// Sequential reader of one text input, shared by every reader of the
// packer. Numbers are read like stream extraction (leading white space,
// newlines included, is skipped); a number that cannot be read yields 0 and
// leaves the offending characters for the next read, so no reader can stall
// on garbage.
class TextReader {
public:
    explicit TextReader(const std::string& fileName) : in_(fileName, std::ios::binary) {}

    bool isOpen() const { return in_.is_open(); }

    int peek() { return in_.peek(); }
    int get() { return in_.get(); }
    bool atEnd() { return peek() == EOF; }
    // True when the next character ends the line: newline, carriage return or end of input.
    bool atLineEnd();

    // Skips spaces and tabs.
    void skipSpaces();
    // Skips up to a newline or carriage return, then one more character.
    void skipLine();
    // Skips characters until the next one is c; false when the input ends first.
    bool seekChar(char c);
    // Skips empty lines and lines starting with '#'; true when an entry
    // starts at the next character, false at the end of the input.
    bool nextEntry();

    // The next white-space separated word; empty at the end of the input.
    std::string readWord();
    // Skips words up to and including the given one; false when it never comes.
    bool findWord(const std::string& word);
    // Finds the key word, skips the word after it (the colon) and reads a
    // count; 0 when the key never comes or no count follows.
    long long readKeyedCount(const std::string& key);
    // Reads "(x, y)", scanning forward to the bracket, the comma and the closing
    // bracket; false when the input ends first. What was read stays in x and y.
    bool readPoint(float& x, float& y);

    template <class T>
    bool readNumber(T& value) {
        if (in_ >> value) return true;
        value = T();
        in_.clear(in_.rdstate() & ~std::ios::failbit);
        return false;
    }

private:
    std::ifstream in_;
};

// Single precision of a double; values beyond the float range become infinite.
float toSingle(double value);

// An axis-parallel box; valid once a point has been added.
struct BBox {
    float xMin = 0;
    float xMax = 0;
    float yMin = 0;
    float yMax = 0;
    bool valid = false;

    void add(float x, float y);
    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
};

// Reads "xMin,yMin,xMax,yMax" into the box spanned by the two corners; a text
// without its three commas is a fatal error.
BBox parseBBox(const std::string& text);

}  // namespace tarselfp
