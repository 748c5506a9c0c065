/*
 * Builds the text lines of the formatted exports as keyed spreadsheet rows. Each export starts
 * with ExportHead, and a TLines collector then appends rows of key, description and value. Each
 * row is joined by JoinCells with the chosen cell separator, and numbers use the chosen decimal
 * separator. Keys nest by position in the aircraft, e.g. F-0-FL-1-SEG-2-5 for row 5 of segment 2
 * of surface 1. Names and remarks pass through TextCell, and descriptions are numbered output
 * texts.
 */
#include "FormattedExport.h"

#include "NumberedTexts.h"
#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"
#include "ValueList.h"

#include <QLocale>

#include <cmath>

namespace {

// Indexed by distribution code 0 to 3.
const char *const DistributionNames[] = {"SIN_L", "SIN_R", "COS", "LINEAR"};

QString Text(int n)
{
    return NumberedOutputText(n);
}

QString Str(const std::string &s)
{
    return QString::fromStdString(s);
}

QString DistributionName(int code)
{
    // Codes outside 0 to 3 are written as the plain number, e.g. 7 gives "7".
    return code >= 0 && code <= 3 ? QString::fromLatin1(DistributionNames[code]) : QString::number(code);
}

// Collects the lines of one export with its separators.
class TLines {
public:
    // Holds a reference to the format, so the TCellFormat must outlive the collector.
    explicit TLines(const TCellFormat &f) : F(f) {}
    void Cells(const QStringList &cells) { Out << JoinCells(cells, F.Cell); }
    void Line(const QString &key, const QString &description, const QString &value)
    {
        Cells({key, description, value});
    }
    void Number(const QString &key, const QString &description, double v, int decimals = 5)
    {
        Line(key, description, ExportNumber(v, decimals, F.Decimal));
    }
    void Integer(const QString &key, const QString &description, long long v)
    {
        Line(key, description, QString::number(v));
    }
    // Num always writes exactly the given number of decimals, while Cut goes through
    // NumberTextCut8 and is used for the table cells.
    QString Num(double v, int decimals = 5) const { return ExportNumber(v, decimals, F.Decimal); }
    QString Cut(double v, int decimals = 5) const { return NumberTextCut8(v, decimals, F.Decimal); }

    const TCellFormat &F;
    // The lines so far; callers seed this with the head and return it at the end.
    QStringList Out;
};

}  // namespace

QString JoinCells(const QStringList &cells, char cellSeparator)
{
    QString line;
    const QChar sep = QLatin1Char(cellSeparator);
    // A separator goes before every cell except the first, so an empty list gives an empty line.
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += sep;
        const QString &c = cells[i];
        // Example with ';': a;b is written as "a;b" in quotes, and "x" with its own quotes becomes
        // """x""", while a"b stays as it is because an inner quote alone doesn't trigger quoting.
        if (c.contains(sep) || c.contains(QLatin1Char('\n')) || c.contains(QLatin1Char('\r'))
            || c.startsWith(QLatin1Char('"'))) {
            QString quoted = c;
            quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
            line += QLatin1Char('"') + quoted + QLatin1Char('"');
        } else {
            line += c;
        }
    }
    return line;
}

QString TextCell(const QString &text)
{
    // Only the first character is tested: "-5 dB" becomes "'-5 dB", "5-" stays as it is, and an
    // empty text stays empty.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && formulaStarts.contains(text.front()) ? QLatin1Char('\'') + text : text;
}

QString ExportNumber(double x, int decimals, char decimalSeparator)
{
    // Any separator other than ',' gives '.', so choosing ';' as the decimal separator still
    // writes a point.
    return QString::fromStdString(FloatToStrFixed(x, 0, decimals, decimalSeparator == ',' ? ',' : '.'));
}

QStringList ExportHead(const QString &countKey, int countText, int count, const QDateTime &now,
                       const TCellFormat &format)
{
    // A default-constructed QLocale follows the application's default locale, so the date and time
    // format changes with it.
    const QLocale locale;
    // A fixed first line, then date and time joined by a space, then the count line joined as
    // cells.
    return {QStringLiteral("RIRUZUDI_VOD Vers. 02.047 14.02.2023"),
            locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                + locale.toString(now.time(), QLocale::LongFormat),
            JoinCells({countKey, Text(countText), QString::number(count)}, format.Cell)};
}

QString ExportFileName(const QString &chosen, const QString &extension)
{
    // The later of the last slash and the last backslash marks where the folder ends; the result
    // is -1 when there is neither.
    const qsizetype slash = std::max(chosen.lastIndexOf(QLatin1Char('/')), chosen.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = chosen.lastIndexOf(QLatin1Char('.'));
    // A dot only counts inside the last name part: "a.b/c" gets the extension, while "c.txt" is
    // returned unchanged whatever its extension is.
    return dot > slash ? chosen : chosen + extension;
}

// ---------------------------------------------------------------- geometry

namespace {

// Name, point count and points of a profile under `key`.
void ProfileLines(TLines &L, const QString &key, const TProfil *p)
{
    // A null profile writes an empty name and a point count of 0, and no points.
    L.Line(key + QLatin1String("-PR"), Text(212), p ? TextCell(Str(p->FileName)) : QString());
    const int n = p ? p->PointCount() : 0;
    L.Integer(key + QLatin1String("-PR_ANZ"), Text(213), n);
    for (int i = 0; i < n; ++i) {
        const TKoordinate &c = p->Points[std::size_t(i)];
        // Each point adds two rows keyed by its index, e.g. key-PRX-3 and key-PRZ-3, so a profile
        // with n points adds 2n + 2 rows.
        L.Number(key + QLatin1String("-PRX-") + QString::number(i), Text(214) + QLatin1Char(' ') + QString::number(i),
                 c.X);
        L.Number(key + QLatin1String("-PRZ-") + QString::number(i), Text(215) + QLatin1Char(' ') + QString::number(i),
                 c.Z);
    }
}

double Coefficient(TProfil *p, int index)
{
    // Each call runs ComputeProfileData, which recomputes the profile's data, so the profile can't
    // be const; a null profile gives 0.
    return p ? p->ComputeProfileData().GetCoefficient(index) : 0.0;
}

}  // namespace

QStringList GeometryExportLines(TFLUGZEUG &a, const TCellFormat &format, const QDateTime &now)
{
    TLines L(format);
    // The head's count is 1, since one aircraft block follows.
    L.Out = ExportHead(QStringLiteral("F-ANZ"), 185, 1, now, format);
    const QString A = QStringLiteral("F-0");
    L.Line(A + "-1", Text(5), TextCell(Str(a.Designer)));
    L.Line(A + "-2", Text(186), TextCell(Str(a.Name)));
    L.Number(A + "-3", Text(187), a.Position.x);
    L.Number(A + "-4", Text(188), a.Position.y);
    L.Number(A + "-5", Text(189), a.Position.z);
    L.Number(A + "-6", Text(190), a.ExtraMass);
    L.Number(A + "-7", Text(191), a.Alpha);
    L.Number(A + "-8", Text(128), a.CA);
    L.Number(A + "-9", Text(192), a.StaticMargin);
    L.Number(A + "-10", Text(193), a.CgPosition.x);
    L.Number(A + "-11", Text(194), a.FlightSpeed);
    L.Number(A + "-12", Text(195), a.Beta);
    L.Number(A + "-13", Text(196), a.Altitude);
    L.Integer(A + "-FL_ANZ", Text(197), a.WingCount());
    for (int j = 0; j < a.WingCount(); ++j) {
        TFLAECHE &w = *a.GetWing(j);
        const QString S = A + QStringLiteral("-FL-") + QString::number(j);
        // The root profile may be null, and every use below checks it.
        TProfil *root = w.RootProfile.get();
        L.Line(S + "-1", Text(198), TextCell(Str(w.Name)));
        L.Number(S + "-2", Text(199), w.Position.x);
        L.Number(S + "-3", Text(200), w.Position.y);
        L.Number(S + "-4", Text(201), w.Position.z);
        L.Number(S + "-5", Text(202), w.SetAngle);
        L.Number(S + "-6", Text(203), w.RootChord);
        L.Number(S + "-7", Text(204), w.RootTwist);
        L.Integer(S + "-8", Text(205), w.ChordwisePanels);
        L.Line(S + "-9", Text(206), DistributionName(w.Distribution));
        L.Number(S + "-10", Text(207), w.Mass);
        L.Number(S + "-11", Text(208), Coefficient(root, 4));
        L.Number(S + "-12", Text(209), w.Alfa0Manual);
        L.Number(S + "-13", Text(210), Coefficient(root, 5));
        L.Number(S + "-14", Text(211), w.Cm0Manual);
        // The section area is written with seven decimals instead of the default five.
        L.Number(S + "-15", Text(230), root ? root->SectionArea(w.RootChord) : 0.0, 7);
        ProfileLines(L, S, root);
        L.Integer(S + "-SEG_ANZ", Text(216), w.SegmentCount());
        for (int k = 0; k < w.SegmentCount(); ++k) {
            TSEGMENT &g = *w.GetSegment(k);
            const QString G = S + QStringLiteral("-SEG-") + QString::number(k);
            TProfil *p = g.Profile.get();
            L.Number(G + "-1", Text(217), g.Width);
            L.Number(G + "-2", Text(218), g.Chord);
            L.Number(G + "-3", Text(204), g.Twist);
            L.Number(G + "-4", Text(219), g.Dihedral);
            // The sweep is computed at the segment's own reference point, which is written in the
            // next row.
            L.Number(G + "-5", Text(220), w.GetLineSweep(k, g.SweepRefPoint));
            L.Number(G + "-6", Text(221), g.SweepRefPoint);
            L.Integer(G + "-7", Text(222), g.SpanwisePanels);
            L.Line(G + "-8", Text(223), DistributionName(g.Distribution));
            L.Number(G + "-9", Text(224), g.FlapChordLeft);
            L.Number(G + "-10", Text(225), g.FlapChordRight);
            L.Number(G + "-11", Text(226), g.FlapAngle);
            L.Integer(G + "-12", Text(227), g.FlapGroup);
            // A name is written only when FlapGroup indexes FlapGroupNames; a negative or
            // too-large group gives an empty cell.
            const bool named = g.FlapGroup >= 0 && g.FlapGroup < int(a.FlapGroupNames.size());
            L.Line(G + "-13", Text(228), named ? TextCell(Str(a.FlapGroupNames[std::size_t(g.FlapGroup)])) : QString());
            L.Number(G + "-14", Text(208), Coefficient(p, 4));
            L.Number(G + "-15", Text(209), g.Alfa0Manual);
            L.Number(G + "-16", Text(210), Coefficient(p, 5));
            L.Number(G + "-17", Text(211), g.Cm0Manual);
            L.Number(G + "-18", Text(230), p ? p->SectionArea(g.Chord) : 0.0, 7);
            ProfileLines(L, G, p);
        }
    }
    return L.Out;
}

// ---------------------------------------------------------------- computed values

QStringList ValuesExportLines(TFLUGZEUG &a, bool resultsValid, const TCellFormat &format, const QDateTime &now)
{
    // The sums are updated first so that the totals written below are current, which is why the
    // aircraft is taken non-const.
    UpdateAircraftSums(a, resultsValid);
    TLines L(format);
    L.Out = ExportHead(QStringLiteral("BW-F-ANZ"), 185, 1, now, format);
    // Appends the unit to the numbered text, e.g. Text(10) followed by " [kg]".
    auto unit = [](int text, const char *u) { return Text(text) + QString::fromUtf8(u); };
    // A computed value: empty while the results are not valid.
    auto result = [&](const QString &key, const QString &description, double v) {
        L.Line(key, description, resultsValid ? L.Num(v) : QString());
    };
    const QString A = QStringLiteral("BW-F-0");
    L.Line(A + "-1", Text(5), TextCell(Str(a.Designer)));
    L.Line(A + "-2", Text(186), TextCell(Str(a.Name)));
    L.Number(A + "-3", unit(12, " [°]"), a.Alpha);
    L.Number(A + "-4", unit(13, " [°]"), a.Beta);
    L.Number(A + "-5", unit(10, " [kg]"), a.TotalMass);
    L.Number(A + "-6", unit(44, " [m^2]"), a.TotalArea);
    L.Number(A + "-7", unit(7, " [m^2]"), a.TotalProjectedArea);
    L.Number(A + "-8", unit(45, " [m^2]"), a.TotalSideArea);
    L.Number(A + "-9", unit(9, " [m]"), a.RefChord);
    L.Number(A + "-10", unit(231, " [kg/m^2]"), a.WingLoading);
    // The same wing loading in g/dm², since 1 kg/m² equals 10 g/dm².
    L.Number(A + "-11", unit(231, " [g/dm^2]"), a.WingLoading * 10.0);
    // The order here fixes the keys: with 33 entries, the first is written as A-12 and the last as
    // A-44, so inserting an entry shifts every later key. The moment arrays are read in the index
    // order 1, 2, 0.
    const std::pair<QString, double> computed[] = {
        {Text(14), a.CA},
        {Text(34), a.CQ},
        {Text(15), a.CWi},
        {Text(50), a.CWv},
        {Text(49), a.CwInterference},
        {Text(65), a.CwFuselage},
        {Text(51), a.CW},
        {Text(52), a.GlideRatio},
        {Text(53), a.ClimbFactor},
        {Text(54), a.GlideAngle},
        {unit(55, " [m/s]"), a.SinkRate},
        {unit(11, " [m/s]"), a.FlightSpeed},
        {Text(16), a.MomentCoeffOrigin[1]},
        {Text(17), a.MomentCoeffOrigin[2]},
        {Text(20), a.MomentCoeffOrigin[0]},
        {Text(67), a.MomentCoeffRef[1]},
        {Text(68), a.MomentCoeffRef[2]},
        {Text(69), a.MomentCoeffRef[0]},
        {Text(21), a.LiftSlopeAngle},
        {unit(86, " [m]"), a.CgPosition.x},
        {unit(87, " [m]"), a.CgPosition.z},
        {unit(22, " [m]"), a.MomentReference.x},
        {unit(23, " [m]"), a.NeutralPointX},
        {unit(24, " [%]"), a.StaticMargin},
        {unit(71, " [N]"), a.LiftForce},
        {unit(72, " [N]"), a.DragForce},
        {unit(73, " [N]"), a.SideForce},
        {unit(77, " [Nm]"), a.MomentOrigin[1]},
        {unit(78, " [Nm]"), a.MomentOrigin[2]},
        {unit(79, " [Nm]"), a.MomentOrigin[0]},
        {unit(74, " [Nm]"), a.MomentRef[1]},
        {unit(75, " [Nm]"), a.MomentRef[2]},
        {unit(76, " [Nm]"), a.MomentRef[0]},
    };
    // The numbering continues after the eleven fixed rows, whose keys run from -1 to -11.
    int n = 12;
    for (const auto &[description, v] : computed)
        result(A + QLatin1Char('-') + QString::number(n++), description, v);
    L.Integer(A + "-FL_ANZ", Text(197), a.WingCount());

    for (int j = 0; j < a.WingCount(); ++j) {
        TFLAECHE &w = *a.GetWing(j);
        const QString S = A + QStringLiteral("-FL-") + QString::number(j);
        L.Line(S + "-1", Text(198), TextCell(Str(w.Name)));
        L.Number(S + "-2", unit(35, " [m^2]"), w.Area);
        L.Number(S + "-3", unit(26, " [m^2]"), w.ProjectedArea);
        L.Number(S + "-4", unit(33, " [m^2]"), w.SideArea);
        L.Number(S + "-5", unit(39, " [m]"), w.Span);
        L.Number(S + "-6", Text(40), w.AspectRatio);
        L.Number(S + "-7", unit(27, " [m]"), w.MeanChord);
        // Ten values, keyed -8 to -17, follow the seven fixed rows.
        const std::pair<int, double> surfaceValues[] = {
            {31, w.CA},         {36, w.CQ},         {41, w.CWiProjected},      {32, w.CWi},
            {42, w.CWiElliptic}, {43, w.InducedDragFactor}, {56, w.CWv}, {57, w.CW},
            {58, w.GlideRatio}, {59, w.ClimbFactor}};
        int m = 8;
        for (const auto &[text, v] : surfaceValues)
            result(S + QLatin1Char('-') + QString::number(m++), Text(text), v);

        // The strip table.
        L.Cells({S, Text(28)});
        // The strip count and the heading are written even without valid results; only the data
        // rows depend on validity.
        const int rows = w.Results.RowCount();
        L.Integer(S + "-ANZ_PAN_Y", Text(232), rows);
        // The two leading cells match the two leading cells of each data row, and the 15 titles
        // that follow match the 15 entries of the column table.
        QStringList heading{S + QLatin1Char('-') + Text(101), QString()};
        for (int t : {102, 103, 104, 107, 108})
            heading << Text(t);
        heading << Text(29) + QStringLiteral("[m]") << Text(30) + QStringLiteral("[m]");
        for (int t : {48, 109, 110, 111, 112, 113, 114, 115})
            heading << Text(t);
        L.Cells(heading);
        // Without valid results, the table stops after its heading and the loop goes on to the
        // next wing.
        if (!resultsValid)
            continue;
        // column, decimals (-1: rounded integer without length limit)
        const std::pair<int, int> columns[] = {{0, 5},  {1, 5},  {2, 5},  {3, 5},  {9, 0},  {4, 5},
                                               {5, 5},  {12, -1}, {17, 5}, {18, 5}, {24, 0}, {25, 0},
                                               {19, 5}, {29, 0}, {30, 0}};
        // Each row takes result columns in the listed order, not in numeric order: the fifth value
        // is column 9 with 0 decimals, and the eighth is column 12, rounded with llround.
        for (int r = 0; r < rows; ++r) {
            QStringList cells{S + QStringLiteral("-P") + QString::number(r), QString()};
            for (const auto &[column, decimals] : columns) {
                // A missing result cell is written as 0, not left empty.
                const auto *cell = w.Results.Get<TErgebnis>(r, column);
                const double v = cell ? cell->Value : 0.0;
                // Example: 2.6 with decimals -1 gives "3", while the other entries go through Cut
                // with their decimal count.
                cells << (decimals < 0 ? QString::number(std::llround(v)) : L.Cut(v, decimals));
            }
            L.Cells(cells);
        }
    }
    return L.Out;
}

// ---------------------------------------------------------------- total polars

QStringList PolarExportLines(const TPolarList &polars, const TCellFormat &format, const QDateTime &now)
{
    TLines L(format);
    // Here the head counts polar groups.
    L.Out = ExportHead(QStringLiteral("POL-ANZ"), 233, int(polars.size()), now, format);
    for (std::size_t i = 0; i < polars.size(); ++i) {
        const TPolargruppe &p = polars[i];
        const QString P = QStringLiteral("POL-") + QString::number(i);
        L.Line(P + "-1", Text(234), PolarKindText(p.Kind));
        L.Line(P + "-2", Text(141), TextCell(p.SceneName));
        L.Line(P + "-3", Text(235), PolarFixedText(p.FixedQuantity));
        L.Line(P + "-4", Text(142), TextCell(p.Remark));
        QStringList groupTitles;
        // Always four group slots, keyed -5 to -8. Flap and incidence polars name the group in
        // each slot, and other kinds write a fixed "n.u." cell and title.
        for (int k = 0; k < 4; ++k) {
            const TPolarGroupSlot &g = p.FlapGroups[std::size_t(k)];
            const QString key = P + QLatin1Char('-') + QString::number(5 + k);
            if (p.Kind == PolarKindFlap) {
                L.Line(key, Text(182) + QLatin1Char(' ') + Text(174) + QString::number(g.Number), TextCell(g.Name));
                groupTitles << Text(174) + QString::number(g.Number);
            } else if (p.Kind == PolarKindIncidence) {
                L.Line(key, Text(177) + QLatin1Char(' ') + Text(175) + QString::number(g.Number), TextCell(g.Name));
                groupTitles << Text(175) + QString::number(g.Number);
            } else {
                L.Cells({key, QStringLiteral("n.u.")});
                groupTitles << QStringLiteral("n.u.");
            }
        }
        L.Integer(P + "-ANZ-PZ", Text(236), qint64(p.Rows.size()));
        // Text(127) is the fourth cell, above Alpha in the point rows, and the four group titles
        // stand above the four flap angles.
        QStringList heading{P + QStringLiteral("-PZ"), QString(), QString(), Text(127)};
        heading << groupTitles;
        for (int t : {128, 129, 130, 131, 132, 133, 134, 135, 136, 138, 139, 137, 239})
            heading << Text(t);
        L.Cells(heading);
        for (std::size_t j = 0; j < p.Rows.size(); ++j) {
            const TPolarzeile &r = p.Rows[j];
            QStringList cells{P + QStringLiteral("-PZ") + QString::number(j), QString(), QString()};
            // The values are written in this fixed order, each through Cut with five decimals; the
            // expanded info and CM follow them.
            for (double v : {r.Alpha, r.FlapAngles[0], r.FlapAngles[1], r.FlapAngles[2], r.FlapAngles[3], r.CA, r.CW,
                             r.Speed, r.SinkSpeed, r.GlideRatio, r.ClimbRatio, r.GlideAngle, r.CGPosition,
                             r.StabilityMargin, r.NeutralPoint, r.Drag})
                cells << L.Cut(v);
            cells << ExpandPolarInfo(r.Info) << L.Cut(r.CM);
            L.Cells(cells);
        }
    }
    return L.Out;
}
