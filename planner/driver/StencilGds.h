#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "driver/CharacterPatterns.h"
#include "driver/StencilPlan.h"

// Units, layers and cell names of the stencil as a layout. A benchmark unit
// is `unitMicrons` (the database unit unless set), a whole number of database
// units of `dbuMicrons` each.
struct LayoutOptions {
    double dbuMicrons = 0.001;
    std::optional<double> unitMicrons;
    int characterLayer = 1;  // a character's pattern area
    int blankLayer = 2;      // its blank margin around that area
    int textLayer = 3;       // its id as a text
    int outlineLayer = 10;   // the stencil outline (datatype 0) and its rows (datatype 1)
    std::string cellPrefix;  // before every cell name, so that stencils merge
};

// Takes one of "-dbu", "-unit", "-charLayer", "-blankLayer", "-textLayer",
// "-outlineLayer", "-cellPrefix" with its value, numbers read by the option
// digit rule. Returns false for another option; `valid` is false (and the
// setting kept) unless the value is a unit from 0.00001 to 1000 um (-dbu,
// -unit), a layer number from 0 to 32767, or a prefix of at most 32 letters,
// digits, '_', '$' and '?'.
bool setLayoutOption(LayoutOptions& options, const std::string& option, const std::string& value, bool& valid);

// Database units per benchmark unit; 0 when the benchmark unit is not a
// whole number of database units.
long long databaseUnitsPerUnit(const LayoutOptions& options);

// The layers of the layout with their names and display colours.
struct LayerName {
    int layer;
    int datatype;
    const char* name;
    const char* colour;
};
std::vector<LayerName> layerNames(const LayoutOptions& options);

// KLayout's layer properties of the layout (a .lyp file): every layer named.
std::string layerProperties(const LayoutOptions& options);

// The GDSII stream: a cell "C<id>" per character (its area, its blank margin
// and its id as a text, origin at the lower-left corner of its extent) placed
// by reference in the top cell "STENCIL", which also holds the outline and
// the rows; every name after the cell prefix. With `patterns` (ids of the
// plan's benchmark), each cell holds its character's real pattern instead of
// its pattern area, and the stream is in the patterns' database units: every
// plan coordinate is scaled by their unit and `options.dbuMicrons` is not
// used. Otherwise plan coordinates are scaled by the benchmark unit over the
// database unit. Empty when a coordinate does not fit the stream's 32-bit
// range.
std::string stencilGds(const StencilPlan& plan, const LayoutOptions& options, const PatternLibrary* patterns = nullptr);

// GDSII's 8-byte real: sign, excess-64 base-16 exponent, 56-bit fraction.
std::uint64_t gdsReal(double value);
