#pragma once
// What the 3D view shows: the scene with the aircraft's panels, wake,
// decorations and the axes overlay, drawn with fixed-function OpenGL in the
// current context. Also the pass that picking uses (same drawing, names
// loaded per panel).
#include "Routinen.h"

#include <string>

class TSZENE;
class TFLUGZEUG;
class TPAN;
struct TChar_triangle_list;

// What the drawing reads besides the model.
struct TRender3DEnv {
    RGBAColor Background{1.0f, 1.0f, 1.0f, 1.0f};
    RGBAColor SymmetryColour{1.0f, 0.0f, 1.0f, 1.0f};
    RGBAColor VortexColour{1.0f, 0.0f, 0.0f, 1.0f};
    bool PenetrationPoints = true;        // CheckBox16
    int OverlayWidth = 0, OverlayHeight = 0; // pixel size of the panel that holds the view
    const TChar_triangle_list *Letters = nullptr;
    std::string FreeStreamLabel;          // output text 97 followed by "∞→"
    char DecimalSeparator = '.';
};

// The fixed state of every frame: depth, polygon offset, shading, lighting
// with light 0 fixed to the eye, and the material.
void GLSetupFrameState();
void GLSetupLight();
void GLSetupMaterial();

// The viewport of the last frame, which a pick reuses.
struct TViewport3D {
    int X = 0, Y = 0, Width = 0, Height = 0;
    float Aspect = 1.0f;
};

// Stores the viewport and sets it with the perspective (30 degrees, near
// 0.01, far 32768); leaves the projection matrix selected.
void GLSetViewport(int x, int y, int width, int height, TViewport3D &viewport);
void GLClearView(const RGBAColor &colour);

// One whole frame of width x height pixels: fixed state, light, material,
// viewport and perspective, the background, the scene. A frame without
// width or height draws nothing and leaves the viewport as it was.
void RenderFrame(TSZENE *scene, const TRender3DEnv &env, int width, int height, TViewport3D &viewport);

// The selection name under the pixel (x, y; y downwards) of the last frame's
// viewport, or NoPickName. The selection buffer has room for every record
// the scene can give.
int PickInScene(TSZENE &scene, const TRender3DEnv &env, int x, int y, const TViewport3D &viewport);

void RenderScene(TSZENE &scene, const TRender3DEnv &env);
void RenderAircraft(TFLUGZEUG &aircraft, const TRender3DEnv &env);
void RenderPanel(const TPAN &panel, double markerLength, const TRender3DEnv &env);

// The camera of the aircraft on the current matrix: pan and distance, the
// three view angles and, unless viewOnly, sideslip and angle of attack.
void ApplyCameraTransform(const TFLUGZEUG &aircraft, bool viewOnly);
