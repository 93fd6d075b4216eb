// Placeholder bodies while the 2D strategies are being written; removed with them.
#include "Design2D.h"
void Design2D::clustering() {}
void Design2D::SolveILP() {}
void Design2D::outputGSRC() {}
void Design2D::solveTarselSP() {}
