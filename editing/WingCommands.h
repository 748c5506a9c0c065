// The model side of the wing tab's commands: new, copied, mirror-copied,
// deleted wings and halves, inserted, deleted and split segments, the
// spanwise panel automatic and the elliptic wing. Plain functions on the
// model; the handlers of the main window ask the questions and run the
// closing steps.
#pragma once

#include <optional>

class TFLAECHE;
class TFLUGZEUG;

// ---------------------------------------------------------------- wings

// Index of the rearmost wing: the first wing in list order whose x is larger
// than that of every wing before it (equal x does not replace it); -1
// without wings.
int RearmostWingIndex(const TFLUGZEUG &a);
// Puts `wing` 0.2 m behind and 0.1 m above `rearmost`; y stays.
void PlaceBehind(const TFLAECHE &rearmost, TFLAECHE &wing);
// The offset that puts imported wings behind and above the aircraft's
// rearmost wing: (x + 0.2, z + 0.1) of it, (0, 0) without wings.
void PlacementOffset(const TFLUGZEUG &a, double &dx, double &dz);

// A new wing of kind 0 as "Neu" makes it: at (0, 0, 0), root chord 0.2 m,
// 4 chordwise panels, NACA 0010, a left and a right half of 0.5 m each.
// Geometry not yet built.
TFLAECHE *CreateDefaultWing();
// Adds a complete wing as the new current wing; when the aircraft then has
// more than one wing it goes behind the rearmost one, the new wing itself
// taking part in the search (so "Neu" and "ell." place alike).
void AddAsNewestWing(TFLUGZEUG &a, TFLAECHE *wing);
// A copy of `source` ("noname") placed behind the aircraft's rearmost wing,
// its y kept; not added, geometry not built.
TFLAECHE *CreateCopyBehindRearmost(const TFLUGZEUG &a, const TFLAECHE &source);

// The lattice panels (chordwise count times spanwise strips) the wing has
// after `TFLAECHE::Mirror`: both halves made from the side of the current
// segment; its present count without a current segment or for one of
// width 0.
long long PanelsAfterMirror(const TFLAECHE &wing);

// Whether the computation panels of the wing have corners on both sides of
// the XZ plane.
bool CrossesXZPlane(const TFLAECHE &wing);
// Whether some panel lies in the XZ plane, all its corners on y = 0 (a fin
// standing on the centre line): that part of its mirror copy would lie on it.
bool HasPanelInXZPlane(const TFLAECHE &wing);
// The mirror image of `source` across the XZ plane, named "<name>_Kopie";
// not added, geometry not built.
TFLAECHE *CreateMirrorCopy(const TFLAECHE &source);

// Deletes wing `index` and brings the current wing index back into range
// (the last wing, -1 when none is left).
void DeleteWingAt(TFLUGZEUG &a, int index);

enum class THalfDeleted { Nothing, Segments, Wing };
// Deletes the half of the current wing that holds its current segment; the
// wing itself when that half held every segment.
THalfDeleted DeleteHalfOfCurrentSegment(TFLUGZEUG &a);

// ---------------------------------------------------------------- segments

// Inserts a segment beside the current one, on its left or on its right, and
// makes it current. Width, dihedral and sweep are the current segment's,
// chord, profile and manual coefficients those of the section that becomes
// its inner neighbour, twist 0. False without a current segment.
bool InsertSegmentBeside(TFLAECHE &wing, bool left);

// Deletes the current segment; the current index stays in range, and a tip
// segment left with a blended profile gets the default profile. Returns the
// number of segments left (the caller removes a wing that has none).
int DeleteCurrentSegment(TFLAECHE &wing);

// The spanwise panel count the panel automatic gives segment `index`: 8
// times the segment's own aspect ratio, rounded half to even, plus one. A
// double, since a segment of absurd proportions (a file's or a typing error)
// gives counts beyond any int; the callers check it against the panel limit
// before they take it. Nothing for a segment of width 0 or edge chords that
// add up to 0.
std::optional<double> AutoSpanwiseCount(const TFLAECHE &wing, int index);

// The fractions h (edge a to the marker) and k (marker to edge b) of the
// segment's width at the marker position yM; false when the marker is on an
// edge or outside the segment, or the segment has no plan-view sections.
bool MarkerSplitFractions(const TFLAECHE &wing, int index, double yM, double &h, double &k);

// ---------------------------------------------------------------- elliptic wing

// An elliptic wing of span 1 m and root chord 0.2 m, n straight segments per
// half on sine-spaced stations, quarter-chord line unswept; n >= 1. Not
// added, geometry built.
TFLAECHE *CreateEllipticWing(int n);
// The width of the tip segments of an elliptic wing of n segments per half
// (the narrowest), and the largest n whose tip segments are still as wide as
// the segment width field accepts (0.00001 m): narrower ones are written to
// the project file and the undo snapshots as 0 or rounded, and the wing that
// came back could not be calculated.
double EllipticTipWidth(int n);
int MaxEllipticSegments();
