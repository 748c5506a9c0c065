/*
 * Builds test surfaces from compact specs. MakeSurface creates a kind-0 surface with the given
 * root chord and the default root profile, then appends one segment per SegSpec through
 * MakeSegment, which copies the spec and gives the segment the default profile. No geometry is
 * built: tests call RebuildGeometry when they need sections. Pt, FirstPt and LastPt read profile
 * points as PUNKT3D, and ExpectPointNear compares them axis by axis.
 */
#pragma once
// Small builders for surface tests: segments with the default symmetric
// profile (its mean line is flat, so the geometry is exact).
#include "T_FLAECHE.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"

#include <gtest/gtest.h>

#include <memory>

// The fields are filled with designated initializers, so a spec names only what differs from these
// defaults. strips becomes SpanwisePanels.
struct SegSpec {
    double width = 1.0;
    double chord = 0.2;
    double sweep = 0.0;
    double twist = 0.0;
    double dihedral = 0.0;
    int strips = 1;
    double flapAngle = 0.0;
    double flapLeft = 25.0;
    double flapRight = 25.0;
};

inline TSEGMENT *MakeSegment(const SegSpec &s)
{
    auto *seg = new TSEGMENT;
    seg->Width = s.width;
    seg->Chord = s.chord;
    seg->Sweep = s.sweep;
    seg->Twist = s.twist;
    seg->Dihedral = s.dihedral;
    seg->SpanwisePanels = s.strips;
    seg->FlapAngle = s.flapAngle;
    seg->FlapChordLeft = s.flapLeft;
    seg->FlapChordRight = s.flapRight;
    seg->Profile->SetDefaultProfile();
    return seg;
}

inline std::unique_ptr<TFLAECHE> MakeSurface(double rootChord, std::initializer_list<SegSpec> segments)
{
    auto f = std::make_unique<TFLAECHE>(0);
    f->RootChord = rootChord;
    f->RootProfile->SetDefaultProfile();
    for (const SegSpec &s : segments)
        f->AddSegment(MakeSegment(s));
    return f;
}

inline PUNKT3D Pt(const TProfil &p, int i)
{
    // at() throws on a bad index, including index -1 from LastPt on an empty profile, so the test
    // fails instead of reading outside the points.
    const TKoordinate &k = p.Points.at(static_cast<std::size_t>(i));
    return {k.X, k.Y, k.Z};
}

inline PUNKT3D FirstPt(const TProfil &p) { return Pt(p, 0); }
inline PUNKT3D LastPt(const TProfil &p) { return Pt(p, p.PointCount() - 1); }

inline void ExpectPointNear(const PUNKT3D &a, const PUNKT3D &b, double tol = 1e-12)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
