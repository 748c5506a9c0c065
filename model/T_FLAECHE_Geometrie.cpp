// Section geometry of a lifting surface: blending of "strak" profiles, the
// rebuild of every segment's section lists (scale, sweep, twist, dihedral,
// setting angle, spanwise stations), the flap deflection of the sections,
// the mirroring to the other half and the splitting of a segment.
#include "T_FLAECHE.h"

#include "Routinen.h"
#include "T_FLAECHE_Sections.h"
#include "T_Profil.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace {

constexpr double kDegPerRad = 57.29577951308232;
const std::string kBlendedFileName = "strak";

// Mean line of a profile with n + 1 points, scaled to the chord and placed at
// (dx, dy, 0); adapted to the manual zero-lift values when they are used.
std::unique_ptr<TProfil> MeanLine(TProfil &profile, int n, double chord, double dx, double dy, bool manual,
                                  double alfa0, double cm0, std::uint8_t distribution, bool optimise)
{
    if (manual)
        return profile.MakeCamberLineWithTargets(n, chord, dx, dy, 0.0, alfa0, cm0, distribution, optimise);
    return profile.MakeCamberLine(n, chord, dx, dy, 0.0, distribution, optimise);
}

void Translate(TProfil &s, const PUNKT3D &d)
{
    for (TKoordinate &k : s.Points) {
        k.X += d.x;
        k.Y += d.y;
        k.Z += d.z;
    }
}

PUNKT3D NosePoint(const TProfil &s) { return s.PointCount() > 0 ? SectionPoint(s, s.NoseIndex()) : PUNKT3D{}; }

// Turns a section in the x-z plane about its leading edge (mean line: last
// point; contour: nose point); positive twist [deg] lowers the trailing edge.
void TwistSection(TProfil &s, const PUNKT3D &centre, double twist)
{
    s.RotatePoints(centre.x, centre.z, twist / kDegPerRad, 0, s.PointCount() - 1);
}

// Shears a section at a joint so that the two sections meeting there
// coincide after each has been given its own dihedral. Two segments folded
// onto each other (a fin of 90 degrees mirrored: both halves stand up from
// the root) have no plane between them: tan(90 degrees) sheared the root
// section to 1e14 m, which the exports and views then drew. Their sections
// are left as they are.
void ShearSection(TProfil &s, double sigma, double zRef)
{
    if (std::abs(std::cos(sigma)) < 1e-9)
        return;
    const double t = std::tan(sigma);
    for (TKoordinate &k : s.Points)
        k.Y += t * (k.Z - zRef);
}

// Inserts the hinge point at flapChord % of the chord from the trailing
// edge into a mean line and marks its index.
void InsertHingePoint(TProfil &s, double flapChord)
{
    const int count = s.PointCount();
    if (count == 0)
        return;
    const double x0 = s.Points.front().X;
    const double xn = s.Points.back().X;
    const double xh = x0 - (x0 - xn) * flapChord / 100.0;
    int i1 = 0, i2 = 0;
    const double z = s.ZAtXFromStart(xh, i1, i2);
    const double key = std::nearbyint(xh * 1000000.0);
    int k = 0;
    while (k < count && !(s.Points[static_cast<std::size_t>(k)].X < xh ||
                          std::nearbyint(s.Points[static_cast<std::size_t>(k)].X * 1000000.0) == key))
        ++k;
    s.InsertPoint(k, {xh, s.Points.front().Y, z});
    s.MarkIndex[0] = static_cast<std::int16_t>(k);
}

// Adds the m - 1 spanwise stations between the first and the last section of
// a list, spaced by the segment's distribution; rounded to 15 decimals for
// the computation sections.
void AddStations(TSectionList &list, int m, std::uint8_t distribution, bool round)
{
    if (m < 2 || list.size() < 2)
        return;
    const TProfil a = *list.front();
    const TProfil b = *list.back();
    const int count = std::min(a.PointCount(), b.PointCount());
    const double pi = std::numbers::pi;
    for (int k = 1; k < m; ++k) {
        auto station = [&](double va, double vb) {
            double v;
            switch (distribution) {
            case 1: v = va + (vb - va) * std::sin(k * pi / (2.0 * m)); break;
            case 0: v = vb - (vb - va) * std::cos(k * pi / (2.0 * m)); break;
            case 2: v = vb - (vb - va) * (1.0 - std::cos(k * pi / m)) / 2.0; break;
            default: v = va + (static_cast<double>(k) / m) * (vb - va); break;
            }
            return round ? RoundToDigits(v, 15) : v;
        };
        std::unique_ptr<TProfil> s = a.CopyRange(0, -1);
        for (int t = 0; t < count; ++t) {
            const TKoordinate &pa = a.Points[static_cast<std::size_t>(t)];
            const TKoordinate &pb = b.Points[static_cast<std::size_t>(t)];
            s->AddPoint(station(pa.X, pb.X), station(pa.Y, pb.Y), station(pa.Z, pb.Z));
        }
        if (distribution == 2)
            list.insert(list.begin() + 1, std::move(s));
        else
            list.insert(list.end() - 1, std::move(s));
    }
}

// Where the section's line between points s and s2 crosses the hinge plane,
// within the distance of the two points from point s.
bool CrossesPlane(const TProfil &sec, int s, int s2, const PUNKT3D plane[3], PUNKT3D &x)
{
    const PUNKT3D ps = SectionPoint(sec, s);
    const PUNKT3D ps2 = SectionPoint(sec, s2);
    const PUNKT3D line[2] = {ps, ps2 - ps};
    PUNKT3D hit;
    if (!IntersectLinePlane(line, plane, hit))
        return false;
    if (PointDistance(hit, ps) > PointDistance(ps2, ps))
        return false;
    x = hit;
    return true;
}

// The plane through the hinge line hi -> ho that stands across the chord:
// it also holds the trailing-edge point te turned a quarter turn about that
// line.
void HingePlane(const PUNKT3D &hi, const PUNKT3D &ho, PUNKT3D te, PUNKT3D plane[3])
{
    RotateAboutLine(hi, ho, te, -1.5707963267948966);
    plane[0] = hi;
    plane[1] = ho - hi;
    plane[2] = te - hi;
}

bool SamePoint(const PUNKT3D &a, const PUNKT3D &b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Deflects the flap part lo..hi of a section whose hinge point is
// MarkPoint[0] and whose trailing-edge point is te: the trailing edge is
// turned about the axis a -> b, the flap part is stretched to reach it and
// turned rigidly in its own plane onto it.
void DeflectFlapPart(TProfil &sec, int te, int lo, int hi, const PUNKT3D &a, const PUNKT3D &b, double angle)
{
    const PUNKT3D h = sec.MarkPoint[0];
    PUNKT3D t = SectionPoint(sec, te);
    RotateAboutLine(a, b, t, angle);
    sec.MarkPoint[1] = t;
    sec.FlapLength = PointDistance(h, SectionPoint(sec, te));
    sec.DeflectedFlapLength = PointDistance(h, t);
    sec.FlapScale = sec.FlapLength != 0.0 ? sec.DeflectedFlapLength / sec.FlapLength : 1.0;

    for (int i = lo; i <= hi; ++i) {
        const PUNKT3D p = SectionPoint(sec, i);
        if (!SamePoint(p, h))
            SetSectionPoint(sec, i, h + (p - h) * sec.FlapScale);
    }

    const PUNKT3D p0 = SectionPoint(sec, te);
    PUNKT3D normal;
    PlaneNormal(normal, h, p0, t);
    // A zero normal means the flap part did not turn out of its line.
    if (normal.x == 0.0 && normal.y == 0.0 && normal.z == 0.0)
        return;
    const double phi = LawOfCosinesAngle(PointDistance(p0, t), PointDistance(h, p0), PointDistance(h, t));
    const PUNKT3D axisEnd = h + normal;
    for (int i = lo; i <= hi; ++i) {
        PUNKT3D p = SectionPoint(sec, i);
        if (SamePoint(p, h))
            continue;
        RotateAboutLine(h, axisEnd, p, -phi);
        SetSectionPoint(sec, i, p);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Blending of the "strak" profiles.

void TFLAECHE::BlendProfiles()
{
    const int count = SegmentCount();
    const int left = LeftSegmentCount();

    // Working list from the left tip to the right tip, each entry with the
    // spanwise distance of its edge from the root.
    std::vector<std::unique_ptr<TProfil>> list;
    std::vector<double> dist;
    std::vector<double> leftDist(static_cast<std::size_t>(left));
    double run = 0.0;
    for (int i = left - 1; i >= 0; --i) {
        run += -Segments[static_cast<std::size_t>(i)]->Width;
        leftDist[static_cast<std::size_t>(i)] = run;
    }
    auto addEntry = [&](const TProfil &p, double d, bool setY) {
        list.push_back(CopySection(p));
        if (setY)
            for (TKoordinate &k : list.back()->Points)
                k.Y = d;
        dist.push_back(d);
    };
    for (int i = 0; i < left; ++i)
        addEntry(*Segments[static_cast<std::size_t>(i)]->Profile, leftDist[static_cast<std::size_t>(i)], true);
    addEntry(*RootProfile, RootProfile->PointCount() > 0 ? RootProfile->Points.front().Y : 0.0, false);
    run = 0.0;
    for (int i = left; i < count; ++i) {
        run += Segments[static_cast<std::size_t>(i)]->Width;
        addEntry(*Segments[static_cast<std::size_t>(i)]->Profile, run, true);
    }

    const int last = static_cast<int>(list.size()) - 1;
    std::vector<bool> blended(list.size(), false);
    for (int a = 0; a <= last; ++a) {
        TProfil &A = *list[static_cast<std::size_t>(a)];
        if (A.FileName != kBlendedFileName)
            continue;
        // A mark on an end of the list has no neighbour on its outer side:
        // such a profile keeps its points.
        if (a == 0 || a == last)
            continue;
        int b = a - 1;
        while (b > 0 && list[static_cast<std::size_t>(b)]->FileName == kBlendedFileName)
            --b;
        int d = a + 1;
        while (d < last && list[static_cast<std::size_t>(d)]->FileName == kBlendedFileName)
            ++d;
        TProfil &B = *list[static_cast<std::size_t>(b)];
        TProfil &D = *list[static_cast<std::size_t>(d)];
        if (B.PointCount() == 0 || D.PointCount() == 0)
            continue;
        // Neighbours of one file are copied rather than re-panelled, but
        // only when their contours are the same (within the project file's
        // six decimals, so a profile read back from the project and the same
        // file chosen again are one contour): the name holds no folder, and
        // two files of one name (or a file changed between two choices)
        // would otherwise copy the left neighbour's shape, which on a
        // mirrored wing is the tip on one half and the inner section on the
        // other.
        const bool sameContour =
            B.FileName == D.FileName && B.PointCount() == D.PointCount() &&
            std::equal(B.Points.begin(), B.Points.end(), D.Points.begin(), [](const TKoordinate &p, const TKoordinate &q) {
                return std::fabs(p.X - q.X) <= 1e-6 && std::fabs(p.Z - q.Z) <= 1e-6;
            });
        std::unique_ptr<TProfil> G, H;
        if (!sameContour) {
            const int m = std::max(B.PointCount(), D.PointCount());
            G = B.Repanel(m);
            H = D.Repanel(m);
        } else {
            G = CopySection(B);
            H = CopySection(B);
        }
        const double yG = dist[static_cast<std::size_t>(b)];
        const double yH = dist[static_cast<std::size_t>(d)];
        const double ya = dist[static_cast<std::size_t>(a)];
        A.ClearPoints();
        for (int t = 0; t < G->PointCount(); ++t) {
            const TKoordinate &g = G->Points[static_cast<std::size_t>(t)];
            const double hz = t < H->PointCount() ? H->Points[static_cast<std::size_t>(t)].Z : g.Z;
            const double z = yG == yH ? g.Z : g.Z + (hz - g.Z) * (ya - yG) / (yH - yG);
            A.AddPoint(g.X, ya, z);
        }
        A.Name = "Strak aus " + B.FileName + " und " + D.FileName;
        blended[static_cast<std::size_t>(a)] = true;
    }

    for (int i = 0; i < count; ++i) {
        const std::size_t entry = static_cast<std::size_t>(i < left ? i : i + 1);
        TSEGMENT &s = *Segments[static_cast<std::size_t>(i)];
        if (s.Profile->FileName == kBlendedFileName && blended[entry])
            s.Profile->Assign(list[entry].get());
    }
}

// ---------------------------------------------------------------------------
// Rebuild.

void TFLAECHE::RebuildGeometry()
{
    const int count = SegmentCount();
    if (count == 0)
        return;

    // The mean lines below give the root and every segment profile the nose
    // point (0, 0) when it lacks one (profile files need not hold it). The
    // blend must see the profiles so already, or the first rebuild after
    // such a profile came in would blend other points than every later one.
    RootProfile->EnsureNosePoint();
    for (auto &s : Segments)
        s->Profile->EnsureNosePoint();
    BlendProfiles();

    for (auto &s : Segments) {
        s->SectionProfiles.clear();
        s->DrawSections.clear();
        s->SurfaceSections.clear();
    }

    const int left = LeftSegmentCount();
    // A mean line needs at least one chordwise interval; fewer panels only
    // mean fewer (no) computation panels later.
    const int n = ChordwisePanels > 0 ? ChordwisePanels : 1;
    auto seg = [&](int i) -> TSEGMENT & { return *Segments[static_cast<std::size_t>(i)]; };
    // Segment indices of one side, from the root outwards.
    auto side = [&](bool leftSide) {
        std::vector<int> order;
        if (leftSide)
            for (int i = left - 1; i >= 0; --i)
                order.push_back(i);
        else
            for (int i = left; i < count; ++i)
                order.push_back(i);
        return order;
    };

    // Edge sections: mean lines and contours, flat, scaled and swept.
    for (const bool leftSide : {true, false}) {
        const std::size_t outerIdx = leftSide ? 0 : 1;
        int prev = -1;
        for (const int i : side(leftSide)) {
            TSEGMENT &s = seg(i);
            const double w = s.Width;
            const double j = std::fabs(w) * std::tan(s.Sweep / kDegPerRad);
            std::unique_ptr<TProfil> innerMean, innerContour;
            if (prev < 0) {
                innerMean = MeanLine(*RootProfile, n, RootChord, 0.0, 0.0, ManualCoefficients, Alfa0Manual, Cm0Manual,
                                     Distribution, Alfa0Cm0Optimisation);
                innerContour = RootProfile->RepanelCosine(VolumePanelCount);
                for (TKoordinate &k : innerContour->Points) {
                    k.X *= RootChord;
                    k.Z *= RootChord;
                }
            } else {
                innerMean = CopySection(*seg(prev).SectionProfiles[outerIdx]);
                innerContour = CopySection(*seg(prev).SurfaceSections[outerIdx]);
            }
            const PUNKT3D le = LeadingEdge(*innerMean);
            std::unique_ptr<TProfil> outerMean = MeanLine(*s.Profile, n, s.Chord, le.x + j, le.y + w,
                                                          s.ManualCoefficients, s.Alfa0Manual, s.Cm0Manual,
                                                          Distribution, Alfa0Cm0Optimisation);
            std::unique_ptr<TProfil> outerContour = s.Profile->RepanelCosine(VolumePanelCount);
            const double xMin = prev < 0 ? 0.0 : innerContour->MinX();
            const int innerCount = innerContour->PointCount();
            for (int p = 0; p < outerContour->PointCount(); ++p) {
                TKoordinate &k = outerContour->Points[static_cast<std::size_t>(p)];
                const double innerY =
                    prev < 0 || innerCount == 0 ? 0.0
                                                : innerContour->Points[static_cast<std::size_t>(std::min(p, innerCount - 1))].Y;
                k.X = k.X * s.Chord + j + xMin;
                k.Z = k.Z * s.Chord;
                k.Y = innerY + w;
            }
            if (leftSide) {
                s.SectionProfiles.push_back(std::move(outerMean));
                s.SectionProfiles.push_back(std::move(innerMean));
                s.SurfaceSections.push_back(std::move(outerContour));
                s.SurfaceSections.push_back(std::move(innerContour));
            } else {
                s.SectionProfiles.push_back(std::move(innerMean));
                s.SectionProfiles.push_back(std::move(outerMean));
                s.SurfaceSections.push_back(std::move(innerContour));
                s.SurfaceSections.push_back(std::move(outerContour));
            }
            prev = i;
        }
    }

    for (auto &s : Segments) {
        // Plan-view sections: the flat, untwisted edges.
        for (const auto &sec : s->SectionProfiles)
            s->DrawSections.push_back(CopySection(*sec));
        // Flap chords of exactly 0 or 100 % would put the hinge on an end
        // point of the section.
        for (double *fc : {&s->FlapChordLeft, &s->FlapChordRight}) {
            if (*fc == 0.0)
                *fc = 0.000001;
            else if (*fc == 100.0)
                *fc = 99.999999;
        }
        InsertHingePoint(*s->SectionProfiles[0], s->FlapChordLeft);
        InsertHingePoint(*s->SectionProfiles[1], s->FlapChordRight);
    }

    // Twist of each edge about its leading edge.
    for (int i = 0; i < count; ++i) {
        TSEGMENT &s = seg(i);
        double twist[2];
        GetSegmentTwists(i, twist[0], twist[1]);
        for (std::size_t e = 0; e < 2; ++e) {
            TwistSection(*s.SectionProfiles[e], LeadingEdge(*s.SectionProfiles[e]), twist[e]);
            TwistSection(*s.SurfaceSections[e], NosePoint(*s.SurfaceSections[e]), twist[e]);
        }
    }

    // Joint shear: both sections at a joint end up in the plane that halves
    // the angle between the two segments.
    for (int i = 0; i < count; ++i) {
        TSEGMENT &s = seg(i);
        const double di = s.Dihedral / kDegPerRad;
        const double wi = s.Width;
        auto shear = [&](std::size_t e, double sigma) {
            ShearSection(*s.SectionProfiles[e], sigma, LeadingEdge(*s.SectionProfiles[e]).z);
            ShearSection(*s.SurfaceSections[e], sigma, NosePoint(*s.SurfaceSections[e]).z);
        };
        if (i >= 1) {
            const double dn = seg(i - 1).Dihedral / kDegPerRad;
            const double wn = seg(i - 1).Width;
            double sigma;
            if (wi > 0.0 && wn > 0.0)
                sigma = (di - dn) / 2.0;
            else if (wi > 0.0 && wn < 0.0)
                sigma = (di + dn) / 2.0;
            else
                sigma = -(di - dn) / 2.0;
            shear(0, sigma);
        }
        if (i <= count - 2) {
            const double dn = seg(i + 1).Dihedral / kDegPerRad;
            const double wn = seg(i + 1).Width;
            double sigma;
            if (wi > 0.0 && wn > 0.0)
                sigma = (di - dn) / 2.0;
            else if (wi < 0.0 && wn > 0.0)
                sigma = -(di + dn) / 2.0;
            else
                sigma = -(di - dn) / 2.0;
            shear(1, sigma);
        }
    }

    // Dihedral, each side from the root outwards: a segment turns about its
    // inner leading edge, and everything further out follows its outer edge.
    for (const bool leftSide : {true, false}) {
        const std::size_t innerIdx = leftSide ? 1 : 0;
        const std::size_t outerIdx = leftSide ? 0 : 1;
        const std::vector<int> order = side(leftSide);
        for (std::size_t o = 0; o < order.size(); ++o) {
            TSEGMENT &s = seg(order[o]);
            const double d = s.Dihedral / kDegPerRad;
            const double angle = leftSide ? d : -d;
            auto turn = [&](TSectionList &list, PUNKT3D (*edge)(const TProfil &)) {
                const PUNKT3D centre = edge(*list[innerIdx]);
                const PUNKT3D before = edge(*list[outerIdx]);
                for (const auto &sec : list)
                    for (int p = 0; p < sec->PointCount(); ++p) {
                        PUNKT3D q = SectionPoint(*sec, p);
                        RotateInPlane(q, centre, 0, angle);
                        SetSectionPoint(*sec, p, q);
                    }
                return edge(*list[outerIdx]) - before;
            };
            const PUNKT3D moveMean = turn(s.SectionProfiles, LeadingEdge);
            const PUNKT3D moveContour = turn(s.SurfaceSections, NosePoint);
            for (std::size_t further = o + 1; further < order.size(); ++further) {
                TSEGMENT &t = seg(order[further]);
                for (const auto &sec : t.SectionProfiles)
                    Translate(*sec, moveMean);
                for (const auto &sec : t.SurfaceSections)
                    Translate(*sec, moveContour);
            }
        }
    }

    // Setting angle about the surface origin, then the hinge points come out
    // of the mean lines again.
    const double setAngle = SetAngle / kDegPerRad;
    for (auto &s : Segments) {
        for (TSectionList *list : {&s->SectionProfiles, &s->SurfaceSections})
            for (const auto &sec : *list)
                sec->RotatePoints(0.0, 0.0, setAngle, 0, sec->PointCount() - 1);
        for (const auto &sec : s->SectionProfiles) {
            const int h = sec->MarkIndex[0];
            if (h >= 0 && h < sec->PointCount()) {
                sec->MarkPoint[0] = SectionPoint(*sec, h);
                sec->DeletePoint(h);
            }
        }
    }

    for (auto &s : Segments) {
        AddStations(s->SectionProfiles, s->SpanwisePanels, s->Distribution, true);
        AddStations(s->DrawSections, s->SpanwisePanels, s->Distribution, false);
    }

    for (int i = 0; i < count; ++i)
        ComputeSectionGeometry(i);
    // The aspect ratio needs the area of this geometry, not of an earlier one.
    ComputeArea();
    ComputeSpan();
    for (int i = 0; i < count; ++i)
        ComputeSweepDepths(i);
}

// ---------------------------------------------------------------------------
// Flap deflection.

void TFLAECHE::ComputeSectionGeometry(int index)
{
    TSEGMENT *s = GetSegment(index);
    if (!s)
        return;
    s->CamberSections.clear();
    s->VolumeSections.clear();
    for (const auto &sec : s->SectionProfiles)
        s->CamberSections.push_back(CopySection(*sec));
    for (const auto &sec : s->SurfaceSections)
        s->VolumeSections.push_back(CopySection(*sec));
    if (s->FlapAngle == 0.0 || s->SectionProfiles.size() < 2)
        return;

    const double delta = s->FlapAngle / kDegPerRad;
    const double angle = s->FlapInverse ? delta : -delta;
    const bool rightSide = s->Width >= 0.0;
    const TProfil &innerEdge = rightSide ? *s->SectionProfiles.front() : *s->SectionProfiles.back();
    const TProfil &outerEdge = rightSide ? *s->SectionProfiles.back() : *s->SectionProfiles.front();
    const PUNKT3D hi = innerEdge.MarkPoint[0];
    const PUNKT3D ho = outerEdge.MarkPoint[0];
    if (outerEdge.PointCount() == 0)
        return;

    // Camber sections: the flap is the part from the trailing edge (point 0)
    // to the hinge-plane crossing.
    PUNKT3D plane[3];
    HingePlane(hi, ho, SectionPoint(outerEdge, 0), plane);
    std::vector<bool> found(s->CamberSections.size(), false);
    for (std::size_t c = 0; c < s->CamberSections.size(); ++c) {
        TProfil &sec = *s->CamberSections[c];
        for (int k = 0; k + 1 < sec.PointCount(); ++k) {
            PUNKT3D x;
            if (CrossesPlane(sec, k, k + 1, plane, x)) {
                sec.MarkIndex[0] = static_cast<std::int16_t>(k);
                sec.MarkPoint[0] = x;
                found[c] = true;
                break;
            }
        }
    }
    // Without a crossing at both edges there is no hinge line to turn about;
    // a section without a crossing has no flap part: both stay undeflected.
    if (!found.front() || !found.back())
        return;
    const PUNKT3D axisA = s->CamberSections.front()->MarkPoint[0];
    const PUNKT3D axisB = s->CamberSections.back()->MarkPoint[0];
    for (std::size_t c = 0; c < s->CamberSections.size(); ++c)
        if (found[c]) {
            TProfil &sec = *s->CamberSections[c];
            DeflectFlapPart(sec, 0, 0, sec.MarkIndex[0], axisA, axisB, angle);
        }

    // Volume sections: each half of the contour turns about its own crossing
    // of the hinge plane; the nose part between them stays.
    if (s->SurfaceSections.size() < 2)
        return;
    const TProfil &outerContour = rightSide ? *s->SurfaceSections.back() : *s->SurfaceSections.front();
    if (outerContour.PointCount() == 0)
        return;
    HingePlane(hi, ho, SectionPoint(outerContour, 0), plane);
    for (const auto &secPtr : s->VolumeSections) {
        TProfil &sec = *secPtr;
        const int count = sec.PointCount();
        for (int k = 0; k <= (count - 1) / 2 && k + 1 < count; ++k) {
            PUNKT3D x;
            if (CrossesPlane(sec, k, k + 1, plane, x)) {
                sec.MarkIndex[0] = static_cast<std::int16_t>(k);
                sec.MarkPoint[0] = x;
                DeflectFlapPart(sec, 0, 0, k, axisA, axisB, angle);
                break;
            }
        }
    }
    for (const auto &secPtr : s->VolumeSections) {
        TProfil &sec = *secPtr;
        const int count = sec.PointCount();
        for (int k = count - 1; k >= count / 2 && k >= 1; --k) {
            PUNKT3D x;
            if (CrossesPlane(sec, k, k - 1, plane, x)) {
                sec.MarkIndex[0] = static_cast<std::int16_t>(k);
                sec.MarkPoint[0] = x;
                DeflectFlapPart(sec, count - 1, k, count - 1, axisA, axisB, angle);
                break;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Mirroring and splitting.

// The image of a segment on the other side.
static TSEGMENT *MirrorImage(const TSEGMENT &s)
{
    TSEGMENT *m = s.Clone();
    m->Width = -s.Width;
    if (s.Distribution == 0)
        m->Distribution = 1;
    else if (s.Distribution == 1)
        m->Distribution = 0;
    std::swap(m->FlapChordLeft, m->FlapChordRight);
    return m;
}

std::optional<std::pair<int, int>> TFLAECHE::MirrorKeptSegments() const
{
    const TSEGMENT *current = GetSegment(CurrentSegment);
    if (!current || current->Width == 0.0)
        return std::nullopt;
    int first = 0, last = SegmentCount() - 1;
    if (current->Width > 0.0)
        while (first <= last && GetSegment(first)->Width < 0.0)
            ++first;
    else
        while (last >= first && GetSegment(last)->Width > 0.0)
            --last;
    return std::pair{first, last};
}

bool TFLAECHE::MirrorLiesOnKeptHalf() const
{
    const std::optional<std::pair<int, int>> kept = MirrorKeptSegments();
    if (!kept || kept->first > kept->second)
        return false;
    // The root segment: the innermost of the kept half that has a width (a
    // segment of width 0, read from a file, lies on neither side).
    const bool right = GetSegment(CurrentSegment)->Width > 0.0;
    const TSEGMENT *root = nullptr;
    for (int i = right ? kept->first : kept->second; i >= kept->first && i <= kept->second; i += right ? 1 : -1)
        if (GetSegment(i)->Width != 0.0) {
            root = GetSegment(i);
            break;
        }
    return root && std::abs(std::cos(root->Dihedral / kDegPerRad)) < 1e-6;
}

void TFLAECHE::Mirror()
{
    const std::optional<std::pair<int, int>> kept = MirrorKeptSegments();
    if (!kept)
        return;
    if (GetSegment(CurrentSegment)->Width > 0.0) {
        for (int i = 0; i < kept->first; ++i) {
            DeleteSegment(0);
            --CurrentSegment;
        }
        std::vector<TSEGMENT *> images;
        for (const auto &s : Segments)
            images.push_back(MirrorImage(*s));
        for (TSEGMENT *m : images) {
            InsertSegment(0, m);
            ++CurrentSegment;
        }
    } else {
        while (SegmentCount() > kept->second + 1)
            DeleteSegment(SegmentCount() - 1);
        std::vector<TSEGMENT *> images;
        for (int i = SegmentCount() - 1; i >= 0; --i)
            images.push_back(MirrorImage(*Segments[static_cast<std::size_t>(i)]));
        for (TSEGMENT *m : images)
            AddSegment(m);
    }
    RebuildGeometry();
}

bool TFLAECHE::SplitSegmentAt(double y)
{
    int k, strip;
    FindSectionAt(y, k, strip);
    TSEGMENT *seg = GetSegment(k);
    if (!seg || seg->DrawSections.size() < 2 || seg->Width == 0.0)
        return false;
    const double yL = LeadingEdge(*seg->DrawSections.front()).y;
    const double yR = LeadingEdge(*seg->DrawSections.back()).y;
    if (y == yL || y == yR)
        return false;
    const double w = std::fabs(seg->Width);
    SplitSegment(k, (y - yL) / w, (yR - y) / w, TSplitChord::StraightTrailingEdge);
    return true;
}

void TFLAECHE::SplitSegment(int index, double g, double g2, TSplitChord rule)
{
    SplitSegmentValues(index, g, g2, rule);
    RebuildGeometry();
}

void TFLAECHE::SplitSegmentEvenly(int index, int parts)
{
    const TSEGMENT *seg = GetSegment(index);
    if (!seg || parts < 2 || seg->Width == 0.0)
        return;
    // The cuts only read the segments' stored values, never the rebuilt
    // sections, so one rebuild after the last cut gives what a rebuild after
    // each would. Each cut takes one part off the rest of the segment, which
    // lies after the part cut off (at the larger y).
    const double part = std::fabs(seg->Width) / parts;
    for (int k = 1; k < parts; ++k) {
        const int rest = index + k - 1;
        const double w = std::fabs(GetSegment(rest)->Width);
        SplitSegmentValues(rest, part / w, (w - part) / w, TSplitChord::StraightTrailingEdge);
    }
    RebuildGeometry();
}

void TFLAECHE::SplitSegmentValues(int index, double g, double g2, TSplitChord rule)
{
    TSEGMENT *seg = GetSegment(index);
    if (!seg)
        return;
    const double w = seg->Width;

    // The segment in its own plane: leading and trailing edge of both edges,
    // each trailing edge turned about its leading edge by its twist.
    double cL, cR, tL, tR;
    GetSegmentChords(index, cL, cR);
    GetSegmentTwists(index, tL, tR);
    const double m = std::fabs(w) * std::tan(seg->Sweep / kDegPerRad);
    PUNKT3D leL, teL, leR, teR;
    if (w >= 0.0) {
        leL = {0, 0, 0};
        teL = {cL, 0, 0};
        leR = {m, w, 0};
        teR = {m + cR, w, 0};
    } else {
        leL = {m, w, 0};
        teL = {m + cL, w, 0};
        leR = {0, 0, 0};
        teR = {cR, 0, 0};
    }
    const double linearChord = cL + g * (cR - cL);
    RotateAboutLine(leL, leL + PUNKT3D{0, 10, 0}, teL, tL / kDegPerRad);
    RotateAboutLine(leR, leR + PUNKT3D{0, 10, 0}, teR, tR / kDegPerRad);
    const PUNKT3D le = leL + (leR - leL) * g;
    const PUNKT3D te = teL + (teR - teL) * g;
    const double cutTwist = std::atan2(te.z - le.z, te.x - le.x) * kDegPerRad;
    double cutChord = 0.2;
    if (rule == TSplitChord::Linear)
        cutChord = linearChord;
    else if (rule == TSplitChord::StraightTrailingEdge)
        cutChord = PointDistance(te, le);

    TSEGMENT *h = seg->Clone();
    const double f = seg->FlapChordLeft + (seg->FlapChordRight - seg->FlapChordLeft) * g;
    seg->FlapChordLeft = f;
    h->FlapChordRight = f;
    // Halve the strips, but each part keeps at least one: a part without
    // strips would drop out of the lattice.
    const std::int32_t strips = seg->SpanwisePanels / 2 > 0 ? seg->SpanwisePanels / 2 : 1;
    seg->SpanwisePanels = strips;
    h->SpanwisePanels = strips;
    seg->Width = w * g2;
    h->Width = w * g;
    TSEGMENT *inner = w >= 0.0 ? h : seg;
    inner->Chord = cutChord;
    inner->Twist = cutTwist;
    inner->Profile->FileName = "strak";
    InsertSegment(index, h);
}
