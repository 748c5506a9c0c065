#pragma once
// The user settings and their file "Zavidedu.ini" in the program folder:
// view colours, curve pens, flap-group and polar colours, folders, languages
// and a few switches. Read once at start, written once at close.
#include "Routinen.h"
#include "ViewColours.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline const char *const SettingsFileName = "Zavidedu.ini";

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

// A pen of the 2D curves; the file holds only its colour.
struct TCurvePen {
    TColor Color = 0;
    TPenStyle Style = TPenStyle::psSolid;
    int Width = 1;
};

extern TCurvePen GammaCurvePen;
extern TCurvePen GammaTargetCurvePen;
extern TCurvePen CaCurvePen;
extern TCurvePen CaMaxCurvePen;
extern TCurvePen CwiCurvePen;
extern TCurvePen CwvCurvePen;
extern TCurvePen CwgCurvePen;
extern TCurvePen AlphaICurvePen;
extern TCurvePen ReCurvePen;
extern TCurvePen StallPen;
extern TCurvePen BubbleWarningUpperPen;
extern TCurvePen BubbleWarningLowerPen;

// Entries 0..99: flap groups 0..99; entries 100..199: total polars 0..99.
extern std::array<TColor, 200> GroupColours;

extern QString ProjectsFolder;
extern QString ProfilesFolder;
extern QStringList AvailableLanguages;
extern bool OglFontFlag;
extern int UndoFileCount;
extern std::uint8_t BossKeyCode;
extern bool WriteLinearSystemFlag;

constexpr int DefaultUndoFileCount = 50;
constexpr int MinUndoFileCount = 5;
// Larger depths from the file are taken as damaged and give the default.
constexpr int MaxUndoFileCount = 100000;

// Settings that live in the main window's controls (two menu check marks and
// the thread-count field).
struct TSettingsControls {
    bool MarkerBarAsCross = false; // MarkierungsbalkenalsKreuz1
    bool Invert3DZoom = false;     // N3DZoominvertieren1
    int ThreadCount = 1;           // SpinEdit1
};

// Puts every setting held in globals back to its default (the view colours,
// pens, group colours, folders, languages, "DEUTSCH", switches).
void ResetSettingsToDefaults();

// Applies the lines of a settings file to the globals and the controls.
void ApplySettingsLines(const std::vector<std::string> &lines, TSettingsControls &controls);

// The lines of the settings file, in the file's fixed order.
std::vector<std::string> SettingsLines(const TSettingsControls &controls);

// Reads the file; false (nothing changed) when it cannot be read.
bool LoadSettingsFile(const QString &fileName, TSettingsControls &controls);

// Writes the file (UTF-8 with byte-order mark, CR LF); throws EFileWriteError.
void SaveSettingsFile(const QString &fileName, const TSettingsControls &controls);

// The colour items of the menu "Einstellungen" / "Farbeinstellungen": each
// changes one view colour or one curve pen's colour.
struct TColourMenuItem {
    const char *Name;         // component name of the menu item
    const char *Caption;
    RGBAColor *ViewColour;    // one of the two is set
    TCurvePen *Pen;
};
const std::vector<TColourMenuItem> &ColourMenuItems();

// Runs a colour item: `chooseColour` shows the colour dialog preset with the
// current colour and returns the chosen one, or nullopt when cancelled.
// A view colour takes the choice with alpha 1. True when a colour was stored
// (the caller then refreshes the controls and redraws the views).
bool ChangeSettingColour(const TColourMenuItem &item,
                         const std::function<std::optional<TColor>(TColor current)> &chooseColour);

// True for a language name that is a single folder name (no separators, not
// "." or ".."); only such names are taken from the file.
bool IsValidLanguageName(std::string_view name);
