/*
 * Imports wings from four file types into an aircraft. ImportWingFile picks a reader by extension.
 * Project files are read whole. .DA4 and .WL4 records become TSectionSeries, which
 * BuildSectionSeriesWings turns into one wing, or two halves when they stand apart. .FLG text is
 * split into TFlgTable grids that ReadFlgWing builds one wing from. Readers report faults by
 * throwing EWingFileError with a 1-based line, or 0 when no line applies; ImportWingFile catches
 * it, writes the message and returns Refused. In every branch the panel total is checked before
 * the first wing is added to the aircraft.
 */
#include "WingImport.h"

#include "ProjectFile.h"
#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"
#include "TextDecoding.h"
#include "TextFiles.h"
#include "WingCommands.h"

#include <cmath>
#include <map>

namespace {

constexpr double kDegPerRad = 57.29577951308232;

double Number(const std::string &text, int line)
{
    try {
        // A failed conversion becomes a file error that names the line and quotes the text.
        return StrToFloatAny(text);
    } catch (const EConvertError &) {
        throw EWingFileError(line, QuotedForMessage(text) + " ist keine Zahl.");
    }
}

int Whole(const std::string &text, int line)
{
    int v = 0;
    if (!ParseWhole(text, v))
        throw EWingFileError(line, QuotedForMessage(text) + " ist keine ganze Zahl.");
    return v;
}

std::vector<std::string> FileLines(const std::string &fileName)
{
    std::string bytes;
    if (!ReadWholeFile(fileName, bytes))
        throw EWingFileError(0, "Die Datei kann nicht gelesen werden.");
    return SplitLines(BytesToUtf8(bytes));
}

std::string BaseName(const std::string &fileName)
{
    // Only '/' counts as a separator, and only the last extension is cut: "a/b.c.FLG" gives "b.c".
    const std::size_t slash = fileName.find_last_of('/');
    std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

long long Panels(const TWingList &wings)
{
    long long panels = 0;
    for (const auto &w : wings)
        panels += LatticePanelCount(*w);
    return panels;
}

// Refuses wings that would take the aircraft beyond the panels a
// calculation can take (and a project file may hold to open again).
void CheckPanelTotal(const TFLUGZEUG &aircraft, long long added)
{
    // The aircraft's present panels count as well, so the limit holds for the aircraft after the
    // import.
    const long long total = LatticePanelCount(aircraft) + added;
    if (total > MaxTotalPanels)
        throw EWingFileError(0, "Mit den Flügeln dieser Datei " + TooManyPanelsText(static_cast<double>(total)));
}

}  // namespace

// ---------------------------------------------------------------- section series

TWingList BuildSectionSeriesWings(const TSectionSeries &series, double x, double z, long long *panelsSoFar)
{
    // Spans and the distance of the halves from the middle are lengths: a
    // negative one would fold a half back over itself or over the other.
    if (series.S0 < 0.0)
        throw EWingFileError(0, "Der Abstand der Flügelhälften von der Mitte ist negativ.");
    for (const TSectionSeries::TStation &st : series.Stations)
        if (st.S < 0.0)
            throw EWingFileError(0, "Ein Segment hat eine negative Breite.");
    auto right = std::make_unique<TFLAECHE>(0);
    right->RootChord = series.C0;
    right->RootTwist = 0.0;
    right->ChordwisePanels = 4;
    right->RootProfile->SetDefaultProfile();
    right->Position = {x, 0.0, z};
    // The first segment's sweep is measured from the root's leading-edge x, E0. Example: width 0.5
    // with E going from 0 to 0.1 gives atan(0.2), about 11.31 degrees.
    double previousE = series.E0;
    double strips = 0.0;
    for (const TSectionSeries::TStation &st : series.Stations) {
        // The leading-edge sweep divides by the width.
        if (st.S == 0.0)
            throw EWingFileError(0, "Ein Segment hat die Breite 0.");
        auto *s = new TSEGMENT;
        s->Width = st.S;
        s->Chord = st.C;
        s->Twist = 0.0;
        s->Dihedral = 0.0;
        s->Sweep = std::atan((st.E - previousE) / st.S) * kDegPerRad;
        s->Profile->SetDefaultProfile();
        // AddSegment returns the new index for the automatic count. A count above MaxTotalPanels
        // leaves the constructor's value, but the strips still add the large value, so the check
        // below refuses the wing.
        const std::optional<double> n = AutoSpanwiseCount(*right, right->AddSegment(s));
        if (n && *n <= static_cast<double>(MaxTotalPanels))
            s->SpanwisePanels = static_cast<int>(*n);
        strips += n ? *n : s->SpanwisePanels;
        previousE = st.E;
    }
    // Both halves get these strips. A segment of extreme proportions is
    // refused before its sections are built: they alone could fill the
    // memory, and no calculation could take the lattice.
    const double panels = 2.0 * right->ChordwisePanels * strips;
    // Written as !(<=) so that a NaN total is refused too. Example: 4 chordwise panels and strips
    // of 21 + 11 give 2 * 4 * 32 = 256 panels.
    if (!(panels <= static_cast<double>(MaxTotalPanels)))
        throw EWingFileError(0, "Der Flügel bekäme " + PanelCountText(panels) + " Panels, mehr als die " +
                                    std::to_string(MaxTotalPanels) + ", die sich berechnen lassen.");
    // A file of many wings, each within the limit, was built whole before
    // the total was checked: 250 wings of a 69 KB file took 2.9 GB.
    if (panelsSoFar) {
        // The sum is formed in double so it cannot overflow before the comparison. The running
        // total grows only for an accepted wing, so each later .WL4 wing is measured against all
        // earlier ones.
        const double total = static_cast<double>(*panelsSoFar) + panels;
        if (total > static_cast<double>(MaxTotalPanels))
            throw EWingFileError(0, "Mit den Flügeln dieser Datei " + TooManyPanelsText(total));
        *panelsSoFar += static_cast<long long>(panels);
    }
    right->CurrentSegment = 0;
    TWingList wings;
    // A distance of 0 means the halves meet in the middle, and one mirrored wing holds both.
    if (series.S0 == 0.0) {
        right->Mirror();
        right->RebuildGeometry();
        wings.push_back(std::move(right));
        return wings;
    }
    // y is set before cloning, and the clone then gets -S0. CurrentSegment 0 is a right segment,
    // so Mirror builds the left half from it, and the loop then strips the right segments, leaving
    // only the left half.
    right->Position.y = series.S0;
    std::unique_ptr<TFLAECHE> left(right->Clone());
    left->Mirror();
    while (left->SegmentCount() > 0 && left->GetSegment(left->SegmentCount() - 1)->Width > 0.0)
        left->DeleteSegment(left->SegmentCount() - 1);
    left->CurrentSegment = left->SegmentCount() - 1;
    left->Position.y = -series.S0;
    right->RebuildGeometry();
    left->RebuildGeometry();
    wings.push_back(std::move(right));
    wings.push_back(std::move(left));
    return wings;
}

// ---------------------------------------------------------------- ".DA4"

std::vector<TWingList> ReadDa4Wings(const std::vector<std::string> &lines, double dx, double dz)
{
    if (lines.empty())
        throw EWingFileError(0, "Die Datei ist leer.");
    const int count = Whole(lines[0], 1);
    if (count < 0 || count > 3)
        throw EWingFileError(1, "Die Datei gibt " + std::to_string(count) + " Flügel an; es können 0 bis 3 sein.");
    constexpr int kLinesPerWing = 17;
    if (lines.size() < 1 + static_cast<std::size_t>(count) * kLinesPerWing)
        throw EWingFileError(static_cast<int>(lines.size()), "Die Datei endet vor dem letzten Flügel.");
    auto metres = [&](std::size_t i) { return Number(lines[i], static_cast<int>(i) + 1) / 1000.0; };

    // Everything is read and built before the first wing is handed out.
    std::vector<TWingList> records;
    for (int j = 0; j < count; ++j) {
        const std::size_t b = 1 + static_cast<std::size_t>(j) * kLinesPerWing;
        const int m = Whole(lines[b], static_cast<int>(b) + 1);
        if (m < 1 || m > 4)
            throw EWingFileError(static_cast<int>(b) + 1,
                                 "Die Segmentanzahl " + std::to_string(m) + " liegt außerhalb von 1 bis 4.");
        double c[5], s[5], e[5];
        for (int k = 0; k < 5; ++k) {
            c[k] = metres(b + 1 + static_cast<std::size_t>(k));
            s[k] = metres(b + 6 + static_cast<std::size_t>(k));
            // A span of 0 at stations 1 to 4 becomes 1 mm, so the builder's refusal of width 0
            // does not apply; s[0], the distance of the halves, may stay 0.
            if (k > 0 && s[k] == 0.0)
                s[k] = 0.001;
        }
        e[0] = 0.0;
        for (int k = 1; k < 5; ++k)
            e[k] = metres(b + 10 + static_cast<std::size_t>(k));
        const double x = metres(b + 15);
        const double z = metres(b + 16);
        TSectionSeries series;
        series.C0 = c[0];
        series.S0 = s[0];
        series.E0 = 0.0;
        for (int k = 1; k <= m; ++k)
            series.Stations.push_back({s[k], c[k], e[k]});
        // A fault of the wing's values names its record: in a file of three
        // wings "Ein Segment hat eine negative Breite." said not which.
        try {
            // No running total is passed here; ImportWingFile checks all records together before
            // adding any.
            records.push_back(BuildSectionSeriesWings(series, x + dx, z + dz));
        } catch (const EWingFileError &e) {
            if (e.Line != 0)
                throw;
            throw EWingFileError(static_cast<int>(b) + 1,
                                 "Der " + std::to_string(j + 1) + ". Flügel (ab dieser Zeile): " + e.what());
        }
    }
    return records;
}

// ---------------------------------------------------------------- ".WL4"

std::vector<TWingList> BuildWl4Wings(const TAirCraft &aircraft, long long panelsBefore)
{
    std::vector<TWingList> records;
    long long panels = panelsBefore;
    // Millimetres become metres. Section 0 gives root chord, S0 from its Y and E0 from its X; each
    // later section's Y becomes a segment width.
    for (std::size_t i = 0; i < aircraft.Wings.size(); ++i) {
        const TWing &w = *aircraft.Wings[i];
        if (w.Sections.size() < 2)
            throw EWingFileError(0, "Der " + std::to_string(i + 1) +
                                        ". Flügel hat weniger als zwei Schnitte und damit kein Segment.");
        TSectionSeries series;
        series.C0 = w.Sections[0]->Chord / 1000.0;
        series.S0 = w.Sections[0]->Y / 1000.0;
        series.E0 = w.Sections[0]->X / 1000.0;
        for (std::size_t k = 1; k < w.Sections.size(); ++k)
            series.Stations.push_back(
                {w.Sections[k]->Y / 1000.0, w.Sections[k]->Chord / 1000.0, w.Sections[k]->X / 1000.0});
        // The running total starts at the aircraft's own panels, so a file whose wings together
        // exceed the limit fails at the first wing that crosses it.
        records.push_back(BuildSectionSeriesWings(series, w.X / 1000.0, w.Z / 1000.0, &panels));
    }
    return records;
}

// ---------------------------------------------------------------- ".FLG"

namespace {

// A table of value texts from lines "column,row=value", each cell with the
// line it came from.
class TFlgTable {
public:
    TFlgTable(std::string name, int rows, int columns) : Name(std::move(name)), Rows(rows), Columns(columns) {}

    void Store(const std::string &line, int lineNo)
    {
        const std::size_t comma = line.find(',');
        const std::size_t eq = line.find('=');
        // The comma must come before '='. Example: "3,2=0.15" stores column 3 of row 2; a later
        // line for the same cell replaces it.
        if (comma == std::string::npos || eq == std::string::npos || eq < comma)
            throw EWingFileError(lineNo, "Die Zeile hat nicht die Form Spalte,Zeile=Wert.");
        const int column = ::Whole(line.substr(0, comma), lineNo);
        const int row = ::Whole(line.substr(comma + 1, eq - comma - 1), lineNo);
        // The bounds come from the constructor, so cells beyond the declared count are refused
        // with their line.
        if (column < 0 || column >= Columns || row < 0 || row >= Rows)
            throw EWingFileError(lineNo, "Die Zelle " + std::to_string(column) + "," + std::to_string(row) +
                                             " liegt außerhalb der Tabelle " + Name + ".");
        Cells[{row, column}] = {line.substr(eq + 1), lineNo};
    }

    const std::pair<std::string, int> &Cell(int row, int column) const
    {
        const auto it = Cells.find({row, column});
        if (it == Cells.end())
            throw EWingFileError(0, "Der Tabelle " + Name + " fehlt die Zelle " + std::to_string(column) + "," +
                                        std::to_string(row) + ".");
        return it->second;
    }
    double Number(int row, int column) const
    {
        // A conversion error reports the line the cell came from.
        const auto &c = Cell(row, column);
        return ::Number(c.first, c.second);
    }
    int Whole(int row, int column) const
    {
        const auto &c = Cell(row, column);
        return ::Whole(c.first, c.second);
    }
    const std::string &Text(int row, int column) const { return Cell(row, column).first; }
    int Line(int row, int column) const { return Cell(row, column).second; }

private:
    std::string Name;
    int Rows, Columns;
    std::map<std::pair<int, int>, std::pair<std::string, int>> Cells;
};

// Sections and rows beyond these are no wing anyone builds; they would only
// make the tables huge.
constexpr int kMaxFlgSections = 1000;
// Columns 9 to 69 hold the 61 profile points, which is why the geometry table has 70 columns.
constexpr int kProfileColumn = 9;
constexpr int kProfilePoints = 61;

void ProfileFromRow(const TFlgTable &geometry, int row, TProfil &profile)
{
    // Row 0 holds the x coordinates shared by all profiles, and the given row holds its z values.
    // Column 6 of that row becomes the profile's FileName.
    profile.ClearPoints();
    for (int j = 0; j < kProfilePoints; ++j)
        profile.AddPoint(geometry.Number(0, kProfileColumn + j), 0.0, geometry.Number(row, kProfileColumn + j));
    profile.FileName = geometry.Text(row, 6);
}

}  // namespace

std::unique_ptr<TFLAECHE> ReadFlgWing(const std::vector<std::string> &lines, const std::string &name,
                                      TFlgEnvironment &environment)
{
    // A header line selects a part, and a blank or whitespace-only line ends it. Inside geometry
    // or flaps, the count line creates a table of n + 1 rows, digit-led lines become cells, and
    // other lines are ignored.
    enum class TPart { None, Geometry, Flaps, Environment } part = TPart::None;
    std::unique_ptr<TFlgTable> geometry, flaps;
    int sections = 0;
    auto count = [](const std::string &line, int lineNo, const char *what) {
        const std::size_t eq = line.find('=');
        const int n = Whole(eq == std::string::npos ? std::string() : line.substr(eq + 1), lineNo);
        if (n < 0 || n > kMaxFlgSections)
            throw EWingFileError(lineNo, std::string(what) + " " + std::to_string(n) + " liegt außerhalb von 0 bis " +
                                             std::to_string(kMaxFlgSections) + ".");
        return n;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        const int lineNo = static_cast<int>(i) + 1;
        if (line.find_first_not_of(" \t") == std::string::npos) {
            part = TPart::None;
        } else if (line.rfind("[Tragflaechengeometrie]", 0) == 0) {
            part = TPart::Geometry;
        } else if (line.rfind("[Klappendaten]", 0) == 0) {
            part = TPart::Flaps;
        } else if (line.rfind("[Umgebungseinstellungen]", 0) == 0) {
            part = TPart::Environment;
        } else if (part == TPart::Geometry || part == TPart::Flaps) {
            const bool geo = part == TPart::Geometry;
            if (line.rfind(geo ? "Anzahl Knickstellen" : "Anzahl Klappen", 0) == 0) {
                const int n = count(line, lineNo, geo ? "Die Anzahl Knickstellen" : "Die Anzahl Klappen");
                if (geo) {
                    sections = n;
                    // Row 0 carries the profile x values, so n sections need rows 0 to n. A second
                    // count line replaces the table and drops the cells stored before it.
                    geometry = std::make_unique<TFlgTable>("[Tragflaechengeometrie]", n + 1, 70);
                } else {
                    flaps = std::make_unique<TFlgTable>("[Klappendaten]", n + 1, 7);
                }
            } else if (std::isdigit(static_cast<unsigned char>(line[0]))) {
                TFlgTable *table = geo ? geometry.get() : flaps.get();
                if (!table)
                    throw EWingFileError(lineNo, geo ? "Vor den Zellen fehlt die Anzahl Knickstellen."
                                                     : "Vor den Zellen fehlt die Anzahl Klappen.");
                table->Store(line, lineNo);
            }
        } else if (part == TPart::Environment) {
            const std::size_t eq = line.find('=');
            const std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
            // The key includes '=', so a matching line always has a value part. Keys not present
            // leave their fields unset, and the caller then keeps its own values.
            if (line.rfind("Anstellwinkel=", 0) == 0)
                environment.Alpha = Number(value, lineNo);
            else if (line.rfind("Masse=", 0) == 0)
                environment.Mass = Number(value, lineNo);
            else if (line.rfind("Flughoehe=", 0) == 0)
                environment.Altitude = Number(value, lineNo);
            else if (line.rfind("Gamma-Vorgabe=", 0) == 0)
                environment.CirculationPreset = Number(value, lineNo);
        }
    }
    if (!geometry || sections < 2)
        throw EWingFileError(0, "Die Datei beschreibt keinen Flügel aus mindestens zwei Knickstellen.");
    if (!flaps)
        throw EWingFileError(0, "Der Datei fehlt der Abschnitt [Klappendaten].");

    // The whole span must be a number as well: sections at -1e308, 0 and
    // 1e308 have finite widths but no span.
    if (!std::isfinite(geometry->Number(sections, 0) - geometry->Number(1, 0)))
        throw EWingFileError(geometry->Line(sections, 0),
                             "Die Knickstellen liegen weiter auseinander, als das Programm rechnen kann.");
    // The middle row becomes the root: 5 sections give row 3, 4 sections give row 2.
    const int root = (sections + 1) / 2;
    auto w = std::make_unique<TFLAECHE>(0);
    w->Name = name;
    w->Position = {0.0, 0.0, 0.0};
    w->RootChord = geometry->Number(root, 3);
    w->RootTwist = geometry->Number(root, 4);
    w->ChordwisePanels = 4;
    ProfileFromRow(*geometry, root, *w->RootProfile);
    for (int k = 1; k < sections; ++k) {
        const double y0 = geometry->Number(k, 0);
        const double y1 = geometry->Number(k + 1, 0);
        // A segment is left only if both its sections have y <= 0, and its width y0 - y1 is then
        // negative. Example: y0 -0.5, y1 -0.2 give width -0.3.
        const bool left = y0 <= 0.0 && y1 <= 0.0;
        const double width = left ? y0 - y1 : y1 - y0;
        // Two sections at one y: the sweep would divide by 0.
        if (width == 0.0)
            throw EWingFileError(geometry->Line(k + 1, 0), "Die Knickstellen " + std::to_string(k) + " und " +
                                                               std::to_string(k + 1) + " haben dasselbe Y.");
        // The rows run from the left tip to the right tip; a y that falls
        // back would fold a half over itself (a negative width, refused in
        // the other formats too).
        if (y1 < y0)
            throw EWingFileError(geometry->Line(k + 1, 0),
                                 "Die Knickstellen " + std::to_string(k) + " und " + std::to_string(k + 1) +
                                     " stehen nicht in der Reihenfolge von der linken zur rechten Flügelspitze "
                                     "(Y muss von Zeile zu Zeile zunehmen).");
        // The sweep comes from the change of column 1 between the two sections, divided by the
        // width.
        const double dx = geometry->Number(k + 1, 1) - geometry->Number(k, 1);
        // Sections further apart than a number can hold (y or x from -1e308
        // to 1e308) gave an infinite width, which the project file writes as
        // 0, or a sweep of 90 degrees.
        if (!std::isfinite(width) || !std::isfinite(dx))
            throw EWingFileError(geometry->Line(k + 1, 0), "Die Knickstellen " + std::to_string(k) + " und " +
                                                               std::to_string(k + 1) +
                                                               " liegen weiter auseinander, als das Programm "
                                                               "rechnen kann.");
        // The segment takes chord, twist and profile from its outer section: row k on the left,
        // row k + 1 on the right.
        const int row = left ? k : k + 1;
        auto *s = new TSEGMENT;
        s->Width = width;
        s->Chord = geometry->Number(row, 3);
        s->Twist = geometry->Number(row, 4);
        s->Dihedral = 0.0;
        s->Sweep = std::atan(dx / width) * kDegPerRad;
        ProfileFromRow(*geometry, row, *s->Profile);
        s->FlapChordLeft = flaps->Number(k, 2);
        s->FlapChordRight = flaps->Number(k, 4);
        s->FlapGroup = flaps->Whole(k, 5);
        if (s->FlapGroup < 0 || s->FlapGroup > MaxFlapGroup) {
            const int line = flaps->Line(k, 5);
            // s is not yet added to w, so it is deleted here before the throw.
            delete s;
            throw EWingFileError(line, "Die Klappengruppe liegt außerhalb von 0 bis " + std::to_string(MaxFlapGroup) +
                                           ".");
        }
        s->FlapAngle = flaps->Number(k, 6);
        w->AddSegment(s);
        s->SpanwisePanels = 1;
    }
    w->RebuildGeometry();
    return w;
}

// ---------------------------------------------------------------- import

TImportResult ImportWingFile(TFLUGZEUG &aircraft, const std::string &fileName,
                             const std::function<void()> &afterRecord, std::string &message)
{
    // The extension is compared in upper case, so ".flg" and ".FLG" both match.
    const std::string ext = UpperExtension(fileName);
    try {
        if (ext == ".ZOR") {
            std::vector<std::string> lines;
            if (!ReadTextLines(fileName, lines))
                return TImportResult::Unreadable;
            TWingList wings;
            TProjectReadError error;
            if (!ReadProjectSurfaces(lines, wings, error))
                throw EWingFileError(error.Line, error.Reason);
            // The project's wings keep their relative positions: all of them shift by one offset,
            // which is taken from the aircraft before any is added.
            CheckPanelTotal(aircraft, Panels(wings));
            double dx, dz;
            PlacementOffset(aircraft, dx, dz);
            for (auto &w : wings) {
                w->Position.x += dx;
                w->Position.z += dz;
                aircraft.AddWing(w.release());
            }
            afterRecord();
            return TImportResult::Done;
        }
        std::vector<TWingList> records;
        if (ext == ".DA4") {
            double dx, dz;
            PlacementOffset(aircraft, dx, dz);
            // The offset is applied inside the reader, so .DA4 wings arrive already placed behind
            // the rearmost wing.
            records = ReadDa4Wings(FileLines(fileName), dx, dz);
        } else if (ext == ".WL4") {
            TAirCraft file;
            file.LoadFromFile(fileName);
            // .WL4 wings keep the file's own x and z.
            records = BuildWl4Wings(file, LatticePanelCount(aircraft));
        } else if (ext == ".FLG") {
            TFlgEnvironment env;
            TWingList wings;
            wings.push_back(ReadFlgWing(FileLines(fileName), BaseName(fileName), env));
            CheckPanelTotal(aircraft, Panels(wings));
            TFLAECHE *wing = wings.front().release();
            // AddAsNewestWing places the wing behind the rearmost one when the aircraft already
            // has wings.
            AddAsNewestWing(aircraft, wing);
            // The file's environment is taken only when this wing is the aircraft's only one; keys
            // the file lacks keep the current values.
            if (aircraft.WingCount() == 1) {
                aircraft.Alpha = env.Alpha.value_or(aircraft.Alpha);
                aircraft.Altitude = env.Altitude.value_or(aircraft.Altitude);
                wing->Mass = env.Mass.value_or(wing->Mass);
                wing->CirculationPreset = env.CirculationPreset.value_or(wing->CirculationPreset);
            }
            afterRecord();
            return TImportResult::Done;
        } else {
            return TImportResult::OtherType;
        }
        long long added = 0;
        for (const TWingList &record : records)
            added += Panels(record);
        // All records are checked together before any is added; each record then becomes current
        // in turn and gets its own afterRecord call.
        CheckPanelTotal(aircraft, added);
        for (TWingList &record : records) {
            for (auto &w : record)
                aircraft.AddWing(w.release());
            aircraft.CurrentWing = aircraft.WingCount() - 1;
            afterRecord();
        }
        return TImportResult::Done;
    } catch (const EWingFileError &e) {
        const std::size_t slash = fileName.find_last_of('/');
        // The message names the file without its directory and prefixes "Zeile n" only for lines
        // above 0.
        message = "Die Datei \"" + (slash == std::string::npos ? fileName : fileName.substr(slash + 1)) +
                  "\" lässt sich nicht importieren. " +
                  (e.Line > 0 ? "Zeile " + std::to_string(e.Line) + ": " : std::string()) + e.what();
        return TImportResult::Refused;
    }
}
