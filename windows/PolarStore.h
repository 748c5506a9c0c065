// The stored total polars: one polar per sweep over angle of attack, flap
// deflection or incidence difference, each an ordered list of computed flight
// states. The total-polar window owns the list; the sweep and the file readers
// append to it, the formatted export reads it.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// TPolargruppe::Kind
constexpr int PolarKindNone = 0;
constexpr int PolarKindFlap = 1;       // "[KLAPPENBERECHNUNG]"
constexpr int PolarKindIncidence = 2;  // "[EWD-BERECHNUNG]"
constexpr int PolarKindAlpha = 3;      // "[ANSTELLWINKELBERECHNUNG]"

// TPolargruppe::FixedQuantity
constexpr int PolarFixedNothing = 0;
constexpr int PolarFixedAlpha = 1;     // "ANSTELLWINKEL FIXIERT"
constexpr int PolarFixedCG = 2;        // "SCHWERPUNKT FIXIERT"
constexpr int PolarFixedCA = 3;        // "CA FIXIERT"

// One point of a polar: the aircraft's values after one sweep step.
class TPolarzeile {
public:
    double Alpha = 0.0;                      // angle of attack [°]
    std::array<double, 4> FlapAngles{};      // flap deflection or wing setting of groups 1..4 [°]
    double CA = 0.0;
    double CW = 0.0;
    double CM = 0.0;                         // pitching moment about the origin
    double Speed = 0.0;                      // [m/s]
    double SinkSpeed = 0.0;                  // [m/s]
    double GlideRatio = 0.0;                 // E
    double ClimbRatio = 0.0;                 // e
    double GlideAngle = 0.0;                 // [°]
    double CGPosition = 0.0;                 // x of the centre of gravity [m]
    double StabilityMargin = 0.0;            // [%]
    double NeutralPoint = 0.0;               // x of the neutral point [m]
    double Drag = 0.0;                       // [N]
    QString Info;                            // info codes, each followed by a blank

    bool operator==(const TPolarzeile &) const = default;
};

// One of the four quantities a sweep varied besides the angle of attack: a
// flap group (flap polar) or a wing (incidence polar); 0 and "n.u." when unused.
struct TPolarGroupSlot {
    int Number = 0;
    QString Name;

    bool operator==(const TPolarGroupSlot &) const = default;
};

// One stored total polar.
class TPolargruppe {
public:
    int Kind = PolarKindNone;
    QString SceneName;
    int FixedQuantity = PolarFixedNothing;
    QString Remark;
    std::array<TPolarGroupSlot, 4> FlapGroups;
    bool Visible = true;                     // its curve is shown; never stored in files
    std::vector<TPolarzeile> Rows;

    bool operator==(const TPolargruppe &) const = default;
};

using TPolarList = std::vector<TPolargruppe>;

// A number with `decimals` decimals and the given separator, cut to 8
// characters. Only decimals are cut: a number with more integer digits keeps
// all of them (and loses its separator when no decimal is left), so that what
// is written reads back as the same number.
QString NumberTextCut8(double x, int decimals, char separator);
// As the polar file and the polar table write a number: 5 decimals, cut.
QString PolarNumberText(double x, char separator);
// The same with the platform's decimal separator.
QString PolarNumberText(double x);

// The long text of a point's info codes, from the current language's output
// texts: "FB" 181, "FL"k 177 and the wing index, "ABO"x 178 and "ABU"x 179
// with the share in % (one decimal), "NRF" 180, "ISF" 38. Unknown codes, and
// codes whose number does not read (only a hand-edited file has them), add
// nothing.
QString ExpandPolarInfo(const QString &info);

// The info codes of a long info text as the polar table holds it: "FB", the
// wing pairs "FL"k "ABO"x or "ABU"x in text order, "NRF", "ISF", each code
// followed by a blank. Accepts the wing phrase with or without a comma after
// the wing index, and the German phrases as well as the current language's
// (`phrases`, looked up once for many rows: each lookup reads the whole
// language file).
struct TPolarInfoPhrases {
    QStringList Failed, Wing, SeparatedUpper, SeparatedLower, InvertedOnly, Unstable;
};
TPolarInfoPhrases PolarInfoPhrases();
QString CompactPolarInfo(const QString &text, const TPolarInfoPhrases &phrases);

// The kind text (output texts 149..151) and the fixed-quantity text (171..173);
// empty for any other value.
QString PolarKindText(int kind);
QString PolarFixedText(int fixedQuantity);

// The chart quantities: 0 angle of attack, 1..4 flap angles, 5 CA, 6 CW, 7 v,
// 8 vs, 9 E, 10 e, 11 glide angle, 12 XS, 13 Stabi, 14 info (no value),
// 15 XN, 16 W, 17 CM.
constexpr int PolarQuantityCount = 18;
double PolarQuantityValue(const TPolarzeile &row, int quantity);

// Names of the chart quantities in the current language (axis titles and
// readouts); set by LoadPolarQuantityNames.
extern std::array<QString, PolarQuantityCount> PolarQuantityNames;
// Loads the names from the current language's output texts; true when one of
// them changed.
bool LoadPolarQuantityNames();
