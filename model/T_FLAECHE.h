#pragma once
// One lifting surface of the aircraft (wing, fin or fuselage): the root
// section's values, the segments from the left tip to the right tip, the
// paneling settings, the computation, volume and result grids, the surface's
// results and geometry sums, and the state of its 2D plan view.
//
// All section coordinates are in the surface's own frame: origin at the root
// leading edge, x backwards, y spanwise (+y right), z up. Position is added
// only when panels are made.
#include "T_LIST2D.h"
#include "T_PUNKT.h"
#include "T_SEGMENT.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TPAN;
class TProfil;

// Edge profiles of strip sections, re-panelled once each however many strips
// (of one segment or of the two it separates) they bound. Entries are found
// by the edge profile's address: the profiles must stay unchanged while the
// cache is in use. Safe to use from several threads at once.
class TStripEdges {
public:
    TStripEdges();
    ~TStripEdges();
    const TProfil &Repanelled(const TProfil &edge);

private:
    struct TEntry;
    std::mutex Lock;
    std::map<const TProfil *, std::unique_ptr<TEntry>> Entries;
};

// One cell of a result grid.
class TErgebnis {
public:
    // False for a computed value that has no meaning (its Value is then 0):
    // the views show it as not valid instead of a number.
    bool Valid = true;
    double Value = 0.0;
    PUNKT3D Point;
    PUNKT3D Vector;
};

class TFLAECHE {
public:
    // kind: 0 wing, 1 fin, 2 fuselage.
    explicit TFLAECHE(std::uint8_t kind);
    virtual ~TFLAECHE();
    TFLAECHE(const TFLAECHE &) = delete;
    TFLAECHE &operator=(const TFLAECHE &) = delete;

    // A new surface (name "noname") with the same geometry, root profile,
    // aerodynamic settings and clones of all segments; the caller owns it.
    TFLAECHE *Clone() const;

    // Segment list.
    int SegmentCount() const { return static_cast<int>(Segments.size()); }
    TSEGMENT *GetSegment(int index) const;         // nullptr outside 0..count-1
    int AddSegment(TSEGMENT *segment);             // takes ownership; returns the index
    void InsertSegment(int index, TSEGMENT *segment); // before index; clamped to 0..count
    void DeleteSegment(int index);                 // frees it; ignored outside the list
    double GetSegmentWidth(int index) const;       // 0 for an invalid index

    // Frees every result cell and empties the result grid.
    void ClearResults();
    // Frees every panel of both panel grids and empties them.
    void FreePanels();
    // Frees the old panels and fills the computation grid (from the camber
    // sections) and the volume grid (from the volume sections) anew, stamping
    // wingIndex into every panel (T_FLAECHE_Panels.cpp).
    void CreatePanels(int wingIndex);

    // Edge values of segment `index` as (left edge, right edge).
    void GetSegmentChords(int index, double &left, double &right) const;
    void GetSegmentTwists(int index, double &left, double &right) const;
    // References, not copies; left untouched where the rule gives nothing.
    void GetSegmentProfiles(int index, TProfil *&left, TProfil *&right) const;
    // Sweep [deg] of the chord line at `percent` % and its inverse.
    double GetLineSweep(int index, double percent) const;
    void SetSweepFromLine(int index, double percent, double angle);
    void ComputeSweepDepths(int index);

    // Geometry.
    void BlendProfiles();
    void RebuildGeometry();
    void ComputeSectionGeometry(int index);
    void ComputeArea();
    void ComputeSpan();
    void GetProfileExtents(double &minX, double &maxX) const;

    // The section of the strip that holds `panel`, at the strip middle: a new
    // profile blended between the segment's re-panelled edge profiles, the
    // unit normal of the undeflected chord plane (twist, dihedral and setting
    // angle included), the segment's flap angle [deg] and the flap chord there
    // [% of chord]. Returns false (profile empty) when the panel's segment or
    // strip has no sections. Reads the surface only, so strips may be
    // evaluated on several threads at once (T_FLAECHE_Streifen.cpp). With
    // `edges`, the re-panelled edge profiles come from (and go to) that cache.
    bool GetStripSection(const TPAN &panel, std::unique_ptr<TProfil> &profile, PUNKT3D &normal, double &flapAngle,
                         double &flapChord, TStripEdges *edges = nullptr) const;

    // Segment and running strip index of the drawing sections enclosing y.
    void FindSectionAt(double y, int &segmentIndex, int &stripIndex) const;

    // Structural operations.
    // Both halves made from the side of the current segment: the segments of
    // the other side are dropped, the rest doubled by their mirror images.
    // Nothing without a current segment or for one of width 0.
    void Mirror();
    // The segments Mirror keeps and doubles, first to last index (a right
    // current segment: all but the leading left ones; a left one: all but
    // the trailing right ones); nothing where Mirror does nothing.
    std::optional<std::pair<int, int>> MirrorKeptSegments() const;
    // Whether Mirror would lay the new half onto the kept one: the kept
    // half's root segment stands vertical (a fin on the centre line), and a
    // left segment rises as a right one does. The two halves would then be
    // one surface twice, which no calculation can solve.
    bool MirrorLiesOnKeptHalf() const;
    // Returns false when nothing was split (y on a segment edge, or no
    // usable segment there); the caller sounds the beep.
    bool SplitSegmentAt(double y);
    // How a split sets the chord of the new section: in proportion between
    // the two edge chords, as the distance between the leading and the
    // trailing edge at the cut with both edges twisted (a straight trailing
    // edge), or a fixed 0.2 m.
    enum class TSplitChord { Linear, StraightTrailingEdge, Fixed };
    // Splits segment `index` into a part of h times its width next to edge a
    // (smaller y) and one of k times its width; the part whose outer edge is
    // the cut gets the cut's chord and twist and a blended profile. Each part
    // keeps at least one strip. The new part is inserted at `index`.
    void SplitSegment(int index, double h, double k, TSplitChord rule);
    // Splits segment `index` into `parts` parts of equal width, as
    // SplitSegmentAt at every k / parts of its width (k = 1 .. parts - 1,
    // from edge a on) does, with the geometry rebuilt once at the end rather
    // than after every cut. Fewer than two parts change nothing.
    void SplitSegmentEvenly(int index, int parts);

    bool ExportDxf = true;
    bool ExportStl = true;
    double ViewZoom = 1.0;
    std::int32_t ViewOffsetX = 0;
    std::int32_t ViewOffsetY = 0;
    std::int32_t VolumePanelCount = 30;
    std::int32_t SavedVolumePanelCount = 0;
    bool Alfa0Cm0Optimisation = true;
    PUNKT3D Force;
    bool Visible = true;
    std::uint8_t Kind = 0;
    TLIST2D Panels;       // of TPAN, owned: row = strip (-y to +y), column = chordwise panel
    TLIST2D VolumePanels; // of TPAN, owned: drawing only
    TLIST2D Results;      // of TErgebnis, owned: row = strip, column = quantity
    double CirculationPreset = 1.0;
    std::vector<PUNKT3D> CirculationCurve;
    double CA = 0.0;
    double CQ = 0.0;
    double CWi = 0.0;
    double CWiProjected = 0.0;
    double CWv = 0.0;
    double CW = 0.0;
    double GlideRatio = 0.0;
    double ClimbFactor = 0.0;
    double AspectRatio = 0.0;
    double CWiElliptic = 0.0;
    double InducedDragFactor = 0.0;
    double ProjectedArea = 0.0;
    double SideArea = 0.0;
    double Area = 0.0;
    double Span = 0.0;
    double MeanChord = 0.0;
    std::string Name = "noname";
    PUNKT3D Position;
    double SetAngle = 0.0;
    double SavedSetAngle = 0.0;
    double RootTwist = 0.0;
    std::int32_t ChordwisePanels = 8;
    std::uint8_t Distribution = 3; // chordwise: 0 SIN_L, 1 SIN_R, 2 COS, 3 LINEAR
    std::unique_ptr<TProfil> RootProfile;
    bool ManualCoefficients = false;
    double Alfa0Manual = 0.0;
    double Cm0Manual = 0.0;
    double RootChord = 0.0;
    double ChordRefPoint = 0.0;
    std::int32_t CurrentSegment = 0;
    double Mass = 0.2;
    std::vector<std::unique_ptr<TSEGMENT>> Segments;
    double ViewScale = 0.0;
    std::int32_t ViewCentring[2] = {0, 0};
    std::int32_t ViewOrigin[2] = {0, 0};
    double ViewExtents[4] = {0.0, 0.0, 0.0, 0.0};
    double MarkerFromPixel = 0.0;
    double MarkerPosition = 0.0;
    std::int32_t ViewMargin = 20;

private:
    // Number of segments of negative width: they form the left side.
    int LeftSegmentCount() const;
    // SplitSegment without the rebuild of the geometry.
    void SplitSegmentValues(int index, double h, double k, TSplitChord rule);
};
