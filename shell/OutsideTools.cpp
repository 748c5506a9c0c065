/*
 * Finds the outside tool programs and the model editor's manual, formats the argument for the
 * propeller program, checks typed climb angles, and builds and parses the texts exchanged with the
 * simulation companion. Every location goes through ToolPlaces: PlaceOf finds a tool's entry,
 * ToolFolder joins its sub-folder to the tools folder, and FindProgram or ExistingFile returns the
 * path or an empty text. Numbers for other programs go through FloatToStrFixed with an explicit
 * separator instead of the locale.
 */
#include "OutsideTools.h"

#include "ProcessStart.h"
#include "Routinen.h"
#include "SimpleIPC.h"
#include "T_FLUGZEUG.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>

const QString ToolsFolderName = QStringLiteral("ZADAZARA_DEROR");

namespace {

struct TToolPlace {
    TOutsideTool Tool;
    const char *SubFolder; // in the tools folder
    const char *Program;   // file name without ".exe"
};

// Where every outside program is installed.
constexpr std::array<TToolPlace, 9> ToolPlaces{{
    {TOutsideTool::ProfileConverter, "Profilkonverter", "Profilkonverter"},
    {TOutsideTool::HandVectoriser, "Handvektorisierer", "Handvektorisierer"},
    {TOutsideTool::ModelEditor, "Modelleditor", "Modelleditor"},
    {TOutsideTool::UnitConverter, "Einheitenrechner", "Einheitenrechner"},
    {TOutsideTool::DecalageCalculator, "EWD_Rechner", "EWD_Rechner"},
    {TOutsideTool::AngleOfAttackRange, "Anstellwinkelrechner", "Anstellwinkelrechner"},
    {TOutsideTool::StlCentring, "STL_Zentrierer", "STL_Zentrierer"},
    {TOutsideTool::SimulationCompanion, "Simulation", "Phugoidsimulation"},
    {TOutsideTool::PropellerProgram, "Zezizod", "Zezizod"},
}};

const char *const ModelEditorManual = "Modelleditor_Handbuch.pdf";

// Each of the nine enumerators has exactly one entry in ToolPlaces, so the search finds one for
// every tool.
const TToolPlace &PlaceOf(TOutsideTool tool)
{
    return *std::find_if(ToolPlaces.begin(), ToolPlaces.end(),
                         [tool](const TToolPlace &p) { return p.Tool == tool; });
}

QString ToolFolder(const QString &programFolder, const char *subFolder)
{
    // The result is programFolder/ToolsFolderName/SubFolder.
    return QDir(programFolder).filePath(ToolsFolderName + QLatin1Char('/') + QString::fromUtf8(subFolder));
}

QString ExistingFile(const QString &path)
{
    // Only a regular file counts: a folder with that name gives an empty text.
    return QFileInfo(path).isFile() ? path : QString();
}

QString FixedComma(double x)
{
    return QString::fromStdString(FloatToStrFixed(x, 0, 5, ','));
}

}  // namespace

QString ToolInToolsFolder(const QString &programFolder, TOutsideTool tool)
{
    const TToolPlace &p = PlaceOf(tool);
    // Sub-folder and program name differ only for the simulation companion, whose program is
    // looked for in the sub-folder "Simulation".
    return FindProgram(ToolFolder(programFolder, p.SubFolder), QString::fromUtf8(p.Program));
}

QString ToolInProgramFolder(const QString &programFolder, TOutsideTool tool)
{
    return FindProgram(programFolder, QString::fromUtf8(PlaceOf(tool).Program));
}

QString ModelEditorManualInToolsFolder(const QString &programFolder)
{
    const QString folder = ToolFolder(programFolder, PlaceOf(TOutsideTool::ModelEditor).SubFolder);
    return ExistingFile(QDir(folder).filePath(QString::fromUtf8(ModelEditorManual)));
}

QString ModelEditorManualInProgramFolder(const QString &programFolder)
{
    return ExistingFile(QDir(programFolder).filePath(QString::fromUtf8(ModelEditorManual)));
}

QString HandOverArguments(double flightSpeed, double requiredThrust)
{
    return QStringLiteral("v=") + FixedComma(flightSpeed) + QStringLiteral(" F=") + FixedComma(requiredThrust);
}

TClimbAngleEntry ReadClimbAngle(const QString &text)
{
    double value = 0.0;
    try {
        value = StrToFloatAny(text.toStdString());
    } catch (const EConvertError &) {
        // Text that is not a number gives message 2.
        return {2, 0.0};
    }
    // Both ends are allowed: "0" and "90" are accepted, while "90.5" or "-1" give message 31.
    if (value < 0.0 || value > 90.0)
        return {31, 0.0};
    return {0, RoundToDigits(value, 5)};
}

double StepClimbAngle(double value, bool up, double step)
{
    // The step is clamped after it is applied: 89.5 stepped up by 1 gives 90, and 0.5 stepped down
    // by 1 gives 0.
    return std::clamp(up ? value + step : value - step, 0.0, 90.0);
}

QString PlatformNumberText(double value)
{
    // The 'g' format with 15 digits drops trailing zeros and always writes '.', which is then
    // replaced: 2.50 gives "2.5", then "2,5" with a comma separator.
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), QLatin1Char(PlatformDecimalSeparator));
    return text;
}

QStringList CompanionValueMessages(const TFLUGZEUG &a, char sep)
{
    auto fixed = [sep](double x) { return QString::fromStdString(FloatToStrFixed(x, 0, 5, sep)); };
    // "RECHNEN" comes last, after all five values. Wing loading is multiplied by ten before
    // formatting.
    return {
        QStringLiteral("SET_GF=") + fixed(a.WingLoading * 10.0),
        QStringLiteral("SET_CA0=") + fixed(a.CA),
        QStringLiteral("SET_E=") + fixed(a.GlideRatio),
        QStringLiteral("SET_VST=") + fixed(a.FlightSpeed),
        QStringLiteral("SET_THETA0=") + fixed(a.GlideAngle),
        QStringLiteral("RECHNEN"),
    };
}

std::optional<QString> CompanionHandle(const QString &message)
{
    // The key before the first '=' is not compared: "CLIENT_HANDLE=abc=d" gives "abc", while
    // "CLIENT_HANDLE" alone gives nothing.
    const QStringList pieces = message.split(QLatin1Char('='));
    if (pieces.size() < 2 || !IsValidIpcId(pieces[1]))
        return std::nullopt;
    return pieces[1];
}
