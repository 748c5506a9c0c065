// The font of the whole user interface: read from the font settings file at
// start, applied to every window, changed by the font picker.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class QWidget;
class TForm;

struct TGlobalfont {
    QString Name;             // font name
    QString Style;            // style flags, e.g. "[fsBold, fsItalic]"; empty: none
    std::int32_t Size = 8;    // points
    std::int32_t Color = 0;   // red in the low byte; negative (a system colour): never applied
};

// Sizes in points that a font can take: 0 leaves the designed size, larger
// ones are shown up to the font picker's largest size. A file's size is
// clamped to this range, so that the picker's steps cannot overflow.
constexpr std::int32_t MinFontSize = 0;
constexpr std::int32_t MaxFontSize = 100;

extern TGlobalfont CurrentGuiFont;  // the font in force
extern TGlobalfont SavedGuiFont;    // the main window's font when the picker opened

extern const QString FontSettingsFile;  // "Ruruzara_Vivezovi.txt"

// Sets the fields named by the lines "FONT_NAME=", "FONT_SIZE=",
// "FONT_COLOR=" and "FONT_STYLE=" (value: the text after the first "=",
// trimmed); other lines and missing keys leave the fields unchanged.
void ParseGlobalFontLines(const QStringList &lines, TGlobalfont &font);

// The file's lines with the FONT_NAME, FONT_SIZE and FONT_COLOR lines
// rewritten from the font; every other line stays, none is added.
QStringList RewriteGlobalFontLines(const QStringList &lines, const TGlobalfont &font);

// Reads the font settings file of the program folder, if there is one, and
// applies it to every window created before the font picker.
void LoadGlobalFont();

// Applies CurrentGuiFont to every window in creation order, up to (not
// including) stopWindow, and to every control on them.
void ApplyGlobalFont(TForm *stopWindow);

// Applies the font to one window or control and everything on it.
void ApplyFontToWidget(QWidget *w, const TGlobalfont &font);

// The lines of the font settings file at path; false when it cannot be read.
bool ReadFontSettingsLines(const QString &path, QStringList &lines);
