/*
 * Formats and reads back the texts of stored polar points: numbers cut to eight characters, info
 * codes turned into current-language phrases and back, and the kind, fixed-quantity and
 * chart-quantity texts and values. ExpandPolarInfo writes phrases from codes. CompactPolarInfo
 * scans such text for the German or current-language phrases and rebuilds the codes, grouped as
 * FB, wing pairs in text order, NRF, ISF. Callers fetch PolarInfoPhrases once and pass it to many
 * CompactPolarInfo calls. PolarQuantityNames is shared state that only LoadPolarQuantityNames
 * refreshes.
 */
#include "PolarStore.h"

#include "NumberedTexts.h"
#include "Routinen.h"

#include <algorithm>

std::array<QString, PolarQuantityCount> PolarQuantityNames;

QString PolarNumberText(double x, char separator)
{
    return NumberTextCut8(x, 5, separator);
}

QString NumberTextCut8(double x, int decimals, char separator)
{
    // Numbers are written with a comma or else a point, whatever other mark
    // the locale may have; the cut looks for the mark that was written.
    separator = separator == ',' ? ',' : '.';
    std::string t = FloatToStrFixed(x, 0, decimals, separator);
    const std::size_t sep = t.find(separator);
    // Only decimals are dropped: keep is at least the integer part. With 5 decimals, 1234.56789
    // gives "1234.56789", the separator is at 4, keep is 8, and the result is "1234.567". For
    // 123456789.5 the separator is at 9, so keep is 9 and the text is "123456789.", whose
    // separator the next step removes.
    const std::size_t keep = std::max<std::size_t>(8, sep == std::string::npos ? t.size() : sep);
    if (t.size() > keep)
        t.resize(keep);
    if (!t.empty() && t.back() == separator)
        t.pop_back();
    return QString::fromStdString(t);
}

QString PolarNumberText(double x)
{
    return PolarNumberText(x, PlatformDecimalSeparator);
}

namespace {

QString ShareText(double percent)
{
    // A share gets one decimal and the platform separator, both when expanding and when
    // compacting, so the two directions write it alike.
    return QString::fromStdString(FloatToStrFixed(percent, 8, 1, PlatformDecimalSeparator));
}

// A wing index of an "FL" code: digits only.
bool ReadWingIndex(const QString &digits, int &k)
{
    if (digits.isEmpty())
        return false;
    for (QChar c : digits)
        if (!c.isDigit())
            return false;
    bool ok = false;
    k = digits.toInt(&ok);
    return ok;
}

bool ReadShare(const QString &text, double &x)
{
    try {
        // A text StrToFloatAny rejects gives false, so a bad share drops only its own code rather
        // than stopping the whole expansion.
        x = StrToFloatAny(text.toStdString());
        return true;
    } catch (const EConvertError &) {
        return false;
    }
}

}  // namespace

QString ExpandPolarInfo(const QString &info)
{
    QString result;
    // Stored info ends with a blank, so the last piece is empty; it matches no code and adds
    // nothing, as do unknown codes.
    const QStringList codes = info.split(QLatin1Char(' '));
    for (const QString &code : codes) {
        if (code == QLatin1String("FB")) {
            result += NumberedOutputText(181) + QLatin1String(", ");
        } else if (code.startsWith(QLatin1String("FL"))) {
            int k = 0;
            // "FL" must be followed by digits only. "FL" alone or "FLx" adds nothing, and the wing
            // number ends in a blank because its side phrase follows.
            if (ReadWingIndex(code.mid(2), k))
                result += NumberedOutputText(177) + QLatin1Char(' ') + QString::number(k) + QLatin1Char(' ');
        } else if (code.startsWith(QLatin1String("ABO")) || code.startsWith(QLatin1String("ABU"))) {
            double x = 0.0;
            // code[2] is O or U, since the prefix was already checked. An unreadable share drops
            // the code.
            if (ReadShare(code.mid(3), x))
                result += NumberedOutputText(code[2] == QLatin1Char('O') ? 178 : 179) + QLatin1Char(' ')
                          + ShareText(x) + QLatin1String("%, ");
        } else if (code == QLatin1String("NRF")) {
            result += NumberedOutputText(180) + QLatin1String(", ");
        } else if (code == QLatin1String("ISF")) {
            result += NumberedOutputText(38) + QLatin1String(", ");
        }
    }
    return result;
}

namespace {

// A phrase in German as the shipped tables write it, and in the current
// language when that differs.
QStringList Phrases(const char *german, int textNumber)
{
    // German comes first and the current language is added only when it is non-empty and
    // different, so a German-language run counts each phrase once.
    QStringList list{QString::fromUtf8(german)};
    const QString current = NumberedOutputText(textNumber);
    if (!current.isEmpty() && !list.contains(current))
        list.append(current);
    return list;
}

int CountOccurrences(const QString &text, const QStringList &phrases)
{
    int n = 0;
    for (const QString &p : phrases)
        n += int(text.count(p));
    return n;
}

void SkipBlanks(const QString &text, qsizetype &i)
{
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
}

// The phrase of `phrases` that starts at i, or -1.
int PhraseAt(const QString &text, qsizetype i, const QStringList &phrases)
{
    for (int p = 0; p < phrases.size(); ++p)
        if (QStringView(text).mid(i).startsWith(phrases[p]))
            return p;
    return -1;
}

}  // namespace

TPolarInfoPhrases PolarInfoPhrases()
{
    return {Phrases("Fehlberechnung!", 181),    Phrases("Flügel", 177),
            Phrases("Ablösungen oben", 178),    Phrases("Ablösungen unten", 179),
            Phrases("Nur im Rückenflug!", 180), Phrases("Instabil (Stabilitätsmaß ≤ 0)!", 38)};
}

QString CompactPolarInfo(const QString &text, const TPolarInfoPhrases &phrases)
{
    const QStringList &fb = phrases.Failed;
    const QStringList &wing = phrases.Wing;
    const QStringList &upper = phrases.SeparatedUpper;
    const QStringList &lower = phrases.SeparatedLower;
    const QStringList &nrf = phrases.InvertedOnly;
    const QStringList &isf = phrases.Unstable;

    QString codes;
    // Each occurrence of each listed phrase adds one "FB", so two failure notes in one text give
    // "FB FB ".
    for (int n = CountOccurrences(text, fb); n > 0; --n)
        codes += QLatin1String("FB ");

    // Wing phrases in text order: word, index, optional comma, side, share, "%".
    struct Hit {
        qsizetype Pos;
        QString Codes;
    };
    std::vector<Hit> hits;
    for (const QString &word : wing) {
        // Searching again from at + 1 finds every occurrence of the word, even one directly after
        // the previous match.
        for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
            qsizetype i = at + word.size();
            SkipBlanks(text, i);
            const qsizetype digitsStart = i;
            while (i < text.size() && text[i].isDigit())
                ++i;
            int k = 0;
            // A wing word not followed by digits, after blanks, is not a wing phrase and is
            // skipped.
            if (!ReadWingIndex(text.mid(digitsStart, i - digitsStart), k))
                continue;
            if (i < text.size() && text[i] == QLatin1Char(','))
                ++i;
            SkipBlanks(text, i);
            const int up = PhraseAt(text, i, upper);
            // The upper phrase is tried first, and the lower only when no upper phrase starts
            // here.
            const int down = up >= 0 ? -1 : PhraseAt(text, i, lower);
            if (up < 0 && down < 0)
                continue;
            // Example: "Flügel 2, Ablösungen oben 12,5%" gives k = 2, the upper side and the
            // number text "12,5", which becomes "FL2 ABO" plus the share text.
            i += up >= 0 ? upper[up].size() : lower[down].size();
            SkipBlanks(text, i);
            const qsizetype numberStart = i;
            while (i < text.size() && (text[i].isDigit() || QStringLiteral("+-.,").contains(text[i])))
                ++i;
            QString number = text.mid(numberStart, i - numberStart);
            // Trailing separators belong to the sentence, not the number, so a share ending in ","
            // or "." still reads.
            while (number.endsWith(QLatin1Char(',')) || number.endsWith(QLatin1Char('.')))
                number.chop(1);
            double x = 0.0;
            if (!ReadShare(number, x))
                continue;
            hits.push_back({at, QLatin1String("FL") + QString::number(k) + QLatin1Char(' ')
                                    + QLatin1String(up >= 0 ? "ABO" : "ABU") + ShareText(x)
                                    + QLatin1Char(' ')});
        }
    }
    // Hits from the German and current-language word lists are merged by position; the stable sort
    // keeps list order for equal positions.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit &a, const Hit &b) { return a.Pos < b.Pos; });
    for (const Hit &h : hits)
        codes += h.Codes;

    for (int n = CountOccurrences(text, nrf); n > 0; --n)
        codes += QLatin1String("NRF ");
    for (int n = CountOccurrences(text, isf); n > 0; --n)
        codes += QLatin1String("ISF ");
    return codes;
}

QString PolarKindText(int kind)
{
    switch (kind) {
    case PolarKindFlap: return NumberedOutputText(149);
    case PolarKindIncidence: return NumberedOutputText(150);
    case PolarKindAlpha: return NumberedOutputText(151);
    default: return {};
    }
}

QString PolarFixedText(int fixedQuantity)
{
    switch (fixedQuantity) {
    case PolarFixedAlpha: return NumberedOutputText(171);
    case PolarFixedCG: return NumberedOutputText(172);
    case PolarFixedCA: return NumberedOutputText(173);
    default: return {};
    }
}

// Quantity 14, the info, has no value; it and any number outside 0..17 fall to 0.0.
double PolarQuantityValue(const TPolarzeile &row, int quantity)
{
    switch (quantity) {
    case 0: return row.Alpha;
    case 1:
    case 2:
    case 3:
    case 4: return row.FlapAngles[std::size_t(quantity - 1)];
    case 5: return row.CA;
    case 6: return row.CW;
    case 7: return row.Speed;
    case 8: return row.SinkSpeed;
    case 9: return row.GlideRatio;
    case 10: return row.ClimbRatio;
    case 11: return row.GlideAngle;
    case 12: return row.CGPosition;
    case 13: return row.StabilityMargin;
    case 15: return row.NeutralPoint;
    case 16: return row.Drag;
    case 17: return row.CM;
    default: return 0.0;
    }
}

bool LoadPolarQuantityNames()
{
    // The zero entries, the four flap angles, get empty names.
    static constexpr int textOf[PolarQuantityCount] = {127, 0,   0,   0,   0,   128, 129, 130, 131,
                                                       132, 133, 134, 135, 136, 137, 138, 139, 239};
    bool changed = false;
    for (int q = 0; q < PolarQuantityCount; ++q) {
        const QString name = textOf[q] ? NumberedOutputText(textOf[q]) : QString();
        // A name is only stored when it differs, so the result is true exactly when at least one
        // name changed since the last load.
        if (name != PolarQuantityNames[std::size_t(q)]) {
            PolarQuantityNames[std::size_t(q)] = name;
            changed = true;
        }
    }
    return changed;
}
