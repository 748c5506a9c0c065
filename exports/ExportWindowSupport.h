// What the DXF and the STL export windows share: the list of surfaces to
// export, reading the point count with its messages, the unit buttons, the
// file dialog, and the run that rebuilds the surfaces around the export.
#pragma once

#include "Controls.h"

#include <QRadioButton>
#include <QString>

#include <functional>
#include <optional>

class TFLAECHE;
class TFLUGZEUG;
class TForm;

// Which export flag of a surface a list shows.
using TExportFlag = bool TFLAECHE::*;

// One entry "i) name" per surface of kind wing, checked by its flag; the run
// button is enabled only when the aircraft has surfaces.
void FillExportSurfaceList(TCheckListBox *list, TButton *runButton, TExportFlag flag);
// Stores every entry's check mark in its surface's flag.
void StoreExportSurfaceChecks(const TCheckListBox *list, TExportFlag flag);

// The point count of the field, or nothing after the message (the field
// back to 30 when it held no whole number; focus on the field).
std::optional<int> ReadExportPointCount(TEdit *edit);
// A real number of the field ("." or ","), or nothing after the message.
std::optional<double> ReadExportReal(TEdit *edit);

// 1, 1000 or 1/0.0254 for metre, millimetre or inch; 1 when none is checked.
double ExportUnitFactor(const QRadioButton *metre, const QRadioButton *millimetre, const QRadioButton *inch);
QRadioButton *NewRadioButton(QWidget *parent, const QString &name, const QString &caption);

// The save dialog of an export: filter and proposed name from the extension
// (".DXF", ".STL") and the scene name, in the project folder; asks before
// overwriting. The chosen name comes back with its extension fixed.
std::optional<QString> ChooseExportFile(TForm *parent, const QString &ext);

// The frame of an export run once the inputs are read: every surface rebuilt
// with `pointCount` points and the decimal point set, `run` called with the
// aircraft, then the separator put back, the window closed and every surface
// rebuilt with its own count, also when `run` throws or the dialog was
// cancelled. The main window refreshes and redraws after each rebuild.
void RunExportFrame(TForm *window, TFLUGZEUG *aircraft, int pointCount, const std::function<void()> &run);

// One step of the progress bar, which only shows that a run goes on: 0 to 99.
void AdvanceExportProgress(TProgressBar *bar);

// Makes the file: the window disabled, `busy` set and the progress timer on
// while `work` runs; all put back however `work` ends.
void MakeExportFile(TForm *window, TTimer *timer, TProgressBar *bar, bool &busy, const std::function<void()> &work);
