/*
 * Five view colours live here as globals, each with its start value; ResetViewColours writes the
 * same values back, so the two lists must be kept alike.
 */
#include "ViewColours.h"

RGBAColor BackgroundColour = {1.0f, 1.0f, 1.0f, 1.0f};
RGBAColor PanelColour = {0.7f, 0.0f, 0.0f, 1.0f};
RGBAColor MarkerColour = {0.0f, 0.0f, 0.5f, 1.0f};
RGBAColor SymmetryCheckColour = {1.0f, 0.0f, 1.0f, 1.0f};
RGBAColor VortexColour = {1.0f, 0.0f, 0.0f, 1.0f};

void ResetViewColours()
{
    BackgroundColour = {1.0f, 1.0f, 1.0f, 1.0f};
    PanelColour = {0.7f, 0.0f, 0.0f, 1.0f};
    MarkerColour = {0.0f, 0.0f, 0.5f, 1.0f};
    SymmetryCheckColour = {1.0f, 0.0f, 1.0f, 1.0f};
    VortexColour = {1.0f, 0.0f, 0.0f, 1.0f};
}
