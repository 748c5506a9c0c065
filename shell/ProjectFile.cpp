/*
 * Turns an aircraft scene into the project text and back again. ProjectText drives TProjectWriter
 * through the aircraft, its surfaces, their segments and each profile. It writes "KEY=value" lines
 * ending in CRLF inside bracketed sections, then the toggle and settings sections. Reading hands
 * the file's lines to TProjectReader, whose section methods share one line cursor and nest as the
 * file does; they end the read by throwing TReadFailure when a section is cut short, a line is
 * missing, or a value does not parse or lies out of range. The Read and Load functions catch that
 * throw, turn it into a TProjectReadError with a 1-based line, and hand over an aircraft only when
 * the whole read succeeded.
 */
#include "ProjectFile.h"

#include "PolarSweep.h"
#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"
#include "TextFiles.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

// Entry t pairs the key written in [SCHALTER] with a control name. t is also the index into
// TSceneControls::Toggles on writing and on reading, so an entry's position ties its key to one
// toggle. Every key ends in "=", so the reader's prefix test cannot take one key's line for
// another's.
const std::array<TToggleEntry, ToggleCount> ToggleTable = {{
    {"DURCHDRINGUNGSPUNKTEANZEIGEN=", "CheckBox16"},
    {"BUTTON GESAMT FLUGZEUG DARSTELLUNG=", "SpeedButton35"},
    {"BUTTON KLAPPEN WINKEL AUSGABE=", "SpeedButton36"},
    {"BUTTON CWI LOKAL=", "SpeedButton2"},
    {"BUTTON CWV LOKAL=", "SpeedButton39"},
    {"BUTTON CWG LOKAL=", "SpeedButton40"},
    {"BUTTON GAMMA LOKAL=", "SpeedButton3"},
    {"BUTTON GAMMA VORGABE=", "SpeedButton44"},
    {"CHECKBOX GAMMA VORGABE INTEGRAL=", "CheckBox13"},
    {"BUTTON CA LOKAL=", "SpeedButton5"},
    {"CHECKBOX CA LOKAL MIN MAX=", "CheckBox10"},
    {"BUTTON AI LOKAL=", "SpeedButton16"},
    {"BUTTON BLASENWARNUNG=", "SpeedButton43"},
    {"BUTTON RE LOKAL=", "SpeedButton19"},
    {"BUTTON XD=", "SpeedButton22"},
    {"BUTTON XS=", "SpeedButton23"},
    {"BUTTON XN=", "SpeedButton24"},
    {"GEFÜLLTE PANELS=", "SpeedButton10"},
    {"VERDECKTE LINIEN=", "SpeedButton11"},
    {"ANSTROEMVEKTOR_ZEICHNEN=", "SpeedButton12"},
    {"FREIE_WIRBEL_ZEICHNEN=", "SpeedButton13"},
    {"GEBUNDENE_WIRBEL_ZEICHNEN=", "SpeedButton15"},
    {"SEGMENTKANTENMARKIERUNG_ZEICHNEN=", "SpeedButton4"},
    {"PANELNORMALVEKTOREN_ZEICHNEN=", "SpeedButton14"},
    {"PANELKRAFTVEKTOREN_ZEICHNEN=", "SpeedButton25"},
    {"VOLUMENMODELL_ZEICHNEN=", "SpeedButton20"},
    {"MOMENTENDREHRICHTUNG_ZEICHNEN=", "SpeedButton21"},
    {"IMMER SPIEGELN=", "CheckBox2"},
    {"YXZ_ACHSE_ZEICHNEN=", "SpeedButton6"},
}};

// Keeps each group number once, in the order first met. The writer names the groups in that order,
// and the reader calls this for every group it meets in a name line or a segment.
void TSceneControls::EnsureGroupPanel(int groupNumber)
{
    if (std::find(GroupPanels.begin(), GroupPanels.end(), groupNumber) == GroupPanels.end())
        GroupPanels.push_back(groupNumber);
}

// A stored splitter position that would leave less than 20 to its right is replaced by the middle:
// with width 800, a stored 790 becomes 400, while 700 is kept.
int SplitterLeftForWindow(int storedLeft, int windowWidth)
{
    return storedLeft > windowWidth - 20 ? windowWidth / 2 : storedLeft;
}

// The date in the system locale's short format and the time in its long one, joined by a blank.
// SaveProjectFile writes it as the file's second line, and the reader passes over that line since
// no section starts there.
std::string ProjectDateLine()
{
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    const QString text = locale.toString(now.date(), QLocale::ShortFormat) + " " +
                         locale.toString(now.time(), QLocale::LongFormat);
    return text.toStdString();
}

namespace {

// The index is TFLAECHE::Kind; the writer writes a name only for codes 0 to 2, and the reader maps
// the name back to its index.
constexpr const char *KindNames[] = {"FLUEGEL", "SEITENLEITWERK", "RUMPF"};
// The index is the distribution code of a surface or segment, which is written and read by name.
constexpr const char *DistributionNames[] = {"SIN_L", "SIN_R", "COS", "LINEAR"};
// The floor for every chord read, applied also when the chord key is missing.
constexpr double MinChord = 0.00001;

// ---------------------------------------------------------------- writing

class TProjectWriter {
public:
    // Appends to the caller's string through a reference, so that string must outlive the writer;
    // every line it writes ends in CRLF.
    explicit TProjectWriter(std::string &text) : Out(text) {}

    void Line(std::string_view line)
    {
        Out += line;
        Out += "\r\n";
    }
    void Text(std::string_view key, std::string_view value)
    {
        // A value runs to the end of its line: a line break pasted into a
        // name would end it there and start a line of its own.
        Out += key;
        for (const char c : value)
            Out += c == '\r' || c == '\n' ? ' ' : c;
        Out += "\r\n";
    }
    // std::to_chars writes plain digits whatever the locale.
    void Int(std::string_view key, long long value)
    {
        Out += key;
        AppendInt(value);
        Out += "\r\n";
    }
    // The reader takes these back either by their first four characters or by the whole value, so
    // "TRUE" must stay upper case.
    void Flag(std::string_view key, bool value) { Text(key, value ? "TRUE" : "FALSE"); }
    void Real(std::string_view key, double value)
    {
        Out += key;
        AppendReal(value);
        Out += "\r\n";
    }
    // Values are joined by single blanks. The reader's SplitValues cuts at each blank, so two
    // blanks in a row would read back as an empty part that Real refuses.
    void Reals(std::string_view key, std::initializer_list<double> values)
    {
        Out += key;
        bool first = true;
        for (double v : values) {
            if (!first)
                Out += ' ';
            first = false;
            AppendReal(v);
        }
        Out += "\r\n";
    }
    void Point(std::string_view key, const PUNKT3D &p) { Reals(key, {p.x, p.y, p.z}); }

    // A value that is not a finite number is written as 0: the file must
    // always read back, and no reader accepts "NaN" or "Inf".
    void AppendReal(double value)
    {
        if (!std::isfinite(value))
            value = 0.0;
        Out += FloatToStrFixed(value, 0, 6, '.');
    }
    void AppendInt(long long value)
    {
        // 24 chars hold any long long, which needs at most 19 digits and a sign.
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, value);
        Out.append(buf, r.ptr);
    }

    // A block is written also for a null profile, with an empty file name and no points, so every
    // surface and segment carries one. Each point gives "PK<i>=<X> <Z>". Only X and Z are stored,
    // and the reader passes 0 as the middle coordinate when it adds the points back.
    void Profile(const TProfil *profile)
    {
        Line("[PROFIL]");
        Text("PROFILDATEINAME=", profile ? profile->FileName : std::string());
        if (profile) {
            for (int i = 0; i < profile->PointCount(); ++i) {
                const TKoordinate &p = profile->Points[static_cast<size_t>(i)];
                Out += "PK";
                AppendInt(i);
                Out += '=';
                AppendReal(p.X);
                Out += ' ';
                AppendReal(p.Z);
                Out += "\r\n";
            }
        }
        Line("[PROFIL ENDE]");
    }

    // A code above 3 writes no line, and the reader then keeps the default of the new surface or
    // segment.
    void Distribution(std::uint8_t code)
    {
        if (code < 4)
            Text("VERTEILUNG=", DistributionNames[code]);
    }

    // The reader tests only the "[SEGMENT" prefix, so k is not read back; segments are rebuilt in
    // the order they stand in the file.
    void Segment(const TSEGMENT &s, int k)
    {
        Out += "[SEGMENT";
        AppendInt(k);
        Out += "]\r\n";
        Flag("RUMPFUEBERLAPPUNG=", s.FuselageOverlap);
        Real("POS_PANELAUFPUNKT=", s.ControlPointPos);
        Real("SEGMENTBREITE=", s.Width);
        Real("PROFILTIEFE=", s.Chord);
        Real("BEZUGSPUNKT_PROFILTIEFE=", s.ChordRefPoint);
        Real("VERWINDUNGSWINKEL=", s.Twist);
        Real("V-FORM_WINKEL=", s.Dihedral);
        Real("PFEILWINKEL=", s.Sweep);
        Real("BEZUGSPUNKT_PFEILWINKEL=", s.SweepRefPoint);
        Int("ANZAHL PANELS Y=", s.SpanwisePanels);
        Distribution(s.Distribution);
        Reals("KLAPPENTIEFE LINKS,RECHTS=", {s.FlapChordLeft, s.FlapChordRight});
        Real("KLAPPENAUSSCHLAG=", s.FlapAngle);
        Int("KLAPPENGRUPPE=", s.FlapGroup);
        Flag("KLAPPENINVERSE=", s.FlapInverse);
        Flag("FLAG_MAN_BEIWERTE=", s.ManualCoefficients);
        Real("ALFA0_MAN=", s.Alfa0Manual);
        Real("CM0_MAN=", s.Cm0Manual);
        Profile(s.Profile.get());
        Line("[SEGMENT ENDE]");
    }

    // A kind above 2 writes no ART line, and the reader then keeps the kind the new surface is
    // built with. Segments follow the root profile inside the surface block, where SurfaceSection
    // expects them.
    void Surface(const TFLAECHE &f, int j)
    {
        Out += "[FLAECHE";
        AppendInt(j);
        Out += "]\r\n";
        if (f.Kind < 3)
            Text("ART=", KindNames[f.Kind]);
        Text("BEZEICHNUNG=", f.Name);
        Point("POSITION X,Y,Z=", f.Position);
        Flag("ALFA0_CM0_OPTIMIERUNG=", f.Alfa0Cm0Optimisation);
        Real("EINSTELLWINKEL=", f.SetAngle);
        Real("PROFILTIEFE=", f.RootChord);
        Real("BEZUGSPUNKT_PROFILTIEFE=", f.ChordRefPoint);
        Real("VERWINDUNGSWINKEL=", f.RootTwist);
        Int("ANZAHL PANELS X=", f.ChordwisePanels);
        Distribution(f.Distribution);
        Int("ANZAHL PANELS VOLUMENDARSTELLUNG=", f.VolumePanelCount);
        Real("MASSE=", f.Mass);
        Flag("FLAG_MAN_BEIWERTE=", f.ManualCoefficients);
        Real("ALFA0_MAN=", f.Alfa0Manual);
        Real("CM0_MAN=", f.Cm0Manual);
        Real("ZIRKULATIONSVORGABE=", f.CirculationPreset);
        Profile(f.RootProfile.get());
        for (int k = 0; k < f.SegmentCount(); ++k)
            Segment(*f.GetSegment(k), k);
        Line("[FLAECHE ENDE]");
    }

    // The wake-correction and bubble-drag flags come from the controls, not from the aircraft, and
    // the reader puts them back into the controls. Surfaces are written inside the aircraft block,
    // which is the only place Run reads them from.
    void Aircraft(const TFLUGZEUG &a, const TSceneControls &c)
    {
        Line("[FLUGZEUG]");
        Text("KONSTRUKTEUR=", a.Designer);
        Text("BEZEICHNUNG=", a.Name);
        Flag("NULLPUNKT SICHTBAR=", a.OriginVisible);
        Point("POSITION X,Y,Z=", a.Position);
        Point("BETRACHTUNGSWINKEL X,Y,Z=", a.ViewAngles);
        Real("LAENGE MARKIERUNGSLINIEN=", a.MarkerLineLength);
        Real("ZUSAETZLICHE MASSEN=", a.ExtraMass);
        Real("ANSTELLWINKEL=", a.Alpha);
        Real("CA=", a.CA);
        Real("STABILITAETSMASS=", a.StaticMargin);
        Real("SCHWERPUNKT X=", a.CgPosition.x);
        Real("FLUG_GESCHWINDIGKEIT=", a.FlightSpeed);
        Real("SCHIEBEWINKEL=", a.Beta);
        Real("FLUGHOEHE=", a.Altitude);
        Real("LUFTDICHTE=", a.AirDensity);
        Int("AUSLEGUNGSNUMMER=", a.DesignMode);
        Int("MAX_INTERATION=", a.MaxIterations);
        Int("ANZAHL_NACHLAUFELEMENTE=", a.WakeElementCount);
        Real("LAENGE_NACHLAUFELEMENTE=", a.WakeLength);
        Flag("NACHLAUFKORREKTUR=", c.WakeCorrection);
        Flag("NACHLAUFKORREKTUR_KOMPLETT=", c.WakeCorrectionComplete);
        Real("INTERFERENZ_WIDERSTAND=", a.CwInterference);
        Real("RUMPF_WIDERSTAND=", a.CwFuselage);
        Real("RUMPF_QUERSCHNITTFLAECHE=", a.FuselageCrossSection);
        Flag("BLASENWIDERSTAND_RECHNEN=", c.BubbleDrag);
        for (int i = 0; i < 4; ++i)
            PolarRow("GESAMTPOLARBERECHNUNG_HAUPT", i, a.PolarFlapGroup[i], a.PolarFlapFrom[i], a.PolarFlapTo[i]);
        for (int i = 0; i < 4; ++i)
            PolarRow("GESAMTPOLARBERECHNUNG_EWD", i, a.PolarEwdWing[i], a.PolarEwdFrom[i], a.PolarEwdTo[i]);
        Int("GESAMTPOLARBERECHNUNG_SCHRITTZAHL=", a.PolarSteps);
        // Group names in the order of the flap-group manager's rows; row 0
        // (group 0) and rows without a group are not written.
        for (size_t p = 1; p < c.GroupPanels.size(); ++p) {
            const int n = c.GroupPanels[p];
            // Numbers outside 1..MaxFlapGroup are skipped, so every written line stays within the
            // range GroupName accepts on reading.
            if (n <= 0 || n > MaxFlapGroup)
                continue;
            Text("BESCHREIBUNG_KLAPPENGRUPPE" + std::to_string(n) + "=", a.FlapGroupNames[static_cast<size_t>(n)]);
        }
        for (int j = 0; j < a.WingCount(); ++j)
            Surface(*a.GetWing(j), j);
        Line("[FLUGZEUG ENDE]");
    }

    // Writes "<key><i>=<index> <from> <to>", such as "GESAMTPOLARBERECHNUNG_HAUPT2=3 <from> <to>"
    // for row 2 with index 3. The reader's PolarRow takes the row number from between the key and
    // "=".
    void PolarRow(std::string_view key, int i, long long index, double from, double to)
    {
        Out += key;
        AppendInt(i);
        Out += '=';
        AppendInt(index);
        Out += ' ';
        AppendReal(from);
        Out += ' ';
        AppendReal(to);
        Out += "\r\n";
    }

    // Every toggle is written, so a file written here sets all of them on reading.
    void Toggles(const TSceneControls &c)
    {
        Line("[SCHALTER]");
        for (int t = 0; t < ToggleCount; ++t)
            Flag(ToggleTable[static_cast<size_t>(t)].Key, c.Toggles[static_cast<size_t>(t)]);
        Line("[SCHALTER ENDE]");
    }

private:
    std::string &Out;
};

// ---------------------------------------------------------------- reading

// Ends the read; caught by ReadProjectLines.
struct TReadFailure {
    static constexpr size_t WholeFile = static_cast<size_t>(-1);
    std::string Reason;
    size_t Line; // 0-based index into the lines, or WholeFile
};

// substr clamps to the line's length, so a line shorter than the key compares unequal instead of
// throwing.
bool StartsWith(std::string_view line, std::string_view key) { return line.substr(0, key.size()) == key; }

// Everything after the first "=" of the line (empty without one).
std::string_view ValueOf(std::string_view line)
{
    const size_t eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
}

// The line without blanks or tabs at its end (a hand editor may leave them).
std::string_view WithoutTrailingBlanks(std::string_view line)
{
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

// An opening or end line of one of the file's sections.
bool IsSectionLine(std::string_view line)
{
    // Only the prefix is tested, so numbered opening lines such as "[FLAECHE3]" and end lines such
    // as "[FLAECHE ENDE]" both count.
    for (const std::string_view name : {"[FLUGZEUG", "[FLAECHE", "[SEGMENT", "[PROFIL", "[SCHALTER", "[EINSTELLUNGEN"})
        if (StartsWith(line, name))
            return true;
    return false;
}

// Callers strip trailing blanks first, so "[SEGMENT ENDE]  " still counts as an end line.
bool IsEndLine(std::string_view line) { return line.size() >= 6 && line.substr(line.size() - 6) == " ENDE]"; }

// Anything starting with "TRUE" is true here, while FlagWhole needs the value to be exactly
// "TRUE". Every other value, lower case included, is false for both.
bool FlagFirstFour(std::string_view value) { return value.substr(0, 4) == "TRUE"; }
bool FlagWhole(std::string_view value) { return value == "TRUE"; }

// Splits a value of several numbers: up to the first blank, then up to the
// next blank, and the rest of the line as the last part.
void SplitValues(std::string_view value, std::string_view *parts, int count)
{
    // With count 3, "1 2 3" gives "1", "2", "3"; "1 2" gives "1", "2" and an empty part; "1 2 3 4"
    // leaves "3 4" as the last part for the number parser. count must be at least 1.
    for (int i = 0; i < count - 1; ++i) {
        const size_t blank = value.find(' ');
        if (blank == std::string_view::npos) {
            parts[i] = value;
            value = std::string_view();
        } else {
            parts[i] = value.substr(0, blank);
            value = value.substr(blank + 1);
        }
    }
    parts[count - 1] = value;
}

class TProjectReader {
public:
    // Writes into the aircraft and controls it is given as it reads. After a throw they hold a
    // partial read, which ReadProjectLines discards.
    TProjectReader(const std::vector<std::string> &lines, TFLUGZEUG &aircraft, TSceneControls &controls)
        : Lines(lines), Aircraft(aircraft), Controls(controls)
    {
    }

    // Each section method moves Pos on to its own end line, so the loop's ++Pos resumes after the
    // section. Lines outside these three sections are passed over, such as the date line or a
    // [FLAECHE block that stands outside the aircraft.
    void Run()
    {
        bool aircraftSeen = false;
        for (Pos = 0; Pos < Lines.size(); ++Pos) {
            const std::string_view line = Lines[Pos];
            if (StartsWith(line, "[FLUGZEUG")) {
                aircraftSeen = true;
                AircraftSection();
            } else if (StartsWith(line, "[SCHALTER")) {
                ToggleSection();
            } else if (StartsWith(line, "[EINSTELLUNGEN")) {
                SettingsSection();
            }
        }
        if (!aircraftSeen)
            throw TReadFailure{"Die Datei enthält keinen Abschnitt [FLUGZEUG]: sie ist keine Projektdatei.",
                               TReadFailure::WholeFile};
        // One row per flap group or surface, as the grids keep them: from a
        // file with a repeat, the sweep moved the flaps by the later row
        // while its table listed the earlier row's angles too.
        ClearRepeatedRows(Aircraft.PolarFlapGroup, Aircraft.PolarFlapFrom, Aircraft.PolarFlapTo, 0);
        ClearRepeatedRows(Aircraft.PolarEwdWing, Aircraft.PolarEwdFrom, Aircraft.PolarEwdTo, -1);
    }

    // Only the surface blocks, wherever they stand; every other line is
    // passed over. A project file cut between two surface blocks lacks its
    // aircraft's end line: it is refused as a cut block is, since the
    // surfaces after the cut would be missing without a word. An end line
    // outside a block means the line opening that block is missing.
    void RunSurfacesOnly()
    {
        std::optional<size_t> openAircraft;
        for (Pos = 0; Pos < Lines.size(); ++Pos) {
            const std::string_view line = WithoutTrailingBlanks(Lines[Pos]);
            if (StartsWith(line, "[FLUGZEUG")) {
                openAircraft = IsEndLine(line) ? std::nullopt : std::optional<size_t>(Pos);
            } else if (StartsWith(line, "[FLAECHE")) {
                // SurfaceSection consumes its block through its own end line, so an end line met
                // here has no opening line before it.
                if (IsEndLine(line))
                    Fail("Die Zeile " + std::string(line) +
                         " steht außerhalb eines Flächenabschnitts: die Zeile, die die Fläche beginnt, fehlt; die "
                         "Datei ist beschädigt.");
                // Returns with Pos on the block's end line, so this loop never sees the nested
                // profile and segment lines.
                SurfaceSection();
            }
        }
        if (openAircraft)
            throw TReadFailure{"Die Datei endet im Abschnitt " + Lines[*openAircraft] +
                                   ", ihr fehlt die Zeile [FLUGZEUG ENDE]: sie ist unvollständig.",
                               *openAircraft};
    }

private:
    // Records Pos at the moment of the throw, so the message names the line being read;
    // [[noreturn]] lets Real end without a return.
    [[noreturn]] void Fail(const std::string &reason) const { throw TReadFailure{reason, Pos}; }

    // Moves to the next line of the section opened at the current line;
    // false at its end line. A section that the text ends in means the file
    // is cut short: nothing of it is taken. A line opening or ending a
    // section that cannot stand here (`sections` are the ones that can)
    // means a line of the file is missing: read on, the sections would run
    // into each other (two segments as one, a profile of two contours, a
    // tail's values over the wing's) and the aircraft would not be the one
    // in the file.
    bool NextLine(std::string_view endLine, size_t openedAt, std::initializer_list<std::string_view> sections = {})
    {
        ++Pos;
        // The failure names the opening line rather than Pos, which here lies past the last line.
        if (Pos >= Lines.size())
            throw TReadFailure{"Die Datei endet im Abschnitt " + Lines[openedAt] + ", ihr fehlt die Zeile " +
                                   std::string(endLine) + ": sie ist unvollständig.",
                               openedAt};
        const std::string_view line = WithoutTrailingBlanks(Lines[Pos]);
        if (line == endLine)
            return false;
        const auto opensOneOf = [&](std::string_view s) { return StartsWith(line, s); };
        if (IsSectionLine(line) && (IsEndLine(line) || std::none_of(sections.begin(), sections.end(), opensOneOf)))
            Fail("Vor der Zeile " + std::string(line) + " fehlt die Zeile " + std::string(endLine) +
                 " des Abschnitts " + Lines[openedAt] + " (Zeile " + std::to_string(openedAt + 1) +
                 "): die Datei ist beschädigt.");
        return true;
    }

    // When EConvertError is thrown for a part that holds only blanks or nothing, the failure is
    // reported as a missing value; any other part is reported as not a number. Either ends the
    // read.
    double Real(std::string_view text) const
    {
        try {
            return StrToFloatAny(text);
        } catch (const EConvertError &) {
            // An empty part: a value left out, or two blanks between two.
            if (text.find_first_not_of(" \t") == std::string_view::npos)
                Fail("Ein Zahlenwert fehlt (die Werte einer Zeile stehen durch je ein Leerzeichen getrennt).");
            Fail(QuotedForMessage(text) + " ist keine Zahl.");
        }
    }
    // Used only for values each calculation overwrites; an unparsable one becomes 0 instead of
    // ending the read.
    double RealOrZero(std::string_view text) const
    {
        try {
            return StrToFloatAny(text);
        } catch (const EConvertError &) {
            return 0.0;
        }
    }
    // std::from_chars refuses a leading "+", hence its removal. The number must fill the trimmed
    // text and fit int32: " +12\t" gives 12, while "12a", "" and "3000000000" are refused.
    long long Integer(std::string_view text) const
    {
        // Blanks and tabs around the number are left out, as for a decimal
        // value (a hand editor may leave them).
        std::string_view t = text;
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
            t.remove_prefix(1);
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
            t.remove_suffix(1);
        if (!t.empty() && t.front() == '+')
            t.remove_prefix(1);
        std::int32_t value = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), value);
        if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
            Fail(QuotedForMessage(text) + " ist keine ganze Zahl.");
        return value;
    }
    // An integer that feeds a count or an index: refused outside lo..hi.
    std::int32_t IntegerIn(std::string_view text, long long lo, long long hi, const char *what) const
    {
        const long long v = Integer(text);
        if (v < lo || v > hi)
            Fail(std::string(what) + " " + std::to_string(v) + " liegt außerhalb von " + std::to_string(lo) +
                 " bis " + std::to_string(hi) + ".");
        return static_cast<std::int32_t>(v);
    }
    // count may be at most 3, the size of parts; each part must parse, or the read ends.
    void Reals(std::string_view value, double *out, int count) const
    {
        std::string_view parts[3];
        SplitValues(value, parts, count);
        for (int i = 0; i < count; ++i)
            out[i] = Real(parts[i]);
    }
    PUNKT3D Point(std::string_view value) const
    {
        double v[3];
        Reals(value, v, 3);
        return PUNKT3D{v[0], v[1], v[2]};
    }
    // An unknown name leaves code unchanged and returns false. The callers ignore the result, so
    // the default distribution stays.
    static bool Distribution(std::string_view value, std::uint8_t &code)
    {
        for (std::uint8_t i = 0; i < 4; ++i)
            if (value == DistributionNames[i]) {
                code = i;
                return true;
            }
        return false;
    }

    // "<word><index>=<integer> <real> <real>" of the polar sweep rows.
    void PolarRow(std::string_view line, std::string_view word, std::int32_t *index, double *from, double *to,
                  long long indexLo, long long indexHi, const char *indexName)
    {
        std::string_view rest = line.substr(line.find(word) + word.size());
        const size_t eq = rest.find('=');
        const int i = IntegerIn(rest.substr(0, eq), 0, 3, "Die Zeilennummer der Gesamtpolare");
        std::string_view parts[3];
        SplitValues(eq == std::string_view::npos ? std::string_view() : rest.substr(eq + 1), parts, 3);
        index[i] = IntegerIn(parts[0], indexLo, indexHi, indexName);
        from[i] = Real(parts[1]);
        to[i] = Real(parts[2]);
    }

    // Keys are matched by prefix on the raw line, unknown keys are skipped, and a repeated key
    // overwrites the earlier value. Only surface blocks may open inside; SurfaceSection adds each
    // one to the aircraft in file order.
    void AircraftSection()
    {
        const size_t opened = Pos;
        TFLUGZEUG &a = Aircraft;
        while (NextLine("[FLUGZEUG ENDE]", opened, {"[FLAECHE"})) {
            // The raw line, not trimmed: a text value such as a name keeps any trailing blanks.
            const std::string_view line = Lines[Pos];
            const std::string_view v = ValueOf(line);
            if (StartsWith(line, "KONSTRUKTEUR="))
                a.Designer = std::string(v);
            else if (StartsWith(line, "BEZEICHNUNG="))
                a.Name = std::string(v);
            else if (StartsWith(line, "NULLPUNKT SICHTBAR="))
                a.OriginVisible = FlagFirstFour(v);
            else if (StartsWith(line, "POSITION X,Y,Z="))
                a.Position = Point(v);
            else if (StartsWith(line, "BETRACHTUNGSWINKEL X,Y,Z="))
                a.ViewAngles = Point(v);
            else if (StartsWith(line, "LAENGE MARKIERUNGSLINIEN="))
                a.MarkerLineLength = Real(v);
            else if (StartsWith(line, "ZUSAETZLICHE MASSEN="))
                a.ExtraMass = Real(v);
            // The five values below are overwritten by every calculation and
            // may have been stored unreadable: they fall back to 0.
            else if (StartsWith(line, "ANSTELLWINKEL="))
                a.Alpha = RealOrZero(v);
            else if (StartsWith(line, "CA="))
                a.CA = RealOrZero(v);
            else if (StartsWith(line, "STABILITAETSMASS="))
                a.StaticMargin = RealOrZero(v);
            else if (StartsWith(line, "SCHWERPUNKT X="))
                a.CgPosition.x = RealOrZero(v);
            else if (StartsWith(line, "FLUG_GESCHWINDIGKEIT="))
                a.FlightSpeed = RealOrZero(v);
            else if (StartsWith(line, "SCHIEBEWINKEL="))
                a.Beta = Real(v);
            else if (StartsWith(line, "FLUGHOEHE="))
                a.Altitude = Real(v);
            else if (StartsWith(line, "LUFTDICHTE="))
                a.AirDensity = Real(v);
            else if (StartsWith(line, "AUSLEGUNGSNUMMER="))
                a.DesignMode = static_cast<std::uint8_t>(Integer(v) & 0xFF);
            else if (StartsWith(line, "MAX_INTERATION="))
                a.MaxIterations = static_cast<std::int32_t>(Integer(v));
            else if (StartsWith(line, "ANZAHL_NACHLAUFELEMENTE="))
                a.WakeElementCount = IntegerIn(v, 1, MaxWakeElements, "Die Anzahl der Nachlaufelemente");
            else if (StartsWith(line, "LAENGE_NACHLAUFELEMENTE="))
                a.WakeLength = Real(v);
            else if (StartsWith(line, "NACHLAUFKORREKTUR="))
                Controls.WakeCorrection = FlagWhole(v);
            else if (StartsWith(line, "NACHLAUFKORREKTUR_KOMPLETT="))
                Controls.WakeCorrectionComplete = FlagWhole(v);
            else if (StartsWith(line, "INTERFERENZ_WIDERSTAND="))
                a.CwInterference = Real(v);
            else if (StartsWith(line, "RUMPF_WIDERSTAND="))
                a.CwFuselage = Real(v);
            else if (StartsWith(line, "RUMPF_QUERSCHNITTFLAECHE="))
                a.FuselageCrossSection = Real(v);
            else if (StartsWith(line, "BLASENWIDERSTAND_RECHNEN="))
                Controls.BubbleDrag = FlagWhole(v);
            else if (StartsWith(line, "GESAMTPOLARBERECHNUNG_HAUPT"))
                PolarRow(line, "HAUPT", a.PolarFlapGroup.data(), a.PolarFlapFrom.data(), a.PolarFlapTo.data(), 0,
                         MaxFlapGroup, "Die Klappengruppe");
            else if (StartsWith(line, "GESAMTPOLARBERECHNUNG_EWD"))
                PolarRow(line, "EWD", a.PolarEwdWing.data(), a.PolarEwdFrom.data(), a.PolarEwdTo.data(),
                         std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                         "Die Flächennummer");
            else if (StartsWith(line, "GESAMTPOLARBERECHNUNG_SCHRITTZAHL="))
                a.PolarSteps = IntegerIn(v, 1, MaxPolarSteps, "Die Schrittzahl der Gesamtpolare");
            else if (StartsWith(line, "BESCHREIBUNG_KLAPPENGRUPPE"))
                GroupName(line);
            else if (StartsWith(line, "[FLAECHE"))
                SurfaceSection();
        }
    }

    // "BESCHREIBUNG_KLAPPENGRUPPE3=Name" stores "Name" as the name of group 3 and registers the
    // group's row, so the next save writes the name again. Without "=", the whole rest must be the
    // number, and the name becomes empty.
    void GroupName(std::string_view line)
    {
        constexpr std::string_view word = "KLAPPENGRUPPE";
        std::string_view rest = line.substr(line.find(word) + word.size());
        const size_t eq = rest.find('=');
        const int n = IntegerIn(rest.substr(0, eq), 0, MaxFlapGroup, "Die Klappengruppe");
        Aircraft.FlapGroupNames[static_cast<size_t>(n)] =
            eq == std::string_view::npos ? std::string() : std::string(rest.substr(eq + 1));
        Controls.EnsureGroupPanel(n);
    }

    // The file name is taken only from the line right after the opening line. Lines not starting
    // with "PK" are skipped, the index after "PK" is not read, and points are appended in file
    // order; no section may open inside. A point beyond TProfil::MaxPoints ends the read before it
    // is added.
    void ProfileBlock(TProfil &profile)
    {
        const size_t opened = Pos;
        // The file-name line directly follows the opening line; any other
        // line there is read as a line of the block.
        if (Pos + 1 < Lines.size() && StartsWith(Lines[Pos + 1], "PROFILDATEINAME=")) {
            ++Pos;
            profile.FileName = std::string(ValueOf(Lines[Pos]));
        }
        while (NextLine("[PROFIL ENDE]", opened)) {
            const std::string_view line = Lines[Pos];
            if (!StartsWith(line, "PK"))
                continue;
            if (profile.PointCount() >= TProfil::MaxPoints)
                Fail("Das Profil hat mehr als " + std::to_string(TProfil::MaxPoints) + " Punkte.");
            std::string_view parts[2];
            SplitValues(ValueOf(line), parts, 2);
            profile.AddPoint(Real(parts[0]), 0.0, Real(parts[1]));
        }
    }

    // Reads surface blocks both for the aircraft and for RunSurfacesOnly. f owns the surface until
    // AddWing, which comes after RebuildGeometry, so a surface whose rebuild throws is freed and
    // never reaches the aircraft.
    void SurfaceSection()
    {
        const size_t opened = Pos;
        auto f = std::make_unique<TFLAECHE>(0);
        // Starts from the new surface's own chordwise count, so CheckPanelTotal has a value before
        // the key is read, or if the key never appears.
        SurfaceChordwise = f->ChordwisePanels;
        // SegmentSection adds each segment's strips here.
        SurfaceStrips = 0;
        while (NextLine("[FLAECHE ENDE]", opened, {"[PROFIL]", "[SEGMENT"})) {
            const std::string_view line = Lines[Pos];
            const std::string_view v = ValueOf(line);
            if (StartsWith(line, "ART=")) {
                for (std::uint8_t k = 0; k < 3; ++k)
                    if (v == KindNames[k])
                        f->Kind = k;
            } else if (StartsWith(line, "BEZEICHNUNG="))
                f->Name = std::string(v);
            else if (StartsWith(line, "POSITION X,Y,Z="))
                f->Position = Point(v);
            else if (StartsWith(line, "ALFA0_CM0_OPTIMIERUNG="))
                f->Alfa0Cm0Optimisation = FlagFirstFour(v);
            else if (StartsWith(line, "EINSTELLWINKEL="))
                f->SetAngle = Real(v);
            else if (StartsWith(line, "PROFILTIEFE="))
                f->RootChord = std::max(Real(v), MinChord);
            else if (StartsWith(line, "BEZUGSPUNKT_PROFILTIEFE="))
                f->ChordRefPoint = Real(v);
            else if (StartsWith(line, "VERWINDUNGSWINKEL="))
                f->RootTwist = Real(v);
            else if (StartsWith(line, "ANZAHL PANELS X=")) {
                // For example, 1000 panels in earlier surfaces, 10 chordwise here and 50 strips so
                // far give 1500 to compare with MaxTotalPanels.
                f->ChordwisePanels = IntegerIn(v, 1, MaxChordwisePanels, "Die Panelanzahl in Tiefenrichtung");
                SurfaceChordwise = f->ChordwisePanels;
                CheckPanelTotal();
            }
            else if (StartsWith(line, "VERTEILUNG"))
                Distribution(v, f->Distribution);
            else if (StartsWith(line, "ANZAHL PANELS VOLUMENDARSTELLUNG="))
                f->VolumePanelCount =
                    IntegerIn(v, MinVolumePanels, MaxVolumePanels, "Die Panelanzahl der Volumendarstellung");
            else if (StartsWith(line, "MASSE="))
                f->Mass = Real(v);
            else if (StartsWith(line, "FLAG_MAN_BEIWERTE="))
                f->ManualCoefficients = FlagFirstFour(v);
            else if (StartsWith(line, "ALFA0_MAN="))
                f->Alfa0Manual = Real(v);
            else if (StartsWith(line, "CM0_MAN="))
                f->Cm0Manual = Real(v);
            else if (StartsWith(line, "ZIRKULATIONSVORGABE="))
                f->CirculationPreset = Real(v);
            else if (StartsWith(line, "[PROFIL]"))
                ProfileBlock(*f->RootProfile);
            else if (StartsWith(line, "[SEGMENT"))
                f->AddSegment(SegmentSection().release());
        }
        // A block without the chord key gets the least chord, as a chord
        // read below it does.
        f->RootChord = std::max(f->RootChord, MinChord);
        // Adds this surface's final panels, so the checks for the next surface count them.
        PanelsOfEarlierSurfaces += SurfaceChordwise * SurfaceStrips;
        f->RebuildGeometry();
        Aircraft.AddWing(f.release());
    }

    // The panels of the surfaces read so far, this one with the counts read
    // so far; refused at the line whose count goes beyond what a calculation
    // can take.
    void CheckPanelTotal() const
    {
        // Summed in long long, so counts far beyond the int range still compare.
        const long long total = PanelsOfEarlierSurfaces + SurfaceChordwise * SurfaceStrips;
        if (total > MaxTotalPanels)
            Fail("Mit dieser Panelanzahl " + TooManyPanelsText(static_cast<double>(total)));
    }

    // The default count's strips are added before any line is read, so a segment without the key
    // still counts toward the total.
    std::unique_ptr<TSEGMENT> SegmentSection()
    {
        const size_t opened = Pos;
        auto s = std::make_unique<TSEGMENT>();
        // A segment without the key keeps its default; a count of 0 builds
        // one strip, as 1 does.
        SurfaceStrips += BuiltStrips(s->SpanwisePanels);
        while (NextLine("[SEGMENT ENDE]", opened, {"[PROFIL]"})) {
            const std::string_view line = Lines[Pos];
            const std::string_view v = ValueOf(line);
            if (StartsWith(line, "RUMPFUEBERLAPPUNG="))
                s->FuselageOverlap = FlagFirstFour(v);
            else if (StartsWith(line, "POS_PANELAUFPUNKT="))
                s->ControlPointPos = Real(v);
            else if (StartsWith(line, "SEGMENTBREITE="))
                s->Width = Real(v);
            else if (StartsWith(line, "PROFILTIEFE="))
                s->Chord = std::max(Real(v), MinChord);
            else if (StartsWith(line, "BEZUGSPUNKT_PROFILTIEFE="))
                s->ChordRefPoint = Real(v);
            else if (StartsWith(line, "VERWINDUNGSWINKEL="))
                s->Twist = Real(v);
            else if (StartsWith(line, "V-FORM_WINKEL="))
                s->Dihedral = Real(v);
            else if (StartsWith(line, "PFEILWINKEL="))
                s->Sweep = Real(v);
            else if (StartsWith(line, "BEZUGSPUNKT_PFEILWINKEL="))
                s->SweepRefPoint = Real(v);
            else if (StartsWith(line, "ANZAHL PANELS Y=")) {
                SurfaceStrips -= BuiltStrips(s->SpanwisePanels); // a repeated key replaces the count
                // A count of 0 is accepted here; the strip tally around it is adjusted by
                // BuiltStrips, not by the raw count.
                s->SpanwisePanels = IntegerIn(v, 0, MaxTotalPanels, "Die Panelanzahl in Spannweitenrichtung");
                SurfaceStrips += BuiltStrips(s->SpanwisePanels);
                CheckPanelTotal();
            }
            else if (StartsWith(line, "VERTEILUNG"))
                Distribution(v, s->Distribution);
            else if (StartsWith(line, "KLAPPENTIEFE LINKS,RECHTS=")) {
                // Two blank-separated values: the left flap chord, then the right one.
                double d[2];
                Reals(v, d, 2);
                s->FlapChordLeft = d[0];
                s->FlapChordRight = d[1];
            } else if (StartsWith(line, "KLAPPENAUSSCHLAG="))
                s->FlapAngle = Real(v);
            else if (StartsWith(line, "KLAPPENGRUPPE=")) {
                // The group is registered for the flap-group manager rows even when no name line
                // names it.
                s->FlapGroup = IntegerIn(v, 0, MaxFlapGroup, "Die Klappengruppe");
                Controls.EnsureGroupPanel(s->FlapGroup);
            } else if (StartsWith(line, "KLAPPENINVERSE="))
                s->FlapInverse = FlagFirstFour(v);
            else if (StartsWith(line, "FLAG_MAN_BEIWERTE="))
                s->ManualCoefficients = FlagFirstFour(v);
            else if (StartsWith(line, "ALFA0_MAN="))
                s->Alfa0Manual = Real(v);
            else if (StartsWith(line, "CM0_MAN="))
                s->Cm0Manual = Real(v);
            else if (StartsWith(line, "[PROFIL]"))
                ProfileBlock(*s->Profile);
        }
        // Applied again for a segment without the chord key.
        s->Chord = std::max(s->Chord, MinChord);
        CheckPanelTotal(); // also for segments without the key
        // The caller releases it into AddSegment.
        return s;
    }

    // Every table key is tested against each line, and the last line of a repeated key wins.
    // Toggles the file lacks keep the values of the controls passed in.
    void ToggleSection()
    {
        const size_t opened = Pos;
        while (NextLine("[SCHALTER ENDE]", opened)) {
            const std::string_view line = Lines[Pos];
            for (int t = 0; t < ToggleCount; ++t)
                if (StartsWith(line, ToggleTable[static_cast<size_t>(t)].Key))
                    Controls.Toggles[static_cast<size_t>(t)] = FlagFirstFour(ValueOf(line));
        }
    }

    // Only SPLITTERPOS is read; a value that is not an integer ends the whole read.
    void SettingsSection()
    {
        const size_t opened = Pos;
        while (NextLine("[EINSTELLUNGEN ENDE]", opened)) {
            const std::string_view line = Lines[Pos];
            if (StartsWith(line, "SPLITTERPOS="))
                Controls.SplitterLeft = static_cast<int>(Integer(ValueOf(line)));
        }
    }

    // Limits of the counts that size arrays and loops (ProjectFile.h).
    static constexpr long long MinVolumePanels = 3;

    // The panels of every surface already finished in this read.
    long long PanelsOfEarlierSurfaces = 0;
    // The chordwise count of the surface being read; its product with SurfaceStrips, plus the
    // earlier surfaces, is what CheckPanelTotal limits.
    long long SurfaceChordwise = 0;
    // The spanwise strips of the segments read so far in the current surface.
    long long SurfaceStrips = 0;

    const std::vector<std::string> &Lines;
    TFLUGZEUG &Aircraft;
    TSceneControls &Controls;
    // A shared cursor: every section method moves it, and on return it rests on that section's end
    // line.
    size_t Pos = 0;
};

} // namespace

// The layout is a blank line, the date line, a blank line, the aircraft with its surfaces, a blank
// line, the toggles, a blank line and the settings. The reserve allows 40 lines per surface and
// segment plus one per profile point, at 32 bytes each. One surface with two segments and three
// 60-point profiles reserves 4096 + 300 * 32 = 13696 bytes.
std::string ProjectText(const TFLUGZEUG &aircraft, const TSceneControls &controls, std::string_view dateLine)
{
    std::string text;
    size_t points = 0;
    for (int j = 0; j < aircraft.WingCount(); ++j) {
        const TFLAECHE *f = aircraft.GetWing(j);
        points += static_cast<size_t>(f->RootProfile ? f->RootProfile->PointCount() : 0) + 40;
        for (int k = 0; k < f->SegmentCount(); ++k) {
            const TSEGMENT *s = f->GetSegment(k);
            points += static_cast<size_t>(s->Profile ? s->Profile->PointCount() : 0) + 40;
        }
    }
    text.reserve(4096 + points * 32);
    TProjectWriter w(text);
    w.Line("");
    w.Line(dateLine);
    w.Line("");
    w.Aircraft(aircraft, controls);
    w.Line("");
    w.Toggles(controls);
    w.Line("");
    w.Line("[EINSTELLUNGEN]");
    w.Int("SPLITTERPOS=", controls.SplitterLeft);
    w.Line("[EINSTELLUNGEN ENDE]");
    return text;
}

void SaveProjectFile(const std::filesystem::path &fileName, const TFLUGZEUG &aircraft,
                     const TSceneControls &controls)
{
    SaveTextEncoded(fileName, ProjectText(aircraft, controls, ProjectDateLine()), "utf8bom");
}

std::string TProjectReadError::Text() const
{
    return Line > 0 ? "Zeile " + std::to_string(Line) + ": " + Reason : Reason;
}

// Uses the same BuiltStrips as the reader's tally, so these counts match what CheckPanelTotal
// checked.
long long SpanwiseStrips(const TFLAECHE &surface)
{
    long long strips = 0;
    for (const auto &s : surface.Segments)
        strips += BuiltStrips(s->SpanwisePanels);
    return strips;
}

// Computed in long long, so the product of two int counts cannot overflow.
long long LatticePanelCount(const TFLAECHE &surface)
{
    return static_cast<long long>(surface.ChordwisePanels) * SpanwiseStrips(surface);
}

long long LatticePanelCount(const TFLUGZEUG &aircraft)
{
    long long total = 0;
    for (const auto &w : aircraft.Wings)
        total += LatticePanelCount(*w);
    return total;
}

// Counts of 1e15 and above get a fixed text, which keeps the cast to long long within its range.
std::string PanelCountText(double count)
{
    return count < 1e15 ? std::to_string(static_cast<long long>(count)) : "über 1000000000000000";
}

std::string TooManyPanelsText(double total)
{
    return "hätte das Flugzeug " + PanelCountText(total) + " Panels, mehr als die " + std::to_string(MaxTotalPanels) +
           ", die sich berechnen lassen.";
}

// content starts with a new aircraft and a copy of controls whose group rows are cleared, so
// toggles and the splitter position that the file lacks keep the caller's values. On any failure,
// both are reset, and error gets the reason with a 1-based line, or 0 for the whole file.
bool ReadProjectLines(const std::vector<std::string> &lines, const TSceneControls &controls,
                      TProjectContent &content, TProjectReadError &error)
{
    content.Aircraft = std::make_unique<TFLUGZEUG>();
    content.Controls = controls;
    // The rows of the flap-group manager belong to the scene being replaced.
    content.Controls.ClearGroupPanels();
    try {
        TProjectReader(lines, *content.Aircraft, content.Controls).Run();
        return true;
    } catch (const TReadFailure &failure) {
        error.Reason = failure.Reason;
        error.Line = failure.Line == TReadFailure::WholeFile ? 0 : static_cast<int>(failure.Line) + 1;
    } catch (const std::exception &e) {
        // The geometry rebuild of a surface refused the values read.
        error.Reason = std::string("Die Flugszene lässt sich aus den gelesenen Werten nicht aufbauen: ") + ExceptionText(e);
        error.Line = 0;
    }
    // No half-read aircraft leaves this function.
    content.Aircraft.reset();
    content.Controls = controls;
    return false;
}

// Reads into a throwaway aircraft and controls and keeps only the surfaces. surfaces is cleared
// first, so it stays empty on failure. The panel limit still counts every surface in the file.
bool ReadProjectSurfaces(const std::vector<std::string> &lines, std::vector<std::unique_ptr<TFLAECHE>> &surfaces,
                         TProjectReadError &error)
{
    TFLUGZEUG aircraft;
    TSceneControls controls;
    surfaces.clear();
    try {
        TProjectReader(lines, aircraft, controls).RunSurfacesOnly();
    } catch (const TReadFailure &failure) {
        error.Reason = failure.Reason;
        error.Line = failure.Line == TReadFailure::WholeFile ? 0 : static_cast<int>(failure.Line) + 1;
        return false;
    } catch (const std::exception &e) {
        error.Reason = std::string("Die Flächen lassen sich aus den gelesenen Werten nicht aufbauen: ") + ExceptionText(e);
        error.Line = 0;
        return false;
    }
    surfaces = std::move(aircraft.Wings);
    return true;
}

// An unreadable file resets content in the same way as a parse failure, so callers see one result
// shape.
bool ReadProjectFile(const std::filesystem::path &fileName, const TSceneControls &controls,
                     TProjectContent &content, TProjectReadError &error)
{
    std::vector<std::string> lines;
    if (!ReadTextLines(fileName, lines)) {
        content.Aircraft.reset();
        content.Controls = controls;
        error.Reason = "Die Datei " + fileName.string() + " kann nicht gelesen werden.";
        error.Line = 0;
        return false;
    }
    return ReadProjectLines(lines, controls, content, error);
}

// aircraft and controls change only on success, and the current controls are the base for whatever
// the file leaves out.
bool LoadProject(const std::filesystem::path &fileName, std::unique_ptr<TFLUGZEUG> &aircraft,
                 TSceneControls &controls, TProjectReadError &error)
{
    TProjectContent content;
    if (!ReadProjectFile(fileName, controls, content, error))
        return false;
    aircraft = std::move(content.Aircraft);
    controls = std::move(content.Controls);
    return true;
}

bool LoadProjectIntoScene(const std::filesystem::path &fileName, TSZENE &scene, TSceneControls &controls,
                          TProjectReadError &error)
{
    TProjectContent content;
    if (!ReadProjectFile(fileName, controls, content, error))
        return false;
    // Prepared before anything is replaced, so that a failure (no memory for
    // the panels) leaves the scene and the window state as they were.
    const bool resultsValid = ResultsValid;
    try {
        content.Aircraft->PreparePanelSystem();
    } catch (const std::exception &e) {
        // Restored to its value from before the call, so a refused project leaves it as it was.
        ResultsValid = resultsValid;
        error.Reason = std::string("Das Panelsystem der Flugszene lässt sich nicht aufbauen: ") + ExceptionText(e);
        error.Line = 0;
        return false;
    }
    // The flat lists point into the panels of the aircraft being replaced.
    scene.Panels.clear();
    scene.VolumePanels.clear();
    scene.Aircraft = std::move(content.Aircraft);
    controls = std::move(content.Controls);
    return true;
}
