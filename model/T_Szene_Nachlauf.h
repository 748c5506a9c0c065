#pragma once
// The induced-velocity field of the whole vortex system, the alignment of the
// wake elements with the local flow, and the test where wake elements pierce
// panels (typically a tail in the wake of the main wing).
//
// These work on the wings' computation grids and on flat panel lists; the
// scene and the aircraft call them with their own wings, panels and flow
// vectors.
#include "CalcObserver.h"
#include "T_PAN.h"

#include <functional>
#include <memory>
#include <vector>

class TFLAECHE;
class TFLUGZEUG;
class TLIST2D;

// The aircraft's wings in list order.
std::vector<TFLAECHE *> WingList(const TFLUGZEUG &aircraft);

// Every segment of a set of computation grids with its current strength,
// flattened in the order the induced velocity visits them: wing, strip,
// panel, bound vortex, left leg, right leg. Taken as a snapshot: the field
// does not follow later changes of the segments.
class TVortexField {
public:
    explicit TVortexField(const std::vector<TFLAECHE *> &wings);
    explicit TVortexField(const std::vector<const TLIST2D *> &grids);

    // v minus the velocity that every segment induces at p: passed the free
    // stream, the local flow velocity in units of the free-stream speed.
    PUNKT3D VelocityAt(const PUNKT3D &p, PUNKT3D v) const;
    // The same for many points at once, in parallel; v[i] := free - induced.
    // poll, when given, is called now and then from one thread with the number
    // of points done; when it returns true the remaining points are skipped
    // and the result is false.
    bool VelocitiesAt(const std::vector<PUNKT3D> &points, const PUNKT3D &free, std::vector<PUNKT3D> &v,
                      const std::function<bool(int done)> &poll = {}) const;

    std::size_t SegmentCount() const { return G.size(); } // padding included

    // Takes the places of the wake elements (segments of kinds 3 and 4) afresh
    // from the segments the field was built from, every strength as it was:
    // after only the wake moved, the field is then the one a new build gives,
    // without a walk over the whole lattice. The segments must still exist.
    void UpdateWakePlaces();

private:
    void AddGrid(const TLIST2D &grid);
    void Add(const TWirbel &w);
    void Pad();
    // Start, end, unit direction and strength of every segment, one array per
    // component so that the per-segment velocities vectorise; padded with
    // segments without strength.
    std::vector<double> Sx, Sy, Sz, Ex, Ey, Ez, Dx, Dy, Dz, G;
    // The wake elements among them, with their place in the arrays.
    std::vector<std::pair<const TWirbel *, std::size_t>> Wake;
};

// Turns wake element k (1 .. count of aligned elements) of every trailing leg
// of the wings into the local flow: first the flow velocity at the midpoint
// of every element k is computed from the whole vortex system, then element k
// is laid along it (same length), the later elements are moved along with the
// chain, and the far element is laid along the free stream. Status text 62
// with k. Returns false when a stop was requested (elements already moved stay
// moved). An element whose local velocity is zero or not finite keeps its
// place. field, when given, is the wings' field as built since their last
// change of strengths (the passes over several elements between two solves
// build it once); it is brought up to the wake's places here.
bool AlignWakeElement(const std::vector<TFLAECHE *> &wings, const PUNKT3D &freeStream, int k,
                      TCalcObserver &observer, TVortexField *field = nullptr);

// What a penetration test found, kept for the next test: where the panels
// are the same and only some wake elements moved since (the passes of the
// wake alignment), the hits of the other elements cannot have changed, so
// only the copies of the moved ones are tested again.
struct TPenetrationCache {
    struct THit {
        int copy; // index into the copies
        PUNKT3D point;
    };
    bool valid = false;
    std::vector<double> panelGeometry;   // per panel: corner count and positions (-1: no panel)
    std::vector<std::vector<THit>> hits; // per panel, computation panels first, by copy
    std::size_t retested = 0;            // copies tested by the last call
    // The wake elements copied (with their exclusion) and the panels' span
    // in y, as the last call found them: a call told that only wake points
    // have moved since takes them from here instead of walking every panel.
    std::vector<std::pair<TWirbel *, int>> sources;
    double spanLo = 0.0, spanHi = 0.0;
};

// Rebuilds the copies of all wake elements of the panels' trailing legs and
// the markers where those copies pierce a computation panel (kind 1) or a
// volume panel (kind 2). Pierced elements take MarkerColour. The copy of the
// first wake element of each leg, which starts on the wing's own trailing
// edge, takes no part. With a cache, the copies of the same elements are
// refreshed in place and only those of the moved elements are tested again;
// the markers are the same as those of a test of every copy. onlyWakeMoved
// tells that since the last call with this cache nothing but the points of
// wake elements has changed (same panels and corners, same wake elements):
// the panels and legs are then not walked again.
void FindPenetrationPoints(const std::vector<TPAN *> &panels, const std::vector<TPAN *> &volumePanels,
                           std::vector<std::unique_ptr<TWirbel>> &copies,
                           std::vector<std::unique_ptr<TPUNKT>> &markers, TPenetrationCache *cache = nullptr,
                           bool onlyWakeMoved = false);
