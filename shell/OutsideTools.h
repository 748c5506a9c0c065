// The outside tool programs, the propeller program and the simulation
// companion: where they are installed, what they are handed, and the texts
// the main window exchanges with the companion.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class TFLUGZEUG;

// The tools folder under the program folder; each tool has a sub-folder there.
extern const QString ToolsFolderName;

enum class TOutsideTool {
    ProfileConverter,
    HandVectoriser,
    ModelEditor,
    UnitConverter,
    DecalageCalculator,
    AngleOfAttackRange,
    StlCentring,
    SimulationCompanion,
    PropellerProgram,
};

// The tool's program in its own sub-folder of the tools folder, or in the
// program folder itself; empty when it is not installed there (the program
// file is "<name>" or "<name>.exe" and must be executable).
QString ToolInToolsFolder(const QString &programFolder, TOutsideTool tool);
QString ToolInProgramFolder(const QString &programFolder, TOutsideTool tool);
// The model editor's manual beside the model editor, or in the program folder.
QString ModelEditorManualInToolsFolder(const QString &programFolder);
QString ModelEditorManualInProgramFolder(const QString &programFolder);

// The one argument the propeller program gets: "v=", the flight speed, a
// blank, "F=", the required thrust; five decimals with a decimal comma,
// whatever the user's locale ("v=12,50000 F=3,21000").
QString HandOverArguments(double flightSpeed, double requiredThrust);

// A typed climb angle: accepted (Message 0) with the value rounded to five
// decimals, or refused with message 2 (no number) or 31 (outside 0..90).
struct TClimbAngleEntry {
    int Message = 0;
    double Value = 0.0;
};
TClimbAngleEntry ReadClimbAngle(const QString &text);
// One step of the climb-angle spin button, kept within 0..90.
double StepClimbAngle(double value, bool up, double step);

// A number as the platform writes it by default: up to 15 significant
// digits, no trailing zeros, the user's decimal separator.
QString PlatformNumberText(double value);

// The six messages that hand the flight values of a valid calculation to
// the simulation companion, numbers with five decimals and the given
// separator: "SET_GF=" (wing loading in g/dm²), "SET_CA0=", "SET_E=",
// "SET_VST=", "SET_THETA0=", then "RECHNEN".
QStringList CompanionValueMessages(const TFLUGZEUG &aircraft, char decimalSeparator);
// The companion's server id from "CLIENT_HANDLE=<id>" (the text between the
// first and a second "="); nothing without "=" or when the id is not one a
// server may have.
std::optional<QString> CompanionHandle(const QString &message);
