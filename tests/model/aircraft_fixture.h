#pragma once
// Surfaces with hand-made flat sections, as the geometry rebuild leaves them
// (camber sections from the trailing edge, point 0, to the nose), so that the
// panel generation and the run can be tested on their own.
#include "CalcObserver.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"
#include "VortexLattice.h"

#include <memory>
#include <vector>

// Adds a segment of the given signed width to the surface; its sections
// span y0 .. y0 + |width| in `strips` equal strips, chord along x, z = 0.
inline TSEGMENT *AddFlatSegment(TFLAECHE &f, double y0, double width, double chord, int strips)
{
    auto *s = new TSEGMENT;
    s->Width = width;
    s->Chord = chord;
    s->SpanwisePanels = strips;
    const int n = f.ChordwisePanels;
    for (int j = 0; j <= strips; ++j) {
        const double y = y0 + std::abs(width) * j / strips;
        auto camber = std::make_unique<TProfil>();
        for (int d = 0; d <= n; ++d)
            camber->AddPoint(chord * (n - d) / n, y, 0.0);
        s->CamberSections.push_back(std::move(camber));
        auto profile = std::make_unique<TProfil>();
        profile->AddPoint(chord, y, 0.0);
        profile->AddPoint(0.0, y, 0.0);
        s->SectionProfiles.push_back(std::move(profile));
    }
    f.AddSegment(s);
    return s;
}

// A flat rectangular surface from -span/2 to span/2 (one segment per side),
// or from 0 to span when `symmetric` is false.
inline TFLAECHE *FlatSurface(double span, double chord, int stripsPerSide, int cols, PUNKT3D position = {},
                             bool symmetric = true)
{
    auto *f = new TFLAECHE(0);
    f->ChordwisePanels = cols;
    f->RootChord = chord;
    f->Position = position;
    if (symmetric) {
        AddFlatSegment(*f, -span / 2, -span / 2, chord, stripsPerSide);
        AddFlatSegment(*f, 0.0, span / 2, chord, stripsPerSide);
    } else {
        AddFlatSegment(*f, 0.0, span, chord, stripsPerSide);
    }
    return f;
}

// A scene installed as the current one for the lifetime of the fixture.
class SceneFixture {
public:
    SceneFixture()
    {
        Previous = Szene;
        PreviousObserver = &CalcObserver();
        Scene.Aircraft = std::make_unique<TFLUGZEUG>();
        Szene = &Scene;
        StopRequested = false;
    }
    // The observer goes back to the one found: a main window made by an
    // earlier test of the same process keeps reporting its calculations.
    ~SceneFixture()
    {
        Szene = Previous;
        StopRequested = false;
        SetCalcObserver(PreviousObserver);
    }
    TFLUGZEUG &Aircraft() { return *Scene.Aircraft; }
    TSZENE Scene;
    TSZENE *Previous;
    TCalcObserver *PreviousObserver;
};

// A surface built by the real geometry rebuild: NACA 0010 everywhere, one
// segment per side of the given half span, tip chord, dihedral and sweep.
inline TFLAECHE *RealSurface(std::uint8_t kind, double halfSpan, double rootChord, double tipChord, int strips,
                             int cols, PUNKT3D position, double dihedral = 0.0, double sweep = 0.0)
{
    auto *f = new TFLAECHE(kind);
    f->RootChord = rootChord;
    f->ChordwisePanels = cols;
    f->Position = position;
    f->RootProfile->SetDefaultProfile();
    for (double w : {-halfSpan, halfSpan}) {
        auto *s = new TSEGMENT;
        s->Width = w;
        s->Chord = tipChord;
        s->Dihedral = dihedral;
        s->Sweep = sweep;
        s->SpanwisePanels = strips;
        s->Profile->SetDefaultProfile();
        f->AddSegment(s);
    }
    f->RebuildGeometry();
    return f;
}
