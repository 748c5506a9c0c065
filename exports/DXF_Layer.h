// The DXF drawing of the chosen surfaces: the numbered rib list and the four
// layer families (3D, three-side view, build plan, profile sections), drawn
// into a Tdxf from the aircraft without any window. The export window fills
// a TDxfRun from its controls and calls DrawDxfExport.
#pragma once

#include "T_Profil.h"
#include "T_PUNKT.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TFLAECHE;
class TFLUGZEUG;
class Tdxf;

// Which layers to draw (the export window's check boxes).
struct TDxfLayerChoice {
    // 3D layers
    bool Skin = false;            // "3D-Haut"
    bool Contours = false;        // "3D-Profile-Kontur"
    bool Chords = false;          // "3D-Profilsehnen", with Contours only
    bool Edges = false;           // "3D-Nasen-Endleiste"
    bool Numbers = false;         // "3D-Profil-Nummerierung", with Contours only
    // three-side view: RealProfiles switches the whole family
    bool RealProfiles = false;    // "2D-Real-Profile"
    bool RealOutline = false;     // "2D-Real-Grundriss (Außenkontur)"
    bool RealNumbers = false;     // "2D-Real-Profilnummerierung"
    // build plan: numbers and dihedral labels with PlanProfiles only
    bool PlanOutline = false;     // "2D-Bau-Grundriss (V-Form abgewickelt)"
    bool PlanProfiles = false;    // "2D-Bau-Profile"
    bool PlanNumbers = false;     // "2D-Bau-Profilnummerierung"
    bool PlanDihedral = false;    // "2D-Bau-Beschriftung V-Form (Nase)"
    // profile sections: SectionContours switches the whole family
    bool SectionContours = false; // "Profile-Kontur"
    bool SectionChords = false;   // "Profile-Sehnen"
    bool SectionNumbers = false;  // "Profile-Nummerierung"
    // additional ribs dividing each segment ("Strakprofile erzeugen")
    bool StrakRibs = true;
};

struct TDxfExtents {
    double MinX = 10000.0;
    double MinY = 10000.0;
    double MaxX = -10000.0;
    double MaxY = -10000.0;
    void Widen(double x, double y);
};

// The values of one export run. Lengths of the model are in m; DxfOffset,
// DxfExtents and the gaps between views are in output units.
struct TDxfRun {
    TDxfLayerChoice Layers;
    int DxfPointCount = 30;
    double DxfTextHeight = 0.02;  // m
    double DxfRibSpacing = 0.1;   // m, largest spacing of the strak ribs
    double DxfScale = 1.0;        // output units per m
    PUNKT3D DxfOffset;
    TDxfExtents DxfExtents;
    int DxfRibCounter = 0;
    // Copies of the surface sections: rib number in ExportNumber, surface
    // index in ExportWing; surface by surface, each from its first segment.
    std::vector<std::unique_ptr<TProfil>> DxfRibList;
    // The ribs of the surface being drawn (not owned).
    std::vector<const TProfil *> DxfWingRibs;
    // Lets the window process pending events during long loops.
    std::function<void()> ProcessMessages;

    void Poll() const
    {
        if (ProcessMessages)
            ProcessMessages();
    }
};

// A working copy of the surface, rebuilt with its present point count.
std::unique_ptr<TFLAECHE> MakeDxfRibCopy(const TFLAECHE &surface);
// With strak ribs chosen: splits each of the copy's segments into n equal
// parts, n = |width / rib spacing| rounded half to even (none below 2). The
// split positions come from the surface itself, which stays unchanged.
void DivideForStrakRibs(const TFLAECHE &surface, TFLAECHE &copy, const TDxfRun &run);

// Fills DxfRibList from every surface with ExportDxf set; one rib per
// segment edge (and strak rib), numbered on from DxfRibCounter.
void BuildDxfRibList(TDxfRun &run, const TFLUGZEUG &aircraft);

void Write3DLayers(TDxfRun &run, const TFLUGZEUG &aircraft, Tdxf &dxf);
void WriteReal2DLayers(TDxfRun &run, const TFLUGZEUG &aircraft, Tdxf &dxf);
void WriteBuildPlanLayers(TDxfRun &run, const TFLUGZEUG &aircraft, Tdxf &dxf);
void WriteProfileSectionLayers(TDxfRun &run, const TFLUGZEUG &aircraft, Tdxf &dxf);

// The whole drawing of a run: resets the writer, the offsets, extents, rib
// counter and rib list, builds the ribs, draws the four families in order
// and sets the viewport from the extents. The surfaces must have been
// rebuilt with DxfPointCount points (TExportPointCountScope).
void DrawDxfExport(TDxfRun &run, const TFLUGZEUG &aircraft, Tdxf &dxf);

// An angle with 5 decimals and the DXF code of the degree sign.
std::string DxfAngleText(double degrees);
