/*
 * Each Param scans the command line once in its constructor and stores the value in the slot for
 * its kind. The other slots keep sentinel defaults, which the *Given queries compare against.
 * Getters check the kind and the presence first and end the run through reportFatal otherwise.
 */
#include "paramproc.h"

#include <cstdlib>
#include <cstring>

#include "db/Fatal.h"

using tarselfp::reportFatal;

namespace {
const char* const kUninitialized = "Uninitialized";
// Sentinels the *Given queries test: an explicit value equal to one of them, or the text
// "Uninitialized", reads as not given.
constexpr unsigned kNoUnsigned = 4294967295u;
constexpr double kProbeDouble = -1.29384756657;

// The option name of a command-line word, or null when the word is no option.
const char* optionName(const char* word) {
    // "--key" drops two signs and "-key" or "+key" one; a lone "-" or "--" yields an empty name,
    // which no key matches.
    if (word[0] != '-' && word[0] != '+') return nullptr;
    return std::strncmp(word, "--", 2) == 0 ? word + 2 : word + 1;
}
}  // namespace

Param::Param(const char* key, Type kind, int argc, const char* const argv[])
    : intValue_(-1),
      unsignedValue_(kNoUnsigned),
      doubleValue_(-1.23456),
      stringValue_(kUninitialized),
      kind_(kind),
      key_(key) {
    if (key_.empty()) reportFatal(" Zero length key for command line parameter", "paramproc", __LINE__);
    if (kind_ > STRING) reportFatal(" Unknown command line parameter", "paramproc", __LINE__);
    // Only the first match counts. The next word is taken as the value whatever it is, so "-seed
    // -plot" parses "-plot" as 0. A match in the last word is found but keeps its defaults.
    for (int k = 1; k < argc; ++k) {
        const char* name = optionName(argv[k]);
        if (!name || key_ != name) continue;
        found_ = true;
        if (k + 1 < argc) takeValue(argv[k + 1]);
        return;
    }
}

// found_ is true only when nothing follows the program name.
Param::Param(Type kind, int argc)
    : found_(argc <= 1),
      intValue_(2147483647),
      unsignedValue_(kNoUnsigned),
      doubleValue_(kProbeDouble),
      stringValue_(kUninitialized),
      kind_(kind) {
    if (kind_ != NOPARAM) reportFatal(" This constructor can only work with Param:NOPARAM\n", "paramproc", __LINE__);
}

void Param::takeValue(const char* word) {
    switch (kind_) {
        // No end pointer is checked, so "12abc" reads as 12 and text without leading digits reads
        // as 0.
        case INT: intValue_ = static_cast<int>(std::strtol(word, nullptr, 10)); break;
        case UNSIGNED: unsignedValue_ = static_cast<unsigned>(std::strtoul(word, nullptr, 10)); break;
        case DOUBLE: doubleValue_ = std::strtod(word, nullptr); break;
        case STRING: stringValue_ = word; break;
        default: break;
    }
}

void Param::requireFound(Type expected, const char* wrongKind, const char* notFound) const {
    if (kind_ != expected) reportFatal(wrongKind, "paramproc", __LINE__);
    if (!found_) reportFatal(notFound, "paramproc", __LINE__);
}

int Param::getInt() const {
    requireFound(INT, " Parameter is not INT ", " Parameter not found: you need to check for this first\n");
    return intValue_;
}

unsigned Param::getUnsigned() const {
    requireFound(UNSIGNED, " Parameter is not UNSIGNED ",
                 " UNSIGNED Parameter not found: you need to check for this first\n");
    return unsignedValue_;
}

double Param::getDouble() const {
    requireFound(DOUBLE, " Parameter is not DOUBLE ",
                 " DOUBLE parameter not found: you need to check for this first\n");
    return doubleValue_;
}

const char* Param::getString() const {
    requireFound(STRING, " Parameter is not STRING", " STRING parameter not found: you need to check for this first\n");
    return stringValue_;
}

bool Param::unsignedGiven() const { return found_ && unsignedValue_ != kNoUnsigned; }

bool Param::doubleGiven() const { return found_ && doubleValue_ != kProbeDouble; }

// INT and FLAG fall through to found_, so an INT key in the last word counts as given with its
// default -1.
bool Param::given() const {
    switch (kind_) {
        case UNSIGNED: return unsignedGiven();
        case DOUBLE: return doubleGiven();
        case STRING: return stringGiven();
        default: return found_;
    }
}

bool Param::stringGiven() const { return found_ && std::strcmp(stringValue_, kUninitialized) != 0; }
