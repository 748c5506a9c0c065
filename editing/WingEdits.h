#pragma once
// The edits of the wing tab that change more than the member they name: chord
// changes that keep a reference point in place, the sweep typed as a depth,
// and the cycle of the panel distributions.
class TFLAECHE;

// Sets the root chord to `chord` about the root's chord reference point: the
// root moves in x so that point stays, and the two segments next to the root
// are re-angled so that their outer leading points stay. A neighbour of width
// 0 keeps its sweep.
void ChangeRootChord(TFLAECHE &wing, double chord);

// Sets the outer chord of segment `index` about its chord reference point:
// the segment's sweep keeps that point in place and the next segment towards
// the tip is re-angled so that its outer leading point stays. A segment of
// width 0 cannot move its outer edge: both sweeps stay.
void ChangeSegmentChord(TFLAECHE &wing, int index, double chord);

// The leading-edge sweep [deg] for a depth typed into the sweep-depth field:
// variant 1 takes `value` as the x of the outer leading point, variant 2 as
// the depth behind the inner leading point. False when the segment has no
// width or no sections, or the angle lies outside -89 to 89 degrees.
bool SweepFromDepth(const TFLAECHE &wing, int index, double value, int variant, double &angle);

// The largest depth the sweep-depth spin button steps to: |width| * tan 89°.
double SweepDepthLimit(double width);

// The next panel distribution code (0 "sin L", 1 "sin R", 2 "cos",
// 3 "linear"): up runs sin L, sin R, linear, cos and back, down the other way.
// Another code stays.
int CycleDistribution(int code, bool up);
