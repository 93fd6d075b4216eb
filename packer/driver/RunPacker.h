#pragma once

#include "PackerOptions.h"

// One packing run from the blocks to out.fp, all of it reported on standard
// output; returns the exit status, 0. Missing inputs stop it before out.fp is
// written (common::Failure).
int runPacker(const PackerOptions& options);
