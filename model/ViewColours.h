#pragma once
// Colours of the 3D and 2D views, RGBA in 0..1. New panel corners take
// PanelColour and new vortex segments VortexColour; the first four are user
// settings (stored in the settings file).
#include "Routinen.h"

extern RGBAColor BackgroundColour;    // white
extern RGBAColor PanelColour;         // (0.7, 0, 0, 1)
extern RGBAColor MarkerColour;        // (0, 0, 0.5, 1)
extern RGBAColor SymmetryCheckColour; // (1, 0, 1, 1)
extern RGBAColor VortexColour;        // (1, 0, 0, 1)

// Puts the five colours back to their start values.
void ResetViewColours();
