#pragma once

#include <string>

#include "driver/StencilGds.h"

// Writes the layout given as a GDSII stream as an OASIS file, converted by
// KLayout ("klayout" on the PATH) in batch mode, its layers named. Written
// completely or not at all; prints "ERROR| can NOT write file: <name>" and
// returns false on failure.
bool writeOasisAtomically(const std::string& fileName, const std::string& gds, const LayoutOptions& options);
