#pragma once

#include <string>

#include "driver/StencilPlan.h"

// The stencil as an SVG picture: outline (and rows), every character with its
// blank margins shaded lighter, coloured by its profit, and the statistics as
// a caption.
std::string stencilSvg(const StencilPlan& plan);
