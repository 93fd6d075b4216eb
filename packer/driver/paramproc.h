#pragma once

#include <string>

// One command-line parameter, looked up once when it is built. Options the
// program does not know are never reported.
class Param {
public:
    enum Type { NOPARAM = 0, FLAG = 1, INT = 2, UNSIGNED = 3, DOUBLE = 4, STRING = 5 };

    // Looks the key up among argv[1] .. argv[argc-1], written "-key", "+key"
    // or "--key"; the word after the first match is the value.
    Param(const char* key, Type kind, int argc, const char* const argv[]);
    // The NOPARAM probe: found when the command line holds no argument.
    Param(Type kind, int argc);

    bool found() const { return found_; }

    // Each getter requires its own kind and a parameter that was found.
    int getInt() const;
    unsigned getUnsigned() const;
    double getDouble() const;
    const char* getString() const;

    // Whether the command line gave a value, as the option object asks it.
    bool intGiven() const { return found_; }
    bool unsignedGiven() const;
    bool doubleGiven() const;
    bool stringGiven() const;
    // The query above that belongs to the parameter's kind; a flag is given when found.
    bool given() const;

private:
    void takeValue(const char* word);
    void requireFound(Type expected, const char* wrongKind, const char* notFound) const;

    bool found_ = false;
    int intValue_;
    unsigned unsignedValue_;
    double doubleValue_;
    const char* stringValue_;
    Type kind_;
    std::string key_;
};
