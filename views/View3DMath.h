#pragma once
// The arithmetic of the 3D view that needs no OpenGL: mouse rotation, pan and
// wheel zoom of the camera, the choice of a hit from the selection buffer,
// the display switches and how they reach the panels, the symmetry pairing
// of panel corners, and the numbers of the angle labels.
#include "T_PUNKT.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TSZENE;
class TFLUGZEUG;
class TPAN;

// The selection name of everything that must not be picked, and the result
// of a pick that hits nothing.
constexpr std::int32_t NoPickName = 0x7FFFFFFF;

// ---------------------------------------------------------------- camera

// A view angle after a mouse step: above 359 it becomes 0, below 0 it
// becomes 359 (no remainder is taken).
double WrapViewAngle(double angle);

// Left drag: x angle follows the vertical, y angle the horizontal movement,
// one degree per pixel; the last mouse position follows.
void RotateByMouse(PUNKT3D &viewAngles, int &lastX, int &lastY, int x, int y);

// Right drag: the picture moves with the mouse, 400 pixels per eye distance
// (at least 0.4 m).
void PanByMouse(PUNKT3D &position, int &lastX, int &lastY, int x, int y);

// Eye distance after one wheel step: a fifth of it per step, but 0.05 below
// 0.3. Wheel down comes nearer, unless the zoom is inverted.
double WheelZoom(double z, bool wheelUp, bool inverted);

// ---------------------------------------------------------------- picking

// The name of the nearest hit in a selection buffer of hit records of four
// words (name count 1, minimum depth, maximum depth, name). The minimum
// depth is compared as a signed 32-bit number, the first of equal depths
// wins. A negative count (overflow) or no record gives NoPickName; records
// beyond the buffer are never read.
std::int32_t ChooseHit(const std::uint32_t *buffer, std::size_t bufferWords, int hitCount);

// ---------------------------------------------------------------- switches

// The "3D" group's switches as the buttons show them.
struct T3DSwitches {
    bool FilledPanels = true;    // SpeedButton10
    bool HiddenLines = false;    // SpeedButton11: wire frame shows hidden lines
    bool FreeStream = false;     // SpeedButton12
    bool FreeVortices = false;   // SpeedButton13
    bool BoundVortices = false;  // SpeedButton15
    bool SegmentEdges = false;   // SpeedButton4
    bool PanelNormals = false;   // SpeedButton14
    bool PanelForces = false;    // SpeedButton25
    bool VolumeModel = false;    // SpeedButton20
    bool MomentDirections = false; // SpeedButton21
    bool Axes = false;           // SpeedButton6
};

// The display flags a panel gets from the switches: the volume model turns
// the computation panels' face, bound vortex, normal and force off, while
// their wake elements still follow their own switch. Volume panels get only
// the face and the hidden-line switch. Flags [1] and [2] are kept.
std::array<std::uint8_t, 8> PanelDisplayFlags(const T3DSwitches &s, bool volumePanel,
                                             const std::array<std::uint8_t, 8> &current);

// Copies the switches into the scene, the aircraft and every panel, and
// colours every panel's corners: the panels of the current segment (wing and
// segment both 0 or more) in MarkerColour, all others in PanelColour.
void Apply3DSwitches(TSZENE &scene, const T3DSwitches &s, int currentWing, int currentSegment);

// The current wing and segment of the aircraft, each -1 when out of range.
void CurrentWingAndSegment(const TFLUGZEUG &aircraft, int &wing, int &segment);

// ---------------------------------------------------------------- symmetry check

// Pairs every corner of the panels with its mirror image across the x-z
// plane. Unchecked, every corner becomes its own partner. Checked, every
// corner first loses its partner; then, in panel and corner order, a corner
// without partner takes the first corner without partner (itself included)
// whose coordinates, times 1e8 and cut towards zero in 64 bits, equal its
// own with y negated. Corners with coordinates that do not fit stay unpaired.
void PairMirrorCorners(const std::vector<TPAN *> &panels, bool checked);

// ---------------------------------------------------------------- labels

// An angle label's number: the angle rounded to 5 decimals, in the general
// format with the given decimal separator, followed by "°".
std::string AngleValueText(double angle, char decimalSeparator);

// The points of an angle arc about the origin in the x-z plane, as the line
// strip draws them: FromAngle, n steps of Step, then ToAngle, with n the
// rounded number of steps (none when it is zero or negative).
std::vector<PUNKT3D> AngleArcPoints(double fromAngle, double toAngle, double step, double radius);

// How a solid arrow from a to b is placed: rotations that turn the local z
// axis onto the arrow (degrees; about z, then about y, or a half turn about
// x), and the sizes of its head and shaft.
struct TArrowPlacement {
    double Length = 0.0;
    double Radius = 0.0;
    double AboutZ = 0.0;
    double AboutY = 0.0;
    double AboutX = 0.0;
    double HeadLength = 0.0;
    double HeadRadius = 0.0;
    double ShaftLength = 0.0;
};
TArrowPlacement ArrowPlacement(const PUNKT3D &a, const PUNKT3D &b, double radius);

// The panel a pick name belongs to: the last panel with that number in the
// computation grids (wing by wing, row by row, column by column), else the
// last in the volume grids; nullptr when none has it.
TPAN *FindPanelByNumber(const TFLUGZEUG &aircraft, std::int32_t number);
