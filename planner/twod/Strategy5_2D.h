#pragma once

class Design2D;

// Strategy 5 for the 2D stencil, on the system shots with every region's
// repetition counts: prices from the area relaxation, packing by
// repetition-weighted value with the second packer in-process, repair on the
// true objective; never worse than strategy 3's packing of the same input.
// Every character stays in the design; the chosen ones get their positions.
void planStrategy5(Design2D& design);
