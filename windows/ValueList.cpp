/*
 * Turns an aircraft and its surfaces into readable text lines and writes them out as a values
 * file. TList collects the lines in Out. Each entry is a numbered label text, " = " and a
 * formatted number. Result entries are blanked while the results are not valid. ValueListLines
 * brings the sums up to date, then fills one list for one tab. ValuesFileLines repeats that for
 * every tab between section markers, and ValuesFileName picks the file name.
 */
#include "ValueList.h"

#include "NumberedTexts.h"
#include "PolarStore.h"
#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"

#include <cmath>

void UpdateAircraftSums(TFLUGZEUG &a, bool resultsValid)
{
    // Mass and reference values are recomputed only while there are no valid results. The wing
    // loading is refreshed on every call, even with valid results.
    if (!resultsValid) {
        a.ComputeTotalMass();
        a.UpdateReferenceValues();
    }
    if (a.TotalProjectedArea > 0.0)
        a.ComputeWingLoading();
    else
        a.WingLoading = 0.0;
}

namespace {

QString Text(int n)
{
    return NumberedOutputText(n);
}

// Fixed notation with `decimals` digits after the platform's decimal separator.
QString Num(double v, int decimals = 5)
{
    return QString::fromStdString(FloatToStrFixed(v, 0, decimals, PlatformDecimalSeparator));
}

// Valid is fixed at construction and decides for the whole list whether Result entries carry their
// value.
class TList {
public:
    explicit TList(bool valid) : Valid(valid) {}
    void Empty() { Out << QString(); }
    void Heading(int text) { Out << Text(text); }
    // The unit is appended with no space, so units that need a gap carry it themselves, as " m/s"
    // and " Grad" do.
    void Value(int text, const QString &value) { Out << Text(text) + QLatin1String(" = ") + value; }
    void Value(int text, double v, const char *unit = "", int decimals = 5)
    {
        Value(text, Num(v, decimals) + QString::fromUtf8(unit));
    }
    // A computed value: only its label and " = " while the results are not valid.
    void Result(int text, double v, const char *unit = "", int decimals = 5)
    {
        if (Valid)
            Value(text, v, unit, decimals);
        else
            Value(text, QString());
    }
    void Result(int text, const QString &value) { Value(text, Valid ? value : QString()); }

    bool Valid;
    QStringList Out;
};

void AircraftList(TList &L, const TFLUGZEUG &a)
{
    L.Value(5, QString::fromStdString(a.Designer));
    L.Value(6, QString::fromStdString(a.Name));
    L.Empty();
    L.Value(12, a.Alpha, "°");
    L.Value(13, a.Beta, "°");
    L.Value(10, a.TotalMass, "kg");
    L.Empty();
    L.Value(44, a.TotalArea, "m^2");
    L.Value(7, a.TotalProjectedArea, "m^2");
    L.Value(45, a.TotalSideArea, "m^2");
    L.Value(9, a.RefChord, "m");
    L.Empty();
    // 1 kg/m² is 1000 g over 100 dm², which is the factor 10: 3.5 kg/m² is shown as 35 g/dm².
    L.Value(231, Num(a.WingLoading) + QStringLiteral("kg/m^2 = ") + Num(a.WingLoading * 10.0) + QStringLiteral("g/dm^2"));
    L.Value(238, a.AirDensity, "kg/m^3");
    L.Empty();
    L.Result(14, a.CA);
    L.Result(34, a.CQ);
    L.Result(15, a.CWi);
    L.Result(50, a.CWv);
    L.Result(49, a.CwInterference);
    L.Result(65, a.CwFuselage);
    L.Result(51, a.CW);
    L.Result(52, a.GlideRatio);
    L.Result(53, a.ClimbFactor);
    L.Result(54, a.GlideAngle, " Grad", 4);
    L.Result(55, a.SinkRate, " m/s");
    // m/s times 3.6 gives km/h: 10 m/s becomes 36 km/h.
    L.Result(11, Num(a.FlightSpeed) + QStringLiteral("m/s = ") + Num(a.FlightSpeed * 3.6) + QStringLiteral("km/h"));
    L.Empty();
    L.Heading(46);
    L.Result(16, a.MomentCoeffOrigin[1]);
    L.Result(17, a.MomentCoeffOrigin[2]);
    L.Result(20, a.MomentCoeffOrigin[0]);
    L.Empty();
    L.Heading(66);
    L.Result(67, a.MomentCoeffRef[1]);
    L.Result(68, a.MomentCoeffRef[2]);
    L.Result(69, a.MomentCoeffRef[0]);
    L.Empty();
    L.Result(21, a.LiftSlopeAngle);
    L.Result(86, a.CgPosition.x, "m");
    L.Result(87, a.CgPosition.z, "m");
    L.Result(22, a.MomentReference.x, "m");
    L.Result(23, a.NeutralPointX, "m");
    // The margin is given in percent and as the plain distance from the centre of gravity to the
    // neutral point. A neutral point at 0.30 m and a centre of gravity at 0.25 m give 0.05m.
    L.Result(24, Num(a.StaticMargin) + QStringLiteral("% = ") + Num(a.NeutralPointX - a.CgPosition.x)
                     + QStringLiteral("m") + Text(47));
    L.Empty();
    L.Result(71, a.LiftForce, "N");
    L.Result(72, a.DragForce, "N");
    L.Result(73, a.SideForce, "N");
    L.Empty();
    L.Result(77, a.MomentOrigin[1], "Nm");
    L.Result(78, a.MomentOrigin[2], "Nm");
    L.Result(79, a.MomentOrigin[0], "Nm");
    L.Empty();
    L.Result(74, a.MomentRef[1], "Nm");
    L.Result(75, a.MomentRef[2], "Nm");
    L.Result(76, a.MomentRef[0], "Nm");
}

void WingList(TList &L, const TFLAECHE &w)
{
    L.Value(25, QString::fromStdString(w.Name));
    L.Empty();
    L.Value(35, w.Area, "m^2");
    L.Value(26, w.ProjectedArea, "m^2");
    L.Value(33, w.SideArea, "m^2");
    L.Value(39, w.Span, "m");
    L.Value(40, w.AspectRatio);
    L.Value(27, w.MeanChord, "m");
    L.Empty();
    L.Result(31, w.CA);
    L.Result(36, w.CQ);
    L.Result(41, w.CWiProjected);
    L.Result(32, w.CWi);
    L.Result(42, w.CWiElliptic);
    L.Result(43, w.InducedDragFactor);
    L.Result(56, w.CWv);
    L.Result(57, w.CW);
    L.Result(58, w.GlideRatio);
    L.Result(59, w.ClimbFactor);
    L.Empty();
    L.Heading(28);
    L.Empty();
    // There are 16 tab-separated titles, one over the row-number field and one over each of the 15
    // value columns below.
    QStringList header;
    for (int t : {101, 102, 103, 104, 107, 108})
        header << Text(t);
    header << Text(29) + QStringLiteral("[m]") << Text(30) + QStringLiteral("[m]");
    for (int t : {48, 109, 110, 111, 112, 113, 114, 115})
        header << Text(t);
    L.Out << header.join(QLatin1Char('\t'));
    // result column and decimals; -1: rounded to a whole number, written in full
    static constexpr std::pair<int, int> columns[] = {{0, 5},  {1, 5},   {2, 5},  {3, 5},  {9, 0},
                                                      {4, 5},  {5, 5},   {12, -1}, {17, 5}, {18, 5},
                                                      {24, 0}, {25, 0},  {19, 5}, {29, 0}, {30, 0}};
    // Each row starts with its zero-based index, as "0) ". A missing cell is written as 0.
    for (int k = 0; k < w.Results.RowCount(); ++k) {
        QString line = QString::number(k) + QStringLiteral(") ");
        for (const auto &[column, decimals] : columns) {
            const auto *cell = w.Results.Get<TErgebnis>(k, column);
            const double v = cell ? cell->Value : 0.0;
            line += QLatin1Char('\t');
            // std::nearbyint uses the current rounding mode. In the default mode ties go to the
            // even number, so 2.5 is written as 2.
            line += decimals < 0 ? QString::number(static_cast<long long>(std::nearbyint(v)))
                                 : NumberTextCut8(v, decimals, PlatformDecimalSeparator);
        }
        L.Out << line;
    }
}

}  // namespace

// The sums are updated even for a tab without an object, which gets an empty list. Tab 0 is the
// aircraft, and tabs 1 to WingCount are surfaces tab - 1.
QStringList ValueListLines(TFLUGZEUG &a, int tab, bool resultsValid)
{
    UpdateAircraftSums(a, resultsValid);
    TList L(resultsValid);
    if (tab == 0)
        AircraftList(L, a);
    else if (tab > 0 && tab <= a.WingCount())
        WingList(L, *a.GetWing(tab - 1));
    return L.Out;
}

QStringList ValuesFileLines(TFLUGZEUG &a, bool resultsValid)
{
    QStringList out;
    // The loop runs up to and including WingCount, so surface 0 becomes "[FLAECHE 1]". Every call
    // to ValueListLines updates the sums again.
    for (int tab = 0; tab <= a.WingCount(); ++tab) {
        out << (tab == 0 ? QStringLiteral("[GESAMTES FLUGZEUG]") : QStringLiteral("[FLAECHE %1]").arg(tab));
        out << ValueListLines(a, tab, resultsValid);
        out << (tab == 0 ? QStringLiteral("[GESAMTES FLUGZEUG ENDE]") : QStringLiteral("[FLAECHE ENDE]"));
        out << QString();
    }
    return out;
}

QString ValuesFileName(const QString &chosen)
{
    // Both '/' and '\\' count as folder separators. A dot before the last separator belongs to a
    // folder: "a.b/c" gives "a.b/c.ZorOut", while "c.txt" gives "c.ZorOut". dot equals slash only
    // when both are -1.
    const qsizetype slash = std::max(chosen.lastIndexOf(QLatin1Char('/')), chosen.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = chosen.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash)
        return chosen + QStringLiteral(".ZorOut");
    return chosen.left(dot) + QStringLiteral(".ZorOut");
}
