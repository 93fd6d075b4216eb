#pragma once

#include <string>

// The digit rule of label lines and option values: an optional sign and the
// leading decimal digits count, anything after them is ignored, and a text
// without leading digits gives 0. Only decimal digits are read: "nan", "inf"
// and hexadecimal texts are not numbers.

// A label's number; a value beyond the 32-bit range is held at its limit.
int labelInteger(const std::string& token);

// An integer option value (leading blanks skipped); false when it does not
// fit 32 bits.
bool optionInteger(const std::string& text, int& value);

// A real option value: sign, digits, an optional fraction and an optional
// exponent (leading blanks skipped); false when it is too large for a double.
bool optionReal(const std::string& text, double& value);

// The values of options of our own (units, layers) are a number and nothing
// else: false also for a text without digits or with text after the number.
bool wholeOptionReal(const std::string& text, double& value);
bool wholeOptionInteger(const std::string& text, int& value);

// A real option value truncated toward zero; false when the truncated value
// does not fit 32 bits.
bool optionTruncated(const std::string& text, int& value);
