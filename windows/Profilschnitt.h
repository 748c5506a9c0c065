// The profile-section window: the section of the current segment at the
// spanwise position of the 2D view's marker, blended between the segment's
// inner and outer edge profiles.
#pragma once

#include "Forms.h"
#include "MoreControls.h"

#include <memory>

class TFLAECHE;
class TProfil;

// The section of segment `segment` of `wing` at span position y: the blend of
// the inner and outer edge profiles by the position of y between the
// segment's edges (outside them it extrapolates). nullptr when the segment
// does not exist or has no drawing sections.
std::unique_ptr<TProfil> SectionAtMarker(const TFLAECHE &wing, int segment, double y);

class TForm7 : public TForm {
    Q_OBJECT
public:
    TForm7();

    TImage *Image1;
    TButton *Button1;  // "Schließen"

    // Draws the current segment's section at the marker into Image1; leaves
    // the picture as it is without a current wing or segment.
    void DrawSection();
    void FormShow();
    void FormResize();
    void Button1Click();
};

extern TForm7 *Form7;
