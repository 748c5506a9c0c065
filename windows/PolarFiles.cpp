/*
 * Converts polar lists to and from two text forms: a keyed file form, where each polar is a block
 * opened by a kind marker, filled with KEY=value lines and closed by "[POLAR_ENDE]", and a
 * tab-separated table whose headings come from numbered output texts. PolarFileLines writes the
 * keyed form that ReadPolarFileLines reads back. PolarTableLines writes the table, and
 * ImportPolarTableLines reads tab-separated tables. Both readers append to the caller's list and
 * signal errors by throwing ReadFailure internally. They catch it at the top and return the
 * message, so polars completed before the faulty block stay in the list. Helpers at the end build
 * one point's description, a chart series title and file names with the ".ALVPOL" extension.
 */
#include "PolarFiles.h"

#include "NumberedTexts.h"
#include "Routinen.h"

#include <algorithm>

namespace {

// Index k holds the marker of kind k+1. Writers and readers both map Kind 1..3 through this order,
// so reordering it changes what files mean.
const char *const KindMarkers[] = {"[KLAPPENBERECHNUNG]", "[EWD-BERECHNUNG]", "[ANSTELLWINKELBERECHNUNG]"};
// Index f holds the name of fixed quantity f+1. Names are matched as prefixes, so a value with
// text after the name still counts.
const char *const FixedNames[] = {"ANSTELLWINKEL FIXIERT", "SCHWERPUNKT FIXIERT", "CA FIXIERT"};

// Names and remarks stay on their line whatever the user typed.
QString OneLine(QString s)
{
    // "\r\n" is replaced first so a CR-LF pair becomes one blank, not two.
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

// The kind (1..3) of a line starting with a kind marker, else 0.
int KindAtStart(QStringView line)
{
    for (int k = 0; k < 3; ++k)
        if (line.startsWith(QLatin1String(KindMarkers[k])))
            return k + 1;
    return 0;
}

// The fixed quantity (1..3) of a text starting with its name, else 0.
int FixedAtStart(QStringView text)
{
    for (int f = 0; f < 3; ++f)
        if (text.startsWith(QLatin1String(FixedNames[f])))
            return f + 1;
    return 0;
}

// Everything after the first '=', untrimmed; empty when the line has no '='. For example
// "INFO=a=b" gives "a=b".
QString ValueAfterEquals(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.mid(eq + 1);
}

// Thrown inside the readers; carries the message for the user.
struct ReadFailure {
    QString Message;
};

// Parses with StrToFloatAny. Its EConvertError becomes a ReadFailure whose first line is `what`,
// followed by the 1-based line number and the whole offending line.
double ReadNumber(const QString &text, int lineIndex, const QString &line, const char *what)
{
    try {
        return StrToFloatAny(text.toStdString());
    } catch (const EConvertError &) {
        throw ReadFailure{QStringLiteral("%1Zeile %2 enthält keine gültige Zahl:\n%3")
                              .arg(QString::fromUtf8(what))
                              .arg(lineIndex + 1)
                              .arg(line)};
    }
}

const char *const FileWhat = "Die Polarendatei konnte nicht ganz gelesen werden.\n";
const char *const TableWhat = "Die Polarentabelle konnte nicht ganz gelesen werden.\n";

// The reader's message with the file named in its first line ("Die
// Polarendatei konnte ..." becomes "Die Polarendatei \"name\" konnte ...").
QString NamingTheFile(const QString &message, const QString &fileName)
{
    // With no file name, or when the standard phrase is not found, the message is returned
    // unchanged.
    if (fileName.isEmpty())
        return message;
    QString named = message;
    const qsizetype at = named.indexOf(QLatin1String(" konnte nicht ganz gelesen werden."));
    if (at >= 0)
        named.insert(at, QStringLiteral(" \"%1\"").arg(fileName));
    return named;
}

QString WithConsequence(const QString &message)
{
    // Appended to every read error. A polar is pushed only after its block is finished, so the one
    // being read when the error was thrown is lost.
    return message
           + QStringLiteral("\n\nDie Polaren vor dieser Zeile wurden geladen, diese Polare und alle folgenden nicht.");
}

}  // namespace

// The text before the first blank gives the number and the rest gives the name. From the head only
// ASCII digits and '-' are kept, and anything else is dropped. So "12a Querruder" gives 12 and
// "Querruder", and "n.u." gives 0 with an empty name. The slot is written only on success. For
// example, "1-2" fails toInt and leaves the slot untouched.
bool ReadPolarGroupSlot(const QString &value, TPolarGroupSlot &slot)
{
    const qsizetype blank = value.indexOf(QLatin1Char(' '));
    const QString head = blank < 0 ? value : value.left(blank);
    QString digits;
    for (QChar c : head)
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (c == QLatin1Char('-'))
            digits += c;
    // Trailing minus signs are dropped, so "5-" reads as 5 and a lone "-" leaves no digits, giving
    // number 0.
    while (digits.endsWith(QLatin1Char('-')))
        digits.chop(1);
    int number = 0;
    if (!digits.isEmpty()) {
        bool ok = false;
        number = digits.toInt(&ok);
        if (!ok)
            return false;
    }
    slot.Number = number;
    slot.Name = blank < 0 ? QString() : value.mid(blank + 1);
    return true;
}

// ---------------------------------------------------------------- polar file

QStringList PolarFileLines(const TPolarList &polars, char separator)
{
    // Numbers are formatted by PolarNumberText with the given decimal separator. Names, remarks
    // and info pass through OneLine so each value fits on its key's line. The kind marker is
    // written only for Kind 1..3, and the reader starts a polar only at such a marker.
    QStringList out;
    auto num = [separator](double x) { return PolarNumberText(x, separator); };
    for (const TPolargruppe &p : polars) {
        if (p.Kind >= 1 && p.Kind <= 3)
            out << QLatin1String(KindMarkers[p.Kind - 1]);
        out << QLatin1String("FLUGSZENE=") + OneLine(p.SceneName);
        if (p.FixedQuantity >= 1 && p.FixedQuantity <= 3)
            out << QLatin1String("FIX=") + QLatin1String(FixedNames[p.FixedQuantity - 1]);
        out << QLatin1String("BEMERKUNG=") + OneLine(p.Remark);
        // Always four group lines, GRUPPE1..GRUPPE4, each written as "number name".
        for (int g = 0; g < 4; ++g)
            out << QStringLiteral("GRUPPE%1=%2 %3")
                       .arg(g + 1)
                       .arg(p.FlapGroups[std::size_t(g)].Number)
                       .arg(OneLine(p.FlapGroups[std::size_t(g)].Name));
        // Blank lines separate sections for readability; the reader skips lines it does not know.
        out << QString();
        for (const TPolarzeile &r : p.Rows) {
            // Each row is "[ZEILE]", then the keys in a fixed order, then "[ZEILE_ENDE]" and a
            // blank line.
            out << QStringLiteral("[ZEILE]") << QLatin1String("ALFA=") + num(r.Alpha);
            for (int g = 0; g < 4; ++g)
                out << QStringLiteral("GR%1=").arg(g + 1) + num(r.FlapAngles[std::size_t(g)]);
            out << QLatin1String("CA=") + num(r.CA) << QLatin1String("CW=") + num(r.CW)
                << QLatin1String("GESCHWINDIGKEIT=") + num(r.Speed)
                << QLatin1String("SINKGESCHWINDIGKEIT=") + num(r.SinkSpeed)
                << QLatin1String("GLEITZAHL=") + num(r.GlideRatio)
                << QLatin1String("STEIGZAHL=") + num(r.ClimbRatio)
                << QLatin1String("GLEITWINKEL=") + num(r.GlideAngle)
                << QLatin1String("SCHWERPUNKT=") + num(r.CGPosition)
                << QLatin1String("STABILITAETSMASS=") + num(r.StabilityMargin)
                << QLatin1String("NEUTRALPUNKT=") + num(r.NeutralPoint)
                << QLatin1String("WIDERSTAND=") + num(r.Drag) << QLatin1String("INFO=") + OneLine(r.Info)
                << QLatin1String("CM=") + num(r.CM) << QStringLiteral("[ZEILE_ENDE]") << QString();
        }
        out << QStringLiteral("[POLAR_ENDE]") << QString();
    }
    return out;
}

namespace {

using RowField = double TPolarzeile::*;

// Links a row key prefix to the double member it fills. The GR keys have no member pointer and use
// FlapIndex into FlapAngles instead.
struct RowKey {
    const char *Key;
    RowField Field;
    int FlapIndex;  // 0..3 for "GR1=".."GR4=", else -1
};

// Matched as prefixes, in this order. No key here is a prefix of another; for example
// "SINKGESCHWINDIGKEIT=" does not start with "GESCHWINDIGKEIT=". So the order does not decide
// which key matches.
const RowKey RowKeys[] = {
    {"ALFA=", &TPolarzeile::Alpha, -1},
    {"GR1=", nullptr, 0},
    {"GR2=", nullptr, 1},
    {"GR3=", nullptr, 2},
    {"GR4=", nullptr, 3},
    {"CA=", &TPolarzeile::CA, -1},
    {"CW=", &TPolarzeile::CW, -1},
    {"GESCHWINDIGKEIT=", &TPolarzeile::Speed, -1},
    {"SINKGESCHWINDIGKEIT=", &TPolarzeile::SinkSpeed, -1},
    {"GLEITZAHL=", &TPolarzeile::GlideRatio, -1},
    {"STEIGZAHL=", &TPolarzeile::ClimbRatio, -1},
    {"GLEITWINKEL=", &TPolarzeile::GlideAngle, -1},
    {"SCHWERPUNKT=", &TPolarzeile::CGPosition, -1},
    {"STABILITAETSMASS=", &TPolarzeile::StabilityMargin, -1},
    {"NEUTRALPUNKT=", &TPolarzeile::NeutralPoint, -1},
    {"WIDERSTAND=", &TPolarzeile::Drag, -1},
    {"CM=", &TPolarzeile::CM, -1},
};

// Skips only leading blanks and tabs. Keys are compared on this view, but values are taken from
// the full line.
QStringView KeyPart(const QString &line)
{
    qsizetype b = 0;
    while (b < line.size() && (line[b] == QLatin1Char(' ') || line[b] == QLatin1Char('\t')))
        ++b;
    return QStringView(line).mid(b);
}

// Applies a row line; false when the line is no row key.
bool ApplyRowLine(TPolarzeile &row, const QString &line, QStringView key, int lineIndex)
{
    // INFO is handled before the table because its value is free text, not a number.
    if (key.startsWith(QLatin1String("INFO="))) {
        row.Info = ValueAfterEquals(line);
        return true;
    }
    for (const RowKey &k : RowKeys) {
        if (!key.startsWith(QLatin1String(k.Key)))
            continue;
        // A value that does not parse throws, which aborts the whole read rather than just this
        // row.
        const double v = ReadNumber(ValueAfterEquals(line), lineIndex, line, FileWhat);
        if (k.FlapIndex >= 0)
            row.FlapAngles[std::size_t(k.FlapIndex)] = v;
        else
            row.*k.Field = v;
        return true;
    }
    // The caller ignores this result, so unknown keys inside a row are skipped silently.
    return false;
}

}  // namespace

// Lines outside blocks are skipped until a kind marker. A block ends at "[POLAR_ENDE]" or at the
// end of the lines. Repeated keys overwrite earlier ones. Returns an empty string on success.
QString ReadPolarFileLines(const QStringList &lines, TPolarList &polars, const QString &fileName)
{
    const int n = int(lines.size());
    int i = 0;
    try {
        while (i < n) {
            const int kind = KindAtStart(KeyPart(lines[i]));
            if (kind == 0) {
                ++i;
                continue;
            }
            TPolargruppe polar;
            polar.Kind = kind;
            ++i;
            bool complete = false;
            while (i < n && !complete) {
                const QString &line = lines[i];
                const QStringView key = KeyPart(line);
                if (key.startsWith(QLatin1String("FLUGSZENE="))) {
                    polar.SceneName = ValueAfterEquals(line);
                } else if (key.startsWith(QLatin1String("FIX="))) {
                    // A FIX value that names none of the three quantities leaves FixedQuantity at
                    // 0.
                    polar.FixedQuantity = FixedAtStart(ValueAfterEquals(line));
                } else if (key.startsWith(QLatin1String("BEMERKUNG="))) {
                    polar.Remark = ValueAfterEquals(line);
                } else if (key.startsWith(QLatin1String("GRUPPE")) && key.size() >= 8
                           && key[6] >= QLatin1Char('1') && key[6] <= QLatin1Char('4')
                           && key[7] == QLatin1Char('=')) {
                    // The digit after "GRUPPE" picks the slot. For example "GRUPPE3=7 Quer" fills
                    // FlapGroups[2] with number 7 and name "Quer". The reported line number is i+1
                    // because i counts from 0.
                    if (!ReadPolarGroupSlot(ValueAfterEquals(line),
                                            polar.FlapGroups[std::size_t(key[6].unicode() - '1')]))
                        throw ReadFailure{QStringLiteral("%1Zeile %2 enthält keine gültige Gruppennummer:\n%3")
                                              .arg(QString::fromUtf8(FileWhat))
                                              .arg(i + 1)
                                              .arg(line)};
                } else if (key.startsWith(QLatin1String("[ZEILE]"))) {
                    // A row runs to "[ZEILE_ENDE]"; a new "[ZEILE]" or the
                    // polar's end closes a row whose end line is missing.
                    TPolarzeile row;
                    // This loop advances i itself. After a break at "[ZEILE_ENDE]" or
                    // "[POLAR_ENDE]", the outer ++i steps past that end line. At the end of the
                    // input, the row is stored as it stands.
                    for (;;) {
                        if (i + 1 >= n) {
                            polar.Rows.push_back(row);
                            break;
                        }
                        ++i;
                        const QString &rowLine = lines[i];
                        const QStringView rowKey = KeyPart(rowLine);
                        if (rowKey.startsWith(QLatin1String("[ZEILE_ENDE]"))) {
                            polar.Rows.push_back(row);
                            break;
                        }
                        if (rowKey.startsWith(QLatin1String("[POLAR_ENDE]"))) {
                            polar.Rows.push_back(row);
                            complete = true;
                            break;
                        }
                        // A second "[ZEILE]" stores the current row and starts a fresh one without
                        // leaving the loop.
                        if (rowKey.startsWith(QLatin1String("[ZEILE]"))) {
                            polar.Rows.push_back(row);
                            row = TPolarzeile();
                            continue;
                        }
                        ApplyRowLine(row, rowLine, rowKey, i);
                    }
                } else if (key.startsWith(QLatin1String("[POLAR_ENDE]"))) {
                    complete = true;
                }
                ++i;
            }
            // Stored whether or not "[POLAR_ENDE]" was seen.
            polars.push_back(std::move(polar));
        }
    } catch (const ReadFailure &f) {
        return WithConsequence(NamingTheFile(f.Message, fileName));
    }
    return {};
}

// ---------------------------------------------------------------- table text

namespace {

// Column heading for group g: text 174 for flap polars or 175 for incidence polars, followed by
// the group number. Any other kind gets "n.u.".
QString GroupColumnText(const TPolargruppe &p, int g)
{
    switch (p.Kind) {
    case PolarKindFlap: return NumberedOutputText(174) + QString::number(p.FlapGroups[std::size_t(g)].Number);
    case PolarKindIncidence:
        return NumberedOutputText(175) + QString::number(p.FlapGroups[std::size_t(g)].Number);
    default: return QStringLiteral("n.u.");
    }
}

}  // namespace

// For each polar: head lines, a blank line, the heading row, then one tab-separated line per row,
// then text 152 and a blank line. Row columns are Alpha, four flap angles, eleven values, info and
// CM.
QStringList PolarTableLines(const TPolarList &polars)
{
    QStringList out;
    const QChar tab = QLatin1Char('\t');
    for (const TPolargruppe &p : polars) {
        if (p.Kind >= 1 && p.Kind <= 3)
            out << PolarKindText(p.Kind);
        out << NumberedOutputText(141) + QLatin1Char('=') + OneLine(p.SceneName);
        if (p.FixedQuantity >= 1 && p.FixedQuantity <= 3)
            out << PolarFixedText(p.FixedQuantity);
        out << NumberedOutputText(142) + QLatin1Char('=') + OneLine(p.Remark);
        for (int g = 0; g < 4; ++g) {
            const TPolarGroupSlot &s = p.FlapGroups[std::size_t(g)];
            if (p.Kind == PolarKindFlap || p.Kind == PolarKindIncidence)
                out << NumberedOutputText(p.Kind == PolarKindFlap ? 174 : 175) + QString::number(s.Number)
                           + QLatin1Char(' ') + OneLine(s.Name);
            else if (p.Kind == PolarKindAlpha)
                out << QStringLiteral("n.u.");
        }
        out << QString();
        QString header = NumberedOutputText(127) + tab;
        for (int g = 0; g < 4; ++g)
            header += GroupColumnText(p, g) + tab;
        // Text 137 comes after 139 because the row lines put the info column after Drag. Text 239
        // heads the CM column.
        for (int t : {128, 129, 130, 131, 132, 133, 134, 135, 136, 138, 139, 137})
            header += NumberedOutputText(t) + tab;
        header += NumberedOutputText(239);
        out << header;
        for (const TPolarzeile &r : p.Rows) {
            QString line;
            line.reserve(200);
            for (double v : {r.Alpha, r.FlapAngles[0], r.FlapAngles[1], r.FlapAngles[2], r.FlapAngles[3], r.CA,
                             r.CW, r.Speed, r.SinkSpeed, r.GlideRatio, r.ClimbRatio, r.GlideAngle, r.CGPosition,
                             r.StabilityMargin, r.NeutralPoint, r.Drag})
                line += PolarNumberText(v) + tab;
            line += ExpandPolarInfo(r.Info) + tab + PolarNumberText(r.CM);
            out << line;
        }
        out << NumberedOutputText(152) << QString();
    }
    return out;
}

// ---------------------------------------------------------------- table import

QString ImportPolarTableLines(const QStringList &lines, TPolarList &polars, const QString &fileName)
{
    // Unlike the file reader, kind markers and keys are matched at the very start of a line, with
    // no blank skipping. The info phrases are fetched once for all rows.
    const int n = int(lines.size());
    int i = 0;
    const TPolarInfoPhrases infoPhrases = PolarInfoPhrases();
    try {
        while (i < n) {
            const int kind = KindAtStart(lines[i]);
            if (kind == 0) {
                ++i;
                continue;
            }
            TPolargruppe polar;
            polar.Kind = kind;
            int groups = 0;
            bool hasRows = false;
            ++i;
            // The head: scene, fixed quantity, remark and group lines, found
            // by what they hold, up to the column header.
            for (; i < n; ++i) {
                const QString &line = lines[i];
                // The column heading line is recognised by its leading "Alfa", and the row section
                // starts after it.
                if (line.startsWith(QLatin1String("Alfa"))) {
                    hasRows = true;
                    break;
                }
                if (line.startsWith(QLatin1String("[POLAR ENDE]")) || KindAtStart(line) != 0)
                    break;
                if (line.startsWith(QLatin1String("FLUGSZENE="))) {
                    polar.SceneName = ValueAfterEquals(line);
                } else if (FixedAtStart(line) != 0) {
                    polar.FixedQuantity = FixedAtStart(line);
                } else if (line.startsWith(QLatin1String("BEMERKUNG="))) {
                    polar.Remark = ValueAfterEquals(line);
                } else if (!line.isEmpty() && groups < 4) {
                    TPolarGroupSlot &slot = polar.FlapGroups[std::size_t(groups++)];
                    if (line == QLatin1String("n.u."))
                        slot = {0, line};
                    else if (!ReadPolarGroupSlot(line, slot))
                        throw ReadFailure{QStringLiteral("%1Zeile %2 enthält keine gültige Gruppennummer:\n%3")
                                              .arg(QString::fromUtf8(TableWhat))
                                              .arg(i + 1)
                                              .arg(line)};
                }
            }
            if (hasRows) {
                // The heading decides the numeric column count: 14 always, plus one each for the
                // neutral point and drag columns. With both present there are 16 numbers, and the
                // info text sits in field 16.
                const bool hasXN = lines[i].contains(QLatin1String("XN. [m]"));
                const bool hasW = lines[i].contains(QLatin1String("W [N]"));
                const int numbers = 14 + (hasXN ? 1 : 0) + (hasW ? 1 : 0);
                for (++i; i < n; ++i) {
                    const QString &line = lines[i];
                    if (line.startsWith(QLatin1String("[POLAR ENDE]"))) {
                        ++i;
                        break;
                    }
                    // i is not advanced here, so the outer loop reads this marker as the start of
                    // the next polar.
                    if (KindAtStart(line) != 0)
                        break;  // a block without its end line: the next block starts here
                    if (line.isEmpty())
                        continue;
                    // Quoted, such a line shows nothing to correct.
                    if (line.trimmed().isEmpty())
                        throw ReadFailure{QStringLiteral("%1Zeile %2 enthält nur Leerzeichen oder Tabulatoren.")
                                              .arg(QString::fromUtf8(TableWhat))
                                              .arg(i + 1)};
                    const QStringList f = line.split(QLatin1Char('\t'));
                    // A row needs the numeric fields plus the info field at index `numbers`. For
                    // example, with 16 numbers a line of 16 fields is rejected.
                    if (f.size() <= numbers)
                        throw ReadFailure{QStringLiteral("%1Zeile %2 hat zu wenige Spalten:\n%3")
                                              .arg(QString::fromUtf8(TableWhat))
                                              .arg(i + 1)
                                              .arg(line)};
                    double v[16] = {};
                    for (int c = 0; c < numbers; ++c)
                        v[c] = ReadNumber(f[c], i, line, TableWhat);
                    TPolarzeile r;
                    r.Alpha = v[0];
                    for (int g = 0; g < 4; ++g)
                        r.FlapAngles[std::size_t(g)] = v[1 + g];
                    r.CA = v[5];
                    r.CW = v[6];
                    r.Speed = v[7];
                    r.SinkSpeed = v[8];
                    r.GlideRatio = v[9];
                    r.ClimbRatio = v[10];
                    r.GlideAngle = v[11];
                    r.CGPosition = v[12];
                    r.StabilityMargin = v[13];
                    // c advances only past columns that are present. NeutralPoint and Drag
                    // otherwise keep their TPolarzeile defaults.
                    int c = 14;
                    if (hasXN)
                        r.NeutralPoint = v[c++];
                    if (hasW)
                        r.Drag = v[c++];
                    // The displayed info text is turned back into its stored form with the phrase
                    // set fetched above.
                    r.Info = CompactPolarInfo(f[numbers], infoPhrases);
                    polar.Rows.push_back(r);
                }
            } else if (i < n && lines[i].startsWith(QLatin1String("[POLAR ENDE]"))) {
                ++i;
            }
            // A polar is stored even when it has no rows.
            polars.push_back(std::move(polar));
        }
    } catch (const ReadFailure &f) {
        return WithConsequence(NamingTheFile(f.Message, fileName));
    }
    return {};
}

// ---------------------------------------------------------------- description, titles, names

QStringList PolarPointDescription(const TPolargruppe &p, int row)
{
    // An out-of-range row gives an empty list. The lines follow the table's order but carry each
    // group's number, name and angle in words.
    QStringList out;
    if (row < 0 || row >= int(p.Rows.size()))
        return out;
    const TPolarzeile &r = p.Rows[std::size_t(row)];
    const QString blank = QStringLiteral(" ");
    if (p.Kind >= 1 && p.Kind <= 3)
        out << PolarKindText(p.Kind);
    out << NumberedOutputText(141) + QLatin1String("= ") + p.SceneName;
    if (p.FixedQuantity >= 1 && p.FixedQuantity <= 3)
        out << PolarFixedText(p.FixedQuantity);
    out << NumberedOutputText(142) + QLatin1String("= ") + p.Remark;
    out << NumberedOutputText(127) + blank + PolarNumberText(r.Alpha);
    for (int g = 0; g < 4; ++g) {
        const TPolarGroupSlot &s = p.FlapGroups[std::size_t(g)];
        const QString angle = PolarNumberText(r.FlapAngles[std::size_t(g)]) + QStringLiteral("°");
        if (p.Kind == PolarKindFlap)
            out << NumberedOutputText(182) + QLatin1String(" =  ") + QString::number(s.Number) + blank + s.Name
                       + QLatin1String(", ") + NumberedOutputText(183) + QLatin1String(" =  ") + angle;
        else if (p.Kind == PolarKindIncidence)
            out << NumberedOutputText(177) + blank + QString::number(s.Number) + blank + s.Name
                       + QLatin1String(", ") + NumberedOutputText(184) + QLatin1String(" =  ") + angle;
        else if (p.Kind == PolarKindAlpha)
            out << QStringLiteral("n.u.");
    }
    // Same text numbers as the table columns. Info (137) and CM (239) are added after this list,
    // each with its own format.
    const std::pair<int, double> values[] = {
        {128, r.CA},         {129, r.CW},         {130, r.Speed},      {131, r.SinkSpeed},
        {132, r.GlideRatio}, {133, r.ClimbRatio}, {134, r.GlideAngle}, {135, r.CGPosition},
        {136, r.StabilityMargin}, {138, r.NeutralPoint}, {139, r.Drag}};
    for (const auto &[text, v] : values)
        out << NumberedOutputText(text) + blank + PolarNumberText(v);
    out << NumberedOutputText(137) + QLatin1String("= ") + ExpandPolarInfo(r.Info);
    out << NumberedOutputText(239) + blank + PolarNumberText(r.CM);
    return out;
}

// Builds "n) kind, scene, fixed quantity, remark" using the numbering the caller passes.
QString PolarSeriesTitle(const TPolargruppe &p, int n)
{
    return QString::number(n) + QLatin1String(") ") + PolarKindText(p.Kind) + QLatin1String(", ") + p.SceneName
           + QLatin1String(", ") + PolarFixedText(p.FixedQuantity) + QLatin1String(", ") + p.Remark;
}

namespace {

// Index of the dot that starts the extension of the file-name part, or -1.
qsizetype ExtensionDot(const QString &fileName)
{
    // Only a dot after the last '/' or '\' counts. So "C:/a.b/datei" has no extension, while
    // "datei.txt" with no slash has one.
    const qsizetype slash = std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? dot : -1;
}

}  // namespace

// The comparison is case-sensitive: "x" and "x.txt" both become "x.ALVPOL", and "x.alvpol" becomes
// "x.ALVPOL".
QString PolarSaveFileName(const QString &chosen)
{
    const qsizetype dot = ExtensionDot(chosen);
    if (dot < 0)
        return chosen + QLatin1String(".ALVPOL");
    if (chosen.mid(dot) == QLatin1String(".ALVPOL"))
        return chosen;
    return chosen.left(dot) + QLatin1String(".ALVPOL");
}

// The extension without its dot, upper-cased. "a/b.alvpol" gives "ALVPOL", while a name with no
// extension, or ending in a dot, gives an empty string.
QString UpperExtension(const QString &fileName)
{
    const qsizetype dot = ExtensionDot(fileName);
    return dot < 0 ? QString() : fileName.mid(dot + 1).toUpper();
}
