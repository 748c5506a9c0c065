#pragma once
// The project file (".zor"): the whole aircraft scene as line-oriented text,
// together with the main-window state stored with it (display toggles, three
// calculation check boxes, splitter position, order of the flap-group rows).
//
// The same text is the undo snapshot, so writing and reading are linear in
// the size of the project. Reading is all-or-nothing: the file is read into a
// fresh aircraft and a copy of the window state, and the caller takes them
// over only when the whole file was read.
#include "T_FLUGZEUG.h"
#include "T_Szene.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The 29 display toggles of the main window, in the order the file holds them.
enum class TToggle {
    PenetrationPoints,    // CheckBox16: 3D, points where trailing vortices pierce a surface
    AircraftOutline,      // SpeedButton35: 2D, outline of the whole aircraft
    FlapAngles,           // SpeedButton36: 2D, flap angles
    LocalCwi,             // SpeedButton2: 2D, local induced drag
    LocalCwv,             // SpeedButton39: 2D, local viscous drag
    LocalCwg,             // SpeedButton40: 2D, local total drag
    LocalGamma,           // SpeedButton3: 2D, circulation
    GammaPreset,          // SpeedButton44: 2D, circulation helper curve
    GammaPresetIntegral,  // CheckBox13: 2D, helper curve by integral (else by middle)
    LocalCa,              // SpeedButton5: 2D, local lift coefficient
    LocalCaMinMax,        // CheckBox10: 2D, lift coefficient minimum and maximum
    LocalAi,              // SpeedButton16: 2D, induced angle
    BubbleWarning,        // SpeedButton43: 2D, laminar-bubble warning
    LocalRe,              // SpeedButton19: 2D, Reynolds number
    PressureCentre,       // SpeedButton22: 2D, centre of pressure
    CentreOfGravity,      // SpeedButton23: 2D, centre of gravity
    NeutralPoint,         // SpeedButton24: 2D, neutral point
    FilledPanels,         // SpeedButton10: 3D, filled panels
    HiddenLines,          // SpeedButton11: 3D, hidden lines
    FreeStreamVector,     // SpeedButton12: 3D, free-stream vector
    FreeVortices,         // SpeedButton13: 3D, trailing vortices
    BoundVortices,        // SpeedButton15: 3D, bound vortices
    SegmentEdgeMarks,     // SpeedButton4: 3D, segment edge marks
    PanelNormals,         // SpeedButton14: 3D, panel normal vectors
    PanelForces,          // SpeedButton25: 3D, panel force vectors
    VolumeModel,          // SpeedButton20: 3D, volume model
    MomentDirections,     // SpeedButton21: 3D, moment directions
    AlwaysMirror,         // CheckBox2: mirror every surface edit onto the other half
    Axes,                 // SpeedButton6: 3D, axes
    Count
};
constexpr int ToggleCount = static_cast<int>(TToggle::Count);

struct TToggleEntry {
    const char *Key;     // file key, "=" included
    const char *Control; // object name of the main-window control
};
// File key and control of every toggle, indexed by TToggle.
extern const std::array<TToggleEntry, ToggleCount> ToggleTable;

// Main-window state that lives in the project file. The main window and the
// flap-group manager keep their controls in step with it.
struct TSceneControls {
    std::array<bool, ToggleCount> Toggles{};
    bool WakeCorrection = false;         // CheckBox1 "Nachlaufkorrektur , Einzelausrichtung"
    bool WakeCorrectionComplete = false; // CheckBox5 "Nachlaufkorrektur , Komplettausrichtung"
    bool BubbleDrag = false;             // CheckBox6 "Profile mit Blasenwiderstand rechnen"
    int SplitterLeft = 400;              // left edge of Splitter1 in pixels
    // Flap-group numbers of the flap-group manager's rows in display order,
    // as the file holds them: the reader fills it, the writer takes the order
    // from it. The manager window's rows are the live list; the main window
    // copies them in before writing and hands a list read to the manager.
    // Row 0 is always group 0, -1 marks a row whose group is not yet chosen.
    std::vector<int> GroupPanels{0};

    bool &Toggle(TToggle t) { return Toggles[static_cast<size_t>(t)]; }
    bool Toggle(TToggle t) const { return Toggles[static_cast<size_t>(t)]; }
    // Drops every row but the one of group 0.
    void ClearGroupPanels() { GroupPanels.assign(1, 0); }
    // Adds a row for the group when no row carries it.
    void EnsureGroupPanel(int groupNumber);
};

// Where a stored splitter position lies beyond the window (more than its
// width minus 20 pixels), the splitter goes to the middle.
int SplitterLeftForWindow(int storedLeft, int windowWidth);

// Highest flap-group number (the aircraft has names for 0..MaxFlapGroup).
constexpr int MaxFlapGroup = 99;

// The local date and time as the second line of a written project.
std::string ProjectDateLine();

// The project as text: UTF-8 without byte-order mark, every line ended by
// CR LF. dateLine is the second line.
std::string ProjectText(const TFLUGZEUG &aircraft, const TSceneControls &controls, std::string_view dateLine);

// Writes the project with the byte-order mark; the file is replaced only once
// the new content is complete. Throws EFileWriteError.
void SaveProjectFile(const std::filesystem::path &fileName, const TFLUGZEUG &aircraft,
                     const TSceneControls &controls);

// The most lattice panels an aircraft may have, over all its surfaces: what
// a calculation can take on a machine of 24 GB (the equation system of n
// panels holds two n x n matrices of doubles, 10 GB at this count). The
// reader refuses projects beyond it; the fields and commands that change
// panel counts keep within it, so that a saved project always opens again.
inline constexpr long long MaxTotalPanels = 25000;
// The largest wake element count and polar step count a project may hold;
// the fields refuse more, so that a saved project opens again (as for the
// counts below). Each wake element of a trailing leg costs about 110 bytes
// and enters every matrix row.
inline constexpr long long MaxWakeElements = 200;
inline constexpr long long MaxPolarSteps = 1000000;
// The largest chordwise panel count of a surface (its camber-line fit costs
// the square of it per sweep) and volume-model panel count.
inline constexpr long long MaxChordwisePanels = 100;
inline constexpr long long MaxVolumePanels = 1000;
// The strips a segment's spanwise count builds: 0 builds one, as 1 does.
inline long long BuiltStrips(int spanwisePanels) { return spanwisePanels < 1 ? 1 : spanwisePanels; }
// The spanwise strips of a surface: the strips of all its segments.
long long SpanwiseStrips(const TFLAECHE &surface);
// The lattice panels as the reader counts them: chordwise count times the
// spanwise strips of every segment, summed over the surfaces.
long long LatticePanelCount(const TFLAECHE &surface);
long long LatticePanelCount(const TFLUGZEUG &aircraft);
// A panel count as text: the whole number, or "über 1000000000000000" for
// the counts of absurd proportions (also infinity).
std::string PanelCountText(double count);
// The end of a refusal of a total beyond MaxTotalPanels, after the words
// that name its cause: "hätte das Flugzeug <total> Panels, mehr als ...".
std::string TooManyPanelsText(double total);

// Why a project could not be read: a text for the user, and the 1-based line
// of the file it refers to (0 for the file as a whole).
struct TProjectReadError {
    std::string Reason;
    int Line = 0;
    std::string Text() const;
};

// A project read completely: the new aircraft (its surfaces rebuilt, the
// panel system not yet prepared) and the window state.
struct TProjectContent {
    std::unique_ptr<TFLUGZEUG> Aircraft;
    TSceneControls Controls;
};

// Reads project text (already converted to UTF-8 lines). `controls` is the
// current window state: keys missing from the file leave its values. Returns
// false and fills `error` when the text is no complete, valid project; then
// `content` holds nothing usable.
bool ReadProjectLines(const std::vector<std::string> &lines, const TSceneControls &controls,
                      TProjectContent &content, TProjectReadError &error);

// Reads only the surface blocks of project text, with the same keys and
// checks as a whole project; the rest of the text is passed over. Returns
// false and fills `error` when a block is not valid; then `surfaces` is empty.
bool ReadProjectSurfaces(const std::vector<std::string> &lines, std::vector<std::unique_ptr<TFLAECHE>> &surfaces,
                         TProjectReadError &error);
// Reads a project file in any of the accepted encodings (UTF-8 with or
// without byte-order mark, else Windows-1252).
bool ReadProjectFile(const std::filesystem::path &fileName, const TSceneControls &controls,
                     TProjectContent &content, TProjectReadError &error);

// Reads the project file into a new aircraft and, only when the whole file
// was read, puts it and the window state read with it in place of `aircraft`
// and `controls`; otherwise both stay exactly as they were. The caller then
// prepares the panel system of the new aircraft.
bool LoadProject(const std::filesystem::path &fileName, std::unique_ptr<TFLUGZEUG> &aircraft,
                 TSceneControls &controls, TProjectReadError &error);

// LoadProject for a scene: on a complete read the new aircraft's panel
// system is prepared, then the scene's flat panel lists are emptied and the
// new aircraft and window state take the old ones' place. When reading or
// preparing fails, scene and controls stay as they were. The scene name is
// left to the caller.
bool LoadProjectIntoScene(const std::filesystem::path &fileName, TSZENE &scene, TSceneControls &controls,
                          TProjectReadError &error);
