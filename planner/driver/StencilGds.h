#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "driver/CharacterPatterns.h"
#include "driver/StencilPlan.h"

// Units and layers of the stencil as a layout. One benchmark unit is one
// database unit; `dbuMicrons` says how large that is.
struct LayoutOptions {
    double dbuMicrons = 0.001;
    int characterLayer = 1;  // a character's pattern area, and its id as a text
    int blankLayer = 2;      // its blank margin around that area
    int outlineLayer = 10;   // the stencil outline (datatype 0) and its rows (datatype 1)
};

// Takes one of "-dbu", "-charLayer", "-blankLayer", "-outlineLayer" with its
// value, read by the option digit rule. Returns false for another option;
// `valid` is false (and the setting kept) unless the value is a positive
// number the stream can hold (-dbu) or a layer number from 0 to 32767.
bool setLayoutOption(LayoutOptions& options, const std::string& option, const std::string& value, bool& valid);

// The GDSII stream: a cell "C<id>" per character (its area, its blank margin
// and its id as a text, origin at the lower-left corner of its extent) placed
// by reference in the top cell "STENCIL", which also holds the outline and
// the rows. With `patterns` (ids of the plan's benchmark), each cell holds
// its character's real pattern instead of its pattern area, and the stream
// is in the patterns' database units: every plan coordinate is scaled by
// their unit and `options.dbuMicrons` is not used. Empty when a coordinate
// does not fit the stream's 32-bit range.
std::string stencilGds(const StencilPlan& plan, const LayoutOptions& options, const PatternLibrary* patterns = nullptr);

// GDSII's 8-byte real: sign, excess-64 base-16 exponent, 56-bit fraction.
std::uint64_t gdsReal(double value);
