/*
 * Keeps the user settings in globals and converts them to and from the lines of the settings file.
 * LoadSettingsFile reads the lines, and ApplySettingsLines matches each one by key prefix: first
 * against the view-colour and pen tables, then against the fixed keys, jumping over the two
 * 100-entry group sections. SettingsLines writes the same keys in a fixed order, and
 * SaveSettingsFile stores them as UTF-8 with a byte-order mark and CR LF. ApplySettingsLines
 * writes only the keys it finds, so any other setting keeps the value it had before, such as the
 * one ResetSettingsToDefaults gave it. The colour menu items point at the same globals that the
 * file reads and writes.
 */
#include "SettingsFile.h"

#include "NumberedTexts.h"
#include "TextFiles.h"

#include <QStringDecoder>

#include <charconv>
#include <limits>

// Until ResetSettingsToDefaults runs, the pens hold TCurvePen's member defaults; the reset gives
// them the colours and styles from kPens.
TCurvePen GammaCurvePen;
TCurvePen GammaTargetCurvePen;
TCurvePen CaCurvePen;
TCurvePen CaMaxCurvePen;
TCurvePen CwiCurvePen;
TCurvePen CwvCurvePen;
TCurvePen CwgCurvePen;
TCurvePen AlphaICurvePen;
TCurvePen ReCurvePen;
TCurvePen StallPen;
TCurvePen BubbleWarningUpperPen;
TCurvePen BubbleWarningLowerPen;

std::array<TColor, 200> GroupColours{};
QString ProjectsFolder;
QString ProfilesFolder;
QStringList AvailableLanguages;
bool OglFontFlag = true;
// The file can change this only to a value within MinUndoFileCount..MaxUndoFileCount.
int UndoFileCount = DefaultUndoFileCount;
std::uint8_t BossKeyCode = 0;
bool WriteLinearSystemFlag = false;

namespace {

constexpr TColor kRed = 255;
constexpr TColor kGreen = 32768;
constexpr TColor kPurple = 8388736;
constexpr TColor kMaroon = 128;
constexpr TColor kBlue = 16711680;

// Ties a file key, which includes its "=", to a global pen and to the colour and style the reset
// gives it; the file itself stores only the colour.
struct TPenEntry {
    const char *Key;
    TCurvePen *Pen;
    TColor Color;
    TPenStyle Style;
};

// The pens in the order of the file, with their defaults.
const TPenEntry kPens[] = {
    {"GAMMA_LINIE_FARBE=", &GammaCurvePen, kRed, TPenStyle::psSolid},
    {"GAMMA_VORGABE_LINIE_FARBE=", &GammaTargetCurvePen, kRed, TPenStyle::psDot},
    {"CA_LINIE_FARBE=", &CaCurvePen, kGreen, TPenStyle::psSolid},
    {"CA_MAX_LINIE_FARBE=", &CaMaxCurvePen, kGreen, TPenStyle::psDot},
    {"CWI_LINIE_FARBE=", &CwiCurvePen, kPurple, TPenStyle::psSolid},
    {"CWV_LINIE_FARBE=", &CwvCurvePen, kPurple, TPenStyle::psSolid},
    {"CWG_LINIE_FARBE=", &CwgCurvePen, kPurple, TPenStyle::psSolid},
    {"AI_LINIE_FARBE=", &AlphaICurvePen, kMaroon, TPenStyle::psDashDot},
    {"RE_LINIE_FARBE=", &ReCurvePen, kBlue, TPenStyle::psSolid},
    {"STROEMUNGSABRISS_FARBE=", &StallPen, kRed, TPenStyle::psSolid},
    {"BLASENWARNUNG_OBEN_FARBE=", &BubbleWarningUpperPen, kRed, TPenStyle::psSolid},
    {"BLASENWARNUNG_UNTEN_FARBE=", &BubbleWarningLowerPen, kGreen, TPenStyle::psSolid},
};

struct TViewColourEntry {
    const char *Key;
    RGBAColor *Colour;
};

const TViewColourEntry kViewColours[] = {
    {"HINTERGRUNDFARBE=", &BackgroundColour},
    {"PANELFARBE=", &PanelColour},
    {"MARKIERUNGSFARBE=", &MarkerColour},
    {"SYMMETRIECHECKFARBE=", &SymmetryCheckColour},
};

// Each group section has this many entries, and the second section starts at GroupColours[100].
constexpr int kGroupsPerSection = 100;

bool StartsWith(std::string_view line, std::string_view key)
{
    // substr clamps its length, so a line shorter than the key compares unequal instead of
    // throwing.
    return line.substr(0, key.size()) == key;
}

std::string_view ValueOf(std::string_view line)
{
    // Without "=", find returns npos and npos + 1 wraps to 0, so the whole line comes back; every
    // key ends in "=", so a matched line always has one.
    return line.substr(line.find('=') + 1);
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::optional<long long> ParseInteger(std::string_view text)
{
    text = Trimmed(text);
    // from_chars accepts no leading "+", so it is removed here first: "+5" gives 5.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole trimmed text must be consumed: " 12 " gives 12, while "12a", "", "+" or a number
    // beyond long long give nullopt.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A colour value: signed 32-bit, or the unsigned form the group sections use.
std::optional<TColor> ParseColour(std::string_view text)
{
    const auto v = ParseInteger(text);
    // The range runs from the int32 minimum to the uint32 maximum: -1 passes and becomes the bit
    // pattern 4294967295, and 4294967296 is refused.
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<TColor>(static_cast<std::uint32_t>(*v));
}

std::string Flag(bool b)
{
    return b ? "TRUE" : "FALSE";
}

// Reads one 100-line colour section whose header stands at lines[header];
// returns the index of the first line after it (the line after the last
// entry is passed over: the writer puts an empty line there).
size_t ReadGroupSection(const std::vector<std::string> &lines, size_t header, int firstEntry)
{
    // Entry n is expected exactly at header + 1 + n; a line there without the prefix "n=" is
    // passed over, and that colour stays as it was.
    for (int n = 0; n < kGroupsPerSection; ++n) {
        const size_t i = header + 1 + static_cast<size_t>(n);
        // A file that ends inside the section stops the read at its end, which also ends the
        // caller's loop.
        if (i >= lines.size())
            return lines.size();
        const std::string prefix = std::to_string(n) + "=";
        if (!StartsWith(lines[i], prefix))
            continue;
        if (const auto c = ParseColour(ValueOf(lines[i])))
            GroupColours[static_cast<size_t>(firstEntry + n)] = *c;
    }
    // A header at index 10 has entries at 11..110; 111 is passed over and 112 is returned.
    return header + kGroupsPerSection + 2;
}

} // namespace

bool IsValidLanguageName(std::string_view name)
{
    // Empty names, "." and "..", and any bytes that IsValidUtf8 rejects, are refused before
    // decoding.
    if (name.empty() || name == "." || name == ".." || !IsValidUtf8(name))
        return false;
    // Decoded with a leading byte-order mark kept: QString::fromUtf8 would
    // drop it and let the name through as an empty one.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())));
    for (const QChar c : text) {
        // Separators would leave the language folder; control and format
        // characters (a byte-order mark, zero-width marks) are invisible in
        // the menu and name no folder the user can see.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return false;
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            return false;
    }
    return true;
}

void ResetSettingsToDefaults()
{
    ResetViewColours();
    // The file never sets a pen's style or width, so the values set here are kept after loading.
    for (const auto &p : kPens) {
        p.Pen->Color = p.Color;
        p.Pen->Style = p.Style;
        p.Pen->Width = 1;
    }
    GroupColours.fill(0);
    ProjectsFolder.clear();
    ProfilesFolder.clear();
    AvailableLanguages.clear();
    CurrentLanguage = QStringLiteral("DEUTSCH");
    OglFontFlag = true;
    UndoFileCount = DefaultUndoFileCount;
    BossKeyCode = 0;
    WriteLinearSystemFlag = false;
}

void ApplySettingsLines(const std::vector<std::string> &lines, TSettingsControls &controls)
{
    size_t i = 0;
    // An index loop is used because a section header moves i past a whole section instead of one
    // line.
    while (i < lines.size()) {
        const std::string_view line = lines[i];
        const std::string_view value = ValueOf(line);
        bool matched = false;
        // The view colours are tried before the pens, and the first match stops the search. The
        // trailing "=" keeps similar keys apart: "CA_LINIE_FARBE=" is no prefix of
        // "CA_MAX_LINIE_FARBE=".
        for (const auto &v : kViewColours) {
            if (!matched && StartsWith(line, v.Key)) {
                matched = true;
                // A value that cannot be parsed leaves the colour as it was, but the line still
                // counts as matched.
                if (const auto c = ParseColour(value))
                    ColorToGLColor(*v.Colour, *c, 1.0f);
            }
        }
        for (const auto &p : kPens) {
            if (!matched && StartsWith(line, p.Key)) {
                matched = true;
                if (const auto c = ParseColour(value))
                    p.Pen->Color = *c;
            }
        }
        if (matched) {
            ++i;
            continue;
        }
        if (StartsWith(line, "[KLAPPENGRUPPENFARBEN]")) {
            // The flap-group colours go to entries 0..99; the total-polar section below fills
            // 100..199.
            i = ReadGroupSection(lines, i, 0);
            continue;
        }
        if (StartsWith(line, "[GESAMTPOLARENFARBEN]")) {
            i = ReadGroupSection(lines, i, kGroupsPerSection);
            continue;
        }
        if (StartsWith(line, "VERZEICHNIS_FLUGZSZENEN=")) {
            // The folder is taken as it stands, with no trimming, and an empty value gives an
            // empty folder.
            ProjectsFolder = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
        } else if (StartsWith(line, "VERZEICHNIS_PROFILE=")) {
            ProfilesFolder = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
        } else if (StartsWith(line, "VERFUEGBARE SPRACHE=")) {
            // Each valid name is appended and duplicates are kept; the list is not cleared here,
            // so applying the lines twice without a reset lists the names twice.
            if (IsValidLanguageName(value))
                AvailableLanguages.append(QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
        } else if (StartsWith(line, "EINGESTELLTE SPRACHE=")) {
            if (IsValidLanguageName(value))
                CurrentLanguage = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
        } else if (StartsWith(line, "OGL_FONT_FLAG=")) {
            // Only exactly "TRUE" gives true; "true" or "TRUE " gives false.
            OglFontFlag = value == "TRUE";
        } else if (StartsWith(line, "ANZAHL UNDO-FILES=")) {
            const auto n = ParseInteger(value);
            // Out of range gives the default: 3 or 200000 both become 50. If the key is missing,
            // the earlier value stays.
            UndoFileCount = n && *n >= MinUndoFileCount && *n <= MaxUndoFileCount ? static_cast<int>(*n)
                                                                                    : DefaultUndoFileCount;
        } else if (StartsWith(line, "MARKIERUNGSBALKEN_ALS_KREUZ=")) {
            controls.MarkerBarAsCross = value == "TRUE";
        } else if (StartsWith(line, "INVERTIERE_3D_ZOOMM=")) {
            controls.Invert3DZoom = value == "TRUE";
        } else if (StartsWith(line, "Anzahl Threads=")) {
            const auto n = ParseInteger(value);
            // A count outside 1..1024, or one that cannot be parsed, leaves the control's value
            // unchanged.
            if (n && *n >= 1 && *n <= 1024)
                controls.ThreadCount = static_cast<int>(*n);
        } else if (StartsWith(line, "CHEFTASTE=")) {
            if (const auto n = ParseInteger(value))
                BossKeyCode = static_cast<std::uint8_t>(*n & 0xFF);
        } else if (StartsWith(line, "LGS_SPEICHERN_FLAG=")) {
            WriteLinearSystemFlag = value == "TRUE";
        }
        ++i;
    }
}

std::vector<std::string> SettingsLines(const TSettingsControls &controls)
{
    std::vector<std::string> out;
    // Section headers like this one match no key in ApplySettingsLines, which simply passes over
    // them.
    out.emplace_back("[SYSTEMFARBEN]");
    for (const auto &v : kViewColours)
        out.push_back(std::string(v.Key) + std::to_string(GLColorToColor(*v.Colour)));
    for (const auto &p : kPens)
        out.push_back(std::string(p.Key) + std::to_string(p.Pen->Color));
    // Writes an empty line, the header and then 100 lines "n=value". The empty line before the
    // next header is the line that ReadGroupSection passes over after a section's last entry.
    const auto section = [&](const char *header, int firstEntry) {
        out.emplace_back("");
        out.emplace_back(header);
        for (int n = 0; n < kGroupsPerSection; ++n)
            out.push_back(std::to_string(n) + "=" +
                          std::to_string(static_cast<std::uint32_t>(GroupColours[static_cast<size_t>(firstEntry + n)])));
    };
    section("[KLAPPENGRUPPENFARBEN]", 0);
    section("[GESAMTPOLARENFARBEN]", kGroupsPerSection);
    out.emplace_back("");
    out.emplace_back("[VERZEICHNISSE]");
    // toStdString gives UTF-8, which matches the fromUtf8 used when reading.
    out.push_back("VERZEICHNIS_FLUGZSZENEN=" + ProjectsFolder.toStdString());
    out.push_back("VERZEICHNIS_PROFILE=" + ProfilesFolder.toStdString());
    out.emplace_back("");
    out.emplace_back("[SPRACHEN]");
    for (const auto &language : AvailableLanguages)
        out.push_back("VERFUEGBARE SPRACHE=" + language.toStdString());
    // Only one current language is written, after all the available ones.
    out.push_back("EINGESTELLTE SPRACHE=" + CurrentLanguage.toStdString());
    out.emplace_back("");
    out.emplace_back("[SONSTIGES]");
    out.push_back("OGL_FONT_FLAG=" + Flag(OglFontFlag));
    out.push_back("ANZAHL UNDO-FILES=" + std::to_string(UndoFileCount));
    out.push_back("MARKIERUNGSBALKEN_ALS_KREUZ=" + Flag(controls.MarkerBarAsCross));
    out.push_back("INVERTIERE_3D_ZOOMM=" + Flag(controls.Invert3DZoom));
    out.push_back("Anzahl Threads=" + std::to_string(controls.ThreadCount));
    out.push_back("CHEFTASTE=" + std::to_string(BossKeyCode));
    out.push_back("LGS_SPEICHERN_FLAG=" + Flag(WriteLinearSystemFlag));
    return out;
}

bool LoadSettingsFile(const QString &fileName, TSettingsControls &controls)
{
    std::vector<std::string> lines;
    if (!ReadTextLines(std::filesystem::path(fileName.toStdString()), lines))
        return false;
    // Nothing is reset before the lines are applied, so settings missing from the file keep their
    // earlier values.
    ApplySettingsLines(lines, controls);
    return true;
}

void SaveSettingsFile(const QString &fileName, const TSettingsControls &controls)
{
    // The lines are joined with CR LF and saved in the "utf8bom" encoding.
    SaveTextEncoded(std::filesystem::path(fileName.toStdString()), JoinLinesCRLF(SettingsLines(controls)), "utf8bom");
}

const std::vector<TColourMenuItem> &ColourMenuItems()
{
    // Built once, on the first call; every entry sets exactly one of ViewColour and Pen.
    static const std::vector<TColourMenuItem> items = {
        {"Hintergrundfarbe1", "Hintergrund", &BackgroundColour, nullptr},
        {"Panelfarbe1", "Panels", &PanelColour, nullptr},
        {"Markierungsfarbe1", "Markierung", &MarkerColour, nullptr},
        {"FarbenSymmetrieCheck1", "Farben Symmetrie Check", &SymmetryCheckColour, nullptr},
        {"GammaKurve1", "Gamma-Kurve", nullptr, &GammaCurvePen},
        {"GammaVorgabeKurve1", "Gamma-Vorgabe-Kurve", nullptr, &GammaTargetCurvePen},
        {"CaKurve1", "ca-Kurve", nullptr, &CaCurvePen},
        {"CaminmaxKurve1", "ca-min-max-Kurve", nullptr, &CaMaxCurvePen},
        {"ReKurve1", "Re-Kurve", nullptr, &ReCurvePen},
        {"Ai1", "ai-Kurve", nullptr, &AlphaICurvePen},
        {"cwiKurve1", "cwi-Kurve", nullptr, &CwiCurvePen},
        {"cwvKurve1", "cwv-Kurve", nullptr, &CwvCurvePen},
        {"cwgKurve1", "cwg-Kurve", nullptr, &CwgCurvePen},
        {"StroemungsabrissFarbe1", "Stroemungsabriss", nullptr, &StallPen},
        {"Blasenwarungoben1", "Blasenwarung oben", nullptr, &BubbleWarningUpperPen},
        {"Blasenwarungunten1", "Blasenwarung unten", nullptr, &BubbleWarningLowerPen},
    };
    return items;
}

bool ChangeSettingColour(const TColourMenuItem &item,
                         const std::function<std::optional<TColor>(TColor current)> &chooseColour)
{
    // A view colour is converted back to a colour number to preset the dialog.
    const TColor current = item.ViewColour ? GLColorToColor(*item.ViewColour) : item.Pen->Color;
    const std::optional<TColor> chosen = chooseColour(current);
    // A cancelled dialog stores nothing and returns false, so the caller neither refreshes nor
    // redraws.
    if (!chosen)
        return false;
    if (item.ViewColour)
        ColorToGLColor(*item.ViewColour, *chosen, 1.0f);
    else
        item.Pen->Color = *chosen;
    return true;
}
