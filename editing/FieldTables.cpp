/*
 * Builds the table of value-field entries and the table of spin entries for each tab of the main
 * window: calculation, aircraft, wing root, segment, flaps and polar. Each table is built by its
 * Make function on the first call of its accessor and kept in a function-local static. Entries are
 * assembled by small helpers: Entry, AircraftReal, AircraftInteger, Owned, WholeNumber and
 * Selection set the kind, owner, ending and store, and Range adds bounds and a message. The store
 * lambdas write through member pointers or the target's wing and segment. FieldTables and
 * SpinTables list the tables in a fixed order, and FindFieldEntry and FindSpinEntry return the
 * first entry whose component name matches.
 */
#include "FieldTables.h"

#include "ProjectFile.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"
#include "WingEdits.h"

#include <cmath>
#include <cstring>

namespace {

// The bound of the lift-coefficient field below.
constexpr double TwoPi = 6.283185307179586;

// An aircraft value field: kind, range with its message, and the member.
TFieldEntry Entry(const char *field)
{
    // The remaining settings keep the struct defaults: a real value, aircraft owner, no range
    // check, convert message 2, five decimals, Protocol ending, ClearResults and Redraw on.
    TFieldEntry e;
    e.Field = field;
    return e;
}

TFieldEntry AircraftReal(const char *field, double TFLUGZEUG::*member)
{
    TFieldEntry e = Entry(field);
    // The member pointer is captured by value, so one lambda shape serves every aircraft double.
    e.Store = [member](TFieldTarget &t, double v) { t.Aircraft->*member = v; };
    return e;
}

TFieldEntry AircraftInteger(const char *field, std::int32_t TFLUGZEUG::*member)
{
    TFieldEntry e = Entry(field);
    e.Kind = TFieldKind::Integer;
    e.ConvertMessage = 14;
    // v comes from ParseInteger and is already whole, so the conversion does not cut anything off.
    e.Store = [member](TFieldTarget &t, double v) { t.Aircraft->*member = std::int32_t(v); };
    return e;
}

// Returns the same entry so a caller can set one more member in the same statement.
TFieldEntry &Range(TFieldEntry &e, double min, double max, int message)
{
    e.Min = min;
    e.Max = max;
    e.RangeMessage = message;
    return e;
}

std::vector<TFieldEntry> MakeCalculationFields()
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    std::vector<TFieldEntry> rows;
    // The returned reference points into rows. Every caller finishes with it before the next add,
    // because a later emplace_back may reallocate the vector.
    auto add = [&rows](TFieldEntry e) -> TFieldEntry & { return rows.emplace_back(std::move(e)); };

    // The angles of attack and of sideslip rebuild the lattice; most other calculation fields only
    // clear the results.
    Range(add(AircraftReal("Edit25", &TFLUGZEUG::Alpha)), -90, 90, 5).Prepare = true;
    Range(add(AircraftReal("Edit26", &TFLUGZEUG::CA)), -TwoPi, TwoPi, 20);
    Range(add(AircraftReal("Edit28", &TFLUGZEUG::StaticMargin)), -100, 100, 29);
    // The centre-of-gravity x has no range check and no message.
    TFieldEntry &cg = add(Entry("Edit35"));
    cg.Store = [](TFieldTarget &t, double v) { t.Aircraft->CgPosition.x = v; };
    // The speed must be above 0: an entered 0 shows message 21.
    Range(add(AircraftReal("Edit36", &TFLUGZEUG::FlightSpeed)), 0, inf, 21).MinStrict = true;
    Range(add(AircraftReal("Edit50", &TFLUGZEUG::Beta)), -90, 90, 5).Prepare = true;
    // Density and altitude follow each other; -1 stands for a density given
    // directly (1000 for water).
    TFieldEntry &rho = Range(add(AircraftReal("Edit72", &TFLUGZEUG::AirDensity)), 0, inf, 18);
    // Writing the density also sets the altitude that belongs to it.
    rho.Store = [](TFieldTarget &t, double v) {
        t.Aircraft->AirDensity = v;
        t.Aircraft->Altitude = TSZENE::AltitudeAtDensity(v);
    };
    TFieldEntry &alt = Range(add(AircraftReal("Edit40", &TFLUGZEUG::Altitude)), -1, inf, 18);
    alt.Store = [](TFieldTarget &t, double v) {
        t.Aircraft->Altitude = v;
        if (DensityIsEntered(v))
            t.Aircraft->AirDensity = 1000.0;
    };
    TFieldEntry &iter = Range(add(AircraftInteger("Edit45", &TFLUGZEUG::MaxIterations)), 1, inf, 15);
    // A changed iteration limit leaves the current results valid.
    iter.ClearResults = false;
    // At most what a project file may hold (and a calculation can take).
    TFieldEntry &wakeCount = Range(add(AircraftInteger("Edit37", &TFLUGZEUG::WakeElementCount)), 1,
                                   static_cast<double>(MaxWakeElements), 15);
    // A count above MaxWakeElements shows 16, one below 1 shows 15, and a valid count rebuilds the
    // lattice while keeping the results.
    wakeCount.MaxMessage = 16;
    wakeCount.Prepare = true;
    wakeCount.ClearResults = false;
    TFieldEntry &wakeLength = Range(add(AircraftReal("Edit38", &TFLUGZEUG::WakeLength)), 0, inf, 15);
    // A wake length of exactly 0 is refused.
    wakeLength.MinStrict = true;
    wakeLength.Prepare = true;
    wakeLength.ClearResults = false;
    // The cross-section is kept to six decimals instead of five.
    Range(add(AircraftReal("Edit52", &TFLUGZEUG::FuselageCrossSection)), 0, inf, 21).Decimals = 6;
    Range(add(AircraftReal("Edit53", &TFLUGZEUG::CwFuselage)), 0, inf, 21);
    // A changed interference drag only refreshes the controls and is not redrawn.
    Range(add(AircraftReal("Edit51", &TFLUGZEUG::CwInterference)), 0, inf, 3).Redraw = false;
    return rows;
}

std::vector<TSpinEntry> MakeCalculationSpins()
{
    // Row order is button, field, FixedStep, ClampDown, Preamble, ClampUp, ClampDownToModel.
    // Preambles 1 to 5 select the design mode of their field before the step. FixedStep 1.0 steps
    // the whole-number fields, and 0.001 steps the drag coefficients.
    return {
        {"UpDown35", "Edit25", 0.0, nullptr, 1, nullptr, nullptr},
        {"UpDown36", "Edit26", 0.0, nullptr, 2, nullptr, nullptr},
        {"UpDown37", "Edit28", 0.0, ClampBelowStep(), 3, nullptr, nullptr},
        {"UpDown38", "Edit35", 0.0, nullptr, 4, nullptr, nullptr},
        {"UpDown39", "Edit36", 0.0, ClampNotPositiveToStep(), 5, nullptr, nullptr},
        {"UpDown40", "Edit50", 0.0, nullptr, 0, nullptr, nullptr},
        {"UpDown41", "Edit72", 0.0, ClampBelow(0.0, 0.0), 0, nullptr, nullptr},
        {"UpDown42", "Edit40", 0.0, ClampBelow(0.0, 0.0), 0, nullptr, nullptr},
        {"UpDown43", "Edit45", 1.0, ClampBelow(1.0, 1.0), 0, nullptr, nullptr},
        {"UpDown44", "Edit37", 1.0, ClampBelow(1.0, 1.0), 0, nullptr, nullptr},
        {"UpDown45", "Edit38", 0.0, ClampNotPositiveToStep(), 0, nullptr, nullptr},
        {"UpDown46", "Edit52", 0.0, ClampAtOrBelow(0.0, 0.0), 0, nullptr, nullptr},
        {"UpDown47", "Edit53", 0.001, ClampBelow(0.0, 0.0), 0, nullptr, nullptr},
        {"UpDown48", "Edit51", 0.001, ClampBelow(0.0, 0.0), 0, nullptr, nullptr},
    };
}

std::vector<TFieldEntry> MakeAircraftFields()
{
    std::vector<TFieldEntry> rows;
    auto add = [&rows](TFieldEntry e) -> TFieldEntry & { return rows.emplace_back(std::move(e)); };
    // Names: only a snapshot follows.
    auto text = [](const char *field, std::string TFLUGZEUG::*member) {
        TFieldEntry e = Entry(field);
        e.Kind = TFieldKind::Text;
        e.StoredText = [member](const TFieldTarget &t) { return t.Aircraft->*member; };
        e.StoreText = [member](TFieldTarget &t, const std::string &v) { t.Aircraft->*member = v; };
        e.Ending = TFieldEnding::Name;
        return e;
    };
    add(text("Edit34", &TFLUGZEUG::Designer));
    add(text("Edit4", &TFLUGZEUG::Name));
    // Position and viewing angles of the 3D view: no lattice, results stay.
    auto view = [](const char *field, double PUNKT3D::*component, PUNKT3D TFLUGZEUG::*point) {
        TFieldEntry e = Entry(field);
        e.Ending = TFieldEnding::View;
        e.Store = [component, point](TFieldTarget &t, double v) { (t.Aircraft->*point).*component = v; };
        return e;
    };
    add(view("Edit5", &PUNKT3D::x, &TFLUGZEUG::Position));
    add(view("Edit32", &PUNKT3D::y, &TFLUGZEUG::Position));
    add(view("Edit33", &PUNKT3D::z, &TFLUGZEUG::Position));
    add(view("Edit3", &PUNKT3D::x, &TFLUGZEUG::ViewAngles));
    add(view("Edit14", &PUNKT3D::y, &TFLUGZEUG::ViewAngles));
    // The extra mass enters the total mass before the lattice is rebuilt.
    TFieldEntry &mass = Range(add(Entry("Edit21")), 0, std::numeric_limits<double>::infinity(), 18);
    mass.Store = [](TFieldTarget &t, double v) { t.Aircraft->ExtraMass = v; };
    mass.Ending = TFieldEnding::Mass;
    return rows;
}

std::vector<TSpinEntry> MakeAircraftSpins()
{
    return {
        {"UpDown3", "Edit5", 0.0, nullptr, 0, nullptr, nullptr},
        {"UpDown4", "Edit32", 0.0, nullptr, 0, nullptr, nullptr},
        {"UpDown5", "Edit33", 0.0, nullptr, 0, nullptr, nullptr},
        {"UpDown6", "Edit3", 0.0, WrapBelowZero(), 0, WrapFromFullCircle(), nullptr},
        {"UpDown7", "Edit14", 0.0, WrapBelowZero(), 0, WrapFromFullCircle(), nullptr},
        {"UpDown1", "Edit21", 0.0, ClampBelow(0.0, 0.0), 0, nullptr, nullptr},
    };
}


constexpr double Inf = std::numeric_limits<double>::infinity();

// A value of the current surface or segment.
TFieldEntry Owned(const char *field, TFieldOwner owner, TFieldEnding ending,
                  std::function<void(TFieldTarget &, double)> store)
{
    TFieldEntry e = Entry(field);
    e.Owner = owner;
    e.Ending = ending;
    e.Store = std::move(store);
    return e;
}

// Whether the aircraft stays within the panel limit when the target wing has
// `panels` lattice panels instead of its present ones.
bool WingPanelsFit(const TFieldTarget &t, double panels)
{
    // The aircraft's panels without this wing, plus the proposed count. With 900 panels of which
    // this wing has 300, a new count of 500 gives 600 + 500 = 1100, which is compared with
    // MaxTotalPanels.
    const double others = static_cast<double>(LatticePanelCount(*t.Aircraft) - LatticePanelCount(*t.Wing));
    return others + panels <= static_cast<double>(MaxTotalPanels);
}

// The same message serves a text that does not read and a value under min; there is no upper bound
// until a caller sets Max.
TFieldEntry WholeNumber(TFieldEntry e, double min, int message)
{
    e.Kind = TFieldKind::Integer;
    e.ConvertMessage = message;
    return Range(e, min, Inf, message);
}

// A typed surface or segment number selects it: clamped to the list, no message.
TFieldEntry Selection(const char *field, TFieldOwner owner, TFieldEnding ending,
                      std::function<void(TFieldTarget &, double)> store)
{
    // No Range is set, so every whole number passes and the store clamps it instead of showing a
    // message.
    TFieldEntry e = Owned(field, owner, ending, std::move(store));
    e.Kind = TFieldKind::Integer;
    e.ConvertMessage = 23;
    return e;
}

int ClampIndex(double n, int count)
{
    // With n = 7 and 3 items the result is 2; with n = -2 it is 0. With no items, min gives -1 and
    // max lifts it to 0.
    return std::max(0, std::min(int(n), count - 1));
}

std::vector<TFieldEntry> MakeWingRootFields()
{
    using O = TFieldOwner;
    using E = TFieldEnding;
    std::vector<TFieldEntry> rows;
    auto add = [&rows](TFieldEntry e) -> TFieldEntry & { return rows.emplace_back(std::move(e)); };
    // The SegmentSelection ending moves the marker and refreshes, but pushes no undo snapshot.
    add(Selection("Edit17", O::Surface, E::SegmentSelection, [](TFieldTarget &t, double n) {
        t.Aircraft->CurrentWing = ClampIndex(n, t.Aircraft->WingCount());
    }));
    TFieldEntry &name = add(Entry("Edit16"));
    name.Kind = TFieldKind::Text;
    name.Owner = O::Surface;
    name.Ending = E::WingName;
    name.StoredText = [](const TFieldTarget &t) { return t.Wing->Name; };
    name.StoreText = [](TFieldTarget &t, const std::string &v) { t.Wing->Name = v; };
    Range(add(Owned("Edit24", O::Surface, E::Mass, [](TFieldTarget &t, double v) { t.Wing->Mass = v; })), 0, Inf,
          18);
    // Moving the surface re-prepares the panels without rebuilding its geometry.
    add(Owned("Edit29", O::Surface, E::Panel, [](TFieldTarget &t, double v) { t.Wing->Position.x = v; }));
    add(Owned("Edit30", O::Surface, E::Panel, [](TFieldTarget &t, double v) { t.Wing->Position.y = v; }));
    add(Owned("Edit31", O::Surface, E::Panel, [](TFieldTarget &t, double v) { t.Wing->Position.z = v; }));
    // The root chord must be at least 0.00001; a change goes through ChangeRootChord and the Wing
    // ending.
    Range(add(Owned("Edit23", O::Surface, E::Wing, [](TFieldTarget &t, double v) { ChangeRootChord(*t.Wing, v); })),
          0.00001, Inf, 3);
    // The reference point of the root and of every segment; nothing to rebuild.
    Range(add(Owned("Edit48", O::Surface, E::Record,
                    [](TFieldTarget &t, double v) {
                        t.Wing->ChordRefPoint = v;
                        for (auto &s : t.Wing->Segments)
                            s->ChordRefPoint = v;
                    })),
          0, 100, 4);
    // The panel counts stop where a project file stops (and a calculation
    // can follow), so that a saved project opens again.
    TFieldEntry &chordwise = add(WholeNumber(
        Owned("Edit8", O::Surface, E::Wing, [](TFieldTarget &t, double v) { t.Wing->ChordwisePanels = int(v); }), 1,
        10));
    // Below 1 shows message 10 and above MaxChordwisePanels shows 19. Accept then checks the
    // wing's new total, chordwise count × spanwise strips (10 × 20 = 200 panels), against the
    // aircraft limit and shows 25 when it does not fit.
    chordwise.Max = static_cast<double>(MaxChordwisePanels);
    chordwise.MaxMessage = 19;
    chordwise.Accept = [](const TFieldTarget &t, double v) {
        return WingPanelsFit(t, v * double(SpanwiseStrips(*t.Wing)));
    };
    chordwise.AcceptMessage = 25;
    // Below 10 shows message 30, and above MaxVolumePanels shows 32.
    TFieldEntry &volume = add(WholeNumber(
        Owned("Edit44", O::Surface, E::Wing, [](TFieldTarget &t, double v) { t.Wing->VolumePanelCount = int(v); }),
        10, 30));
    volume.Max = static_cast<double>(MaxVolumePanels);
    volume.MaxMessage = 32;
    Range(add(Owned("Edit41", O::Surface, E::Wing, [](TFieldTarget &t, double v) { t.Wing->RootTwist = v; })), -45,
          45, 13);
    Range(add(Owned("Edit39", O::Surface, E::Wing, [](TFieldTarget &t, double v) { t.Wing->SetAngle = v; })), -90,
          90, 5);
    // The root's typed profile coefficients.
    add(Owned("Edit68", O::Surface, E::Root, [](TFieldTarget &t, double v) { t.Wing->Alfa0Manual = v; }));
    add(Owned("Edit69", O::Surface, E::Root, [](TFieldTarget &t, double v) { t.Wing->Cm0Manual = v; }));
    return rows;
}

std::vector<TSpinEntry> MakeWingRootSpins()
{
    // The chord reference point stops at 0 going down and at 100 going up. The twist and the set
    // angle are held within their field ranges.
    return {
        {"UpDown18", "Edit24", 0.0, ClampBelow(0, 0), 0, nullptr, nullptr},
        {"UpDown15", "Edit29", 0.0, nullptr, 0, nullptr, nullptr},
        {"UpDown16", "Edit30", 0.0, nullptr, 0, nullptr, nullptr},
        {"UpDown17", "Edit31", 0.0, nullptr, 0, nullptr, nullptr},
        {"UpDown13", "Edit23", 0.0, ClampNotPositiveToStep(), 0, nullptr, nullptr},
        {"UpDown14", "Edit48", 0.0, ClampAtOrBelow(0, 0), 0, ClampAtOrAbove(100, 100), nullptr},
        {"UpDown10", "Edit8", 1.0, ClampBelow(1, 1), 0, nullptr, nullptr},
        {"UpDown12", "Edit44", 1.0, ClampBelow(10, 10), 0, nullptr, nullptr},
        {"UpDown8", "Edit41", 0.0, ClampBelow(-45, -45), 0, ClampAbove(45, 45), nullptr},
        {"UpDown9", "Edit39", 0.0, ClampBelow(-90, -90), 0, ClampAbove(90, 90), nullptr},
    };
}

std::vector<TFieldEntry> MakeSegmentFields()
{
    using O = TFieldOwner;
    using E = TFieldEnding;
    std::vector<TFieldEntry> rows;
    auto add = [&rows](TFieldEntry e) -> TFieldEntry & { return rows.emplace_back(std::move(e)); };
    // Segment values rebuild the wing, mirror it when that is switched on, and prepare the panels
    // again.
    auto segment = [](const char *field, std::function<void(TFieldTarget &, double)> store) {
        return Owned(field, O::Segment, E::Segment, std::move(store));
    };
    add(Selection("Edit2", O::Segment, E::SegmentSelection, [](TFieldTarget &t, double n) {
        // The index is clamped to the current wing's segments.
        t.Wing->CurrentSegment = ClampIndex(n, t.Wing->SegmentCount());
    }));
    TFieldEntry &point = Range(add(segment("Edit74", [](TFieldTarget &t, double v) { t.Segment->ControlPointPos = v; })),
                               0, 100, 4);
    // A text that does not read shows the same message 4 as a value outside 0 to 100.
    point.ConvertMessage = 4;
    // The field edits the size; the sign keeps the side.
    Range(add(segment("Edit10",
                      [](TFieldTarget &t, double v) { t.Segment->Width = t.Segment->Width < 0.0 ? -v : v; })),
          0.00001, Inf, 3);
    Range(add(segment("Edit6", [](TFieldTarget &t, double v) { ChangeSegmentChord(*t.Wing, t.SegmentIndex, v); })),
          0.00001, Inf, 3);
    // The same write as Edit48 on the root tab, but it needs a current segment. The Record ending
    // leaves the geometry unbuilt.
    Range(add(Owned("Edit46", O::Segment, E::Record,
                    [](TFieldTarget &t, double v) {
                        for (auto &s : t.Wing->Segments)
                            s->ChordRefPoint = v;
                        t.Wing->ChordRefPoint = v;
                    })),
          0, 100, 4);
    add(segment("Edit19", [](TFieldTarget &t, double v) { t.Segment->Dihedral = v; }));
    // Shown and typed about the reference line; the model keeps the leading edge's sweep.
    Range(add(segment("Edit11",
                      [](TFieldTarget &t, double v) {
                          t.Wing->SetSweepFromLine(t.SegmentIndex, t.Segment->SweepRefPoint, v);
                      })),
          -89, 89, 9);
    // Sets every segment's sweep reference point; unlike the chord reference, the wing's own value
    // is not written.
    Range(add(Owned("Edit49", O::Segment, E::Record,
                    [](TFieldTarget &t, double v) {
                        for (auto &s : t.Wing->Segments)
                            s->SweepRefPoint = v;
                    })),
          0, 100, 4);
    // The sweep as a depth: the angle is checked and stored as it comes out.
    TFieldEntry &depth = add(segment("Edit64", [](TFieldTarget &t, double v) {
        double angle = 0.0;
        if (SweepFromDepth(*t.Wing, t.SegmentIndex, v, t.SweepDepthVariant, angle))
            t.Segment->Sweep = angle;
    }));
    // The depth is not rounded. Its only check is Accept, which has no Min or Max and uses message
    // 44. Store repeats the same SweepFromDepth call and writes the angle only when that call
    // succeeds.
    depth.Decimals = -1;
    depth.RangeMessage = 44;
    depth.Accept = [](const TFieldTarget &t, double v) {
        double angle = 0.0;
        return SweepFromDepth(*t.Wing, t.SegmentIndex, v, t.SweepDepthVariant, angle);
    };
    Range(add(segment("Edit13", [](TFieldTarget &t, double v) { t.Segment->Twist = v; })), -45, 45, 13);
    TFieldEntry &strips =
        add(WholeNumber(segment("Edit9", [](TFieldTarget &t, double v) { t.Segment->SpanwisePanels = int(v); }), 1, 10));
    // The wing's new panel count is its present count plus chordwise × (v − BuiltStrips of the
    // present setting). With 120 panels, 6 chordwise, 10 built strips and v = 12, that gives 120 +
    // 6 × 2 = 132 panels for the fit check.
    strips.Accept = [](const TFieldTarget &t, double v) {
        return WingPanelsFit(t, double(LatticePanelCount(*t.Wing)) +
                                    double(t.Wing->ChordwisePanels) * (v - BuiltStrips(t.Segment->SpanwisePanels)));
    };
    strips.AcceptMessage = 25;
    // The segment's typed profile coefficients.
    add(segment("Edit70", [](TFieldTarget &t, double v) { t.Segment->Alfa0Manual = v; }));
    add(segment("Edit71", [](TFieldTarget &t, double v) { t.Segment->Cm0Manual = v; }));
    return rows;
}

std::vector<TSpinEntry> MakeSegmentSpins()
{
    // Down, a result below -|w| tan 89 becomes that bound; up, one above
    // +|w| tan 89. A value beyond the other bound is left: in "Variante 1"
    // the field holds an x position, which may lie there.
    const auto depthBelow = [](const TFieldTarget &t, double v) {
        // Without a current segment the value is left as stepped.
        return t.Segment ? std::max(-SweepDepthLimit(t.Segment->Width), v) : v;
    };
    const auto depthAbove = [](const TFieldTarget &t, double v) {
        return t.Segment ? std::min(v, SweepDepthLimit(t.Segment->Width)) : v;
    };
    return {
        {"UpDown19", "Edit10", 0.0, ClampNotPositiveToStep(), 0, nullptr, nullptr},
        {"UpDown20", "Edit6", 0.0, ClampNotPositiveToStep(), 0, nullptr, nullptr},
        {"UpDown21", "Edit46", 0.0, ClampAtOrBelow(0, 0), 0, ClampAtOrAbove(100, 100), nullptr},
        {"UpDown22", "Edit19", 0.0, nullptr, 0, nullptr, nullptr},
        {"UpDown23", "Edit11", 0.0, ClampBelow(-89, -89), 0, ClampAbove(89, 89), nullptr},
        {"UpDown24", "Edit49", 0.0, ClampAtOrBelow(0, 0), 0, ClampAtOrAbove(100, 100), nullptr},
        {"UpDown25", "Edit64", 0.0, nullptr, 0, nullptr, depthBelow, depthAbove},
        {"UpDown26", "Edit13", 0.0, ClampBelow(-45, -45), 0, ClampAbove(45, 45), nullptr},
        {"UpDown27", "Edit9", 1.0, ClampBelow(1, 1), 0, nullptr, nullptr},
    };
}

// The flap chord of one end of the current segment: the chord there (left
// or right end in spanwise order).
double EndChord(const TFieldTarget &t, bool left)
{
    // GetSegmentChords fills both ends, and only the chosen one is returned.
    double l = 0.0, r = 0.0;
    t.Wing->GetSegmentChords(t.SegmentIndex, l, r);
    return left ? l : r;
}

std::vector<TFieldEntry> MakeFlapFields()
{
    using O = TFieldOwner;
    using E = TFieldEnding;
    std::vector<TFieldEntry> rows;
    auto add = [&rows](TFieldEntry e) -> TFieldEntry & { return rows.emplace_back(std::move(e)); };
    // In per cent of the local chord, as stored.
    Range(add(Owned("Edit18", O::Segment, E::Segment, [](TFieldTarget &t, double v) { t.Segment->FlapChordLeft = v; })),
          0, 100, 4)
        .ConvertMessage = 4;
    Range(add(Owned("Edit1", O::Segment, E::Segment, [](TFieldTarget &t, double v) { t.Segment->FlapChordRight = v; })),
          0, 100, 4);
    // In metres: at most the chord of that end; stored as the unrounded share of it.
    // The field shows five decimals, and a chord of more digits is shown
    // rounded (up, maybe): the value shown, the spin button's stop at the
    // chord and the typed value rounded to five decimals are the whole chord,
    // never more.
    for (const bool left : {true, false}) {
        TFieldEntry &e = Range(add(Owned(left ? "Edit62" : "Edit63", O::Segment, E::Segment,
                                         [left](TFieldTarget &t, double v) {
                                             // Metres become a share of that end's chord, capped
                                             // at 100. A chord of 0.25 m with 0.05 typed stores 20
                                             // per cent.
                                             const double percent = std::min(v / EndChord(t, left) * 100.0, 100.0);
                                             (left ? t.Segment->FlapChordLeft : t.Segment->FlapChordRight) = percent;
                                         })),
                               0, Inf, 43);
        // The left field reads its convert message as 4 and the right one as 2.
        e.ConvertMessage = left ? 4 : 2;
        // The tolerance is half of the fifth decimal. A chord of 0.123456 is shown as 0.12346, and
        // 0.12346 ≤ 0.1234610 passes; the store then caps 100.003 per cent at 100.
        e.Accept = [left](const TFieldTarget &t, double v) { return v <= EndChord(t, left) + 0.5e-5; };
    }
    return rows;
}

std::vector<TSpinEntry> MakeFlapSpins()
{
    // A step up stops at the chord of that end, and only while a wing and a segment are current.
    auto chordOf = [](bool left) {
        return [left](const TFieldTarget &t, double v) {
            return t.Wing && t.Segment ? std::min(v, EndChord(t, left)) : v;
        };
    };
    std::vector<TSpinEntry> rows = {
        {"UpDown29", "Edit18", 0.0, ClampBelow(0, 0), 0, ClampAbove(100, 100), nullptr},
        {"UpDown30", "Edit1", 0.0, ClampBelow(0, 0), 0, ClampAbove(100, 100), nullptr},
        {"UpDown33", "Edit62", 0.0, ClampBelow(0, 0), 0, nullptr, nullptr},
        {"UpDown34", "Edit63", 0.0, ClampBelow(0, 0), 0, nullptr, nullptr},
    };
    // The model clamp is set after the list is built, on the two metre rows.
    rows[2].ClampUpToModel = chordOf(true);
    rows[3].ClampUpToModel = chordOf(false);
    return rows;
}

std::vector<TFieldEntry> MakePolarFields()
{
    std::vector<TFieldEntry> rows;
    // Below 1 shows message 3, and above MaxPolarSteps shows 17.
    Range(rows.emplace_back(AircraftInteger("Edit60", &TFLUGZEUG::PolarSteps)), 1,
          static_cast<double>(MaxPolarSteps), 3)
        .MaxMessage = 17;
    // The first and last angles of the sweep accept -90 to 90 and are not redrawn after a change.
    for (auto [field, member] : {std::pair{"Edit66", &TFLUGZEUG::PolarAlphaFirst},
                                 std::pair{"Edit67", &TFLUGZEUG::PolarAlphaLast}})
        Range(rows.emplace_back(AircraftReal(field, member)), -90, 90, 5).Redraw = false;
    return rows;
}

std::vector<TSpinEntry> MakePolarSpins()
{
    // Unlike the other up-clamps, this caps at 90 exactly instead of replacing only the values
    // beyond it.
    auto atMost90 = [](double v, double) { return std::min(v, 90.0); };
    return {
        {"UpDown50", "Edit66", 0.0, ClampBelow(-90.0, -90.0), 0, atMost90, nullptr},
        {"UpDown51", "Edit67", 0.0, ClampBelow(-90.0, -90.0), 0, atMost90, nullptr},
    };
}

} // namespace

const std::vector<TFieldEntry> &PolarFieldEntries()
{
    // The static runs MakePolarFields once, on the first call, and later calls return the same
    // vector.
    static const std::vector<TFieldEntry> rows = MakePolarFields();
    return rows;
}

const std::vector<TSpinEntry> &PolarSpinEntries()
{
    static const std::vector<TSpinEntry> rows = MakePolarSpins();
    return rows;
}

const std::vector<TFieldEntry> &FlapFieldEntries()
{
    static const std::vector<TFieldEntry> rows = MakeFlapFields();
    return rows;
}

const std::vector<TSpinEntry> &FlapSpinEntries()
{
    static const std::vector<TSpinEntry> rows = MakeFlapSpins();
    return rows;
}

const std::vector<TFieldEntry> &CalculationFieldEntries()
{
    static const std::vector<TFieldEntry> rows = MakeCalculationFields();
    return rows;
}

const std::vector<TSpinEntry> &CalculationSpinEntries()
{
    static const std::vector<TSpinEntry> rows = MakeCalculationSpins();
    return rows;
}

const std::vector<TFieldEntry> &AircraftFieldEntries()
{
    static const std::vector<TFieldEntry> rows = MakeAircraftFields();
    return rows;
}

const std::vector<TSpinEntry> &AircraftSpinEntries()
{
    static const std::vector<TSpinEntry> rows = MakeAircraftSpins();
    return rows;
}

const std::vector<TFieldEntry> &WingRootFieldEntries()
{
    static const std::vector<TFieldEntry> rows = MakeWingRootFields();
    return rows;
}

const std::vector<TSpinEntry> &WingRootSpinEntries()
{
    static const std::vector<TSpinEntry> rows = MakeWingRootSpins();
    return rows;
}

const std::vector<TFieldEntry> &SegmentFieldEntries()
{
    static const std::vector<TFieldEntry> rows = MakeSegmentFields();
    return rows;
}

const std::vector<TSpinEntry> &SegmentSpinEntries()
{
    static const std::vector<TSpinEntry> rows = MakeSegmentSpins();
    return rows;
}

// The field issues of the other tabs add their tables here.
const std::vector<const std::vector<TFieldEntry> *> &FieldTables()
{
    // The tables are searched in this order, so a component name that appeared in two tables would
    // resolve to the earlier one.
    static const std::vector<const std::vector<TFieldEntry> *> tables = {
        &CalculationFieldEntries(), &AircraftFieldEntries(), &WingRootFieldEntries(), &SegmentFieldEntries(),
        &FlapFieldEntries(), &PolarFieldEntries()};
    return tables;
}

const std::vector<const std::vector<TSpinEntry> *> &SpinTables()
{
    static const std::vector<const std::vector<TSpinEntry> *> tables = {
        &CalculationSpinEntries(), &AircraftSpinEntries(), &WingRootSpinEntries(), &SegmentSpinEntries(),
        &FlapSpinEntries(), &PolarSpinEntries()};
    return tables;
}

// field must not be null. The search compares names with strcmp and returns nullptr when no entry
// matches.
const TFieldEntry *FindFieldEntry(const char *field)
{
    for (const auto *table : FieldTables())
        for (const TFieldEntry &e : *table)
            if (std::strcmp(e.Field, field) == 0)
                return &e;
    return nullptr;
}

// Searches by button name, not by field name, so two buttons could step the same field.
const TSpinEntry *FindSpinEntry(const char *upDown)
{
    for (const auto *table : SpinTables())
        for (const TSpinEntry &e : *table)
            if (std::strcmp(e.UpDown, upDown) == 0)
                return &e;
    return nullptr;
}
