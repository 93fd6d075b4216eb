#pragma once

class Design2D;

// Strategy 5 for the 2D stencil, on the system shots with every region's
// repetition counts: the area relaxation chooses the characters and prices
// the regions, the second packer lays the choice in shelves in-process (the
// relaxation choosing again for the share of the area a first packing
// filled), then a repair on the true objective; never worse than the
// value-ordered skyline on the same choice nor than strategy 3's packing.
// The best packing is then re-packed window by window exactly.
// Every character stays in the design; the chosen ones get their positions.
void planStrategy5(Design2D& design);
