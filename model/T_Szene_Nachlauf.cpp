// Entry points of a run for the wake alignment, the penetration markers and
// the forces. Until they are computed here the wake stays straight along the
// initial wake direction, no markers are made and the force results keep
// their values.
#include "T_Szene.h"

void TSZENE::AlignWakeElement(int /*element*/) {}

void TSZENE::ComputeForces() {}

void TFLUGZEUG::FindPenetrationPoints() { ClearPenetrationPoints(); }
