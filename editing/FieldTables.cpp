#include "FieldTables.h"

#include "T_FLUGZEUG.h"
#include "T_Szene.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double TwoPi = 6.283185307179586;

// An aircraft value field: kind, range with its message, and the member.
TFieldEntry Entry(const char *field)
{
    TFieldEntry e;
    e.Field = field;
    return e;
}

TFieldEntry AircraftReal(const char *field, double TFLUGZEUG::*member)
{
    TFieldEntry e = Entry(field);
    e.Store = [member](TFieldTarget &t, double v) { t.Aircraft->*member = v; };
    return e;
}

TFieldEntry AircraftInteger(const char *field, std::int32_t TFLUGZEUG::*member)
{
    TFieldEntry e = Entry(field);
    e.Kind = TFieldKind::Integer;
    e.ConvertMessage = 14;
    e.Store = [member](TFieldTarget &t, double v) { t.Aircraft->*member = std::int32_t(v); };
    return e;
}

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
    auto add = [&rows](TFieldEntry e) -> TFieldEntry & { return rows.emplace_back(std::move(e)); };

    Range(add(AircraftReal("Edit25", &TFLUGZEUG::Alpha)), -90, 90, 5).Prepare = true;
    Range(add(AircraftReal("Edit26", &TFLUGZEUG::CA)), -TwoPi, TwoPi, 20);
    Range(add(AircraftReal("Edit28", &TFLUGZEUG::StaticMargin)), -100, 100, 29);
    TFieldEntry &cg = add(Entry("Edit35"));
    cg.Store = [](TFieldTarget &t, double v) { t.Aircraft->CgPosition.x = v; };
    Range(add(AircraftReal("Edit36", &TFLUGZEUG::FlightSpeed)), 0, inf, 21).MinStrict = true;
    Range(add(AircraftReal("Edit50", &TFLUGZEUG::Beta)), -90, 90, 5).Prepare = true;
    // Density and altitude follow each other; -1 stands for a density given
    // directly (1000 for water).
    TFieldEntry &rho = Range(add(AircraftReal("Edit72", &TFLUGZEUG::AirDensity)), 0, inf, 18);
    rho.Store = [](TFieldTarget &t, double v) {
        t.Aircraft->AirDensity = v;
        t.Aircraft->Altitude = TSZENE::AltitudeAtDensity(v);
    };
    TFieldEntry &alt = Range(add(AircraftReal("Edit40", &TFLUGZEUG::Altitude)), -1, inf, 18);
    alt.Store = [](TFieldTarget &t, double v) {
        t.Aircraft->Altitude = v;
        if (std::nearbyint(v) == -1.0)
            t.Aircraft->AirDensity = 1000.0;
    };
    TFieldEntry &iter = Range(add(AircraftInteger("Edit45", &TFLUGZEUG::MaxIterations)), 1, inf, 15);
    iter.ClearResults = false;
    TFieldEntry &wakeCount = Range(add(AircraftInteger("Edit37", &TFLUGZEUG::WakeElementCount)), 1, inf, 15);
    wakeCount.Prepare = true;
    wakeCount.ClearResults = false;
    TFieldEntry &wakeLength = Range(add(AircraftReal("Edit38", &TFLUGZEUG::WakeLength)), 0, inf, 15);
    wakeLength.MinStrict = true;
    wakeLength.Prepare = true;
    wakeLength.ClearResults = false;
    Range(add(AircraftReal("Edit52", &TFLUGZEUG::FuselageCrossSection)), 0, inf, 21).Decimals = 6;
    Range(add(AircraftReal("Edit53", &TFLUGZEUG::CwFuselage)), 0, inf, 21);
    Range(add(AircraftReal("Edit51", &TFLUGZEUG::CwInterference)), 0, inf, 3).Redraw = false;
    return rows;
}

std::vector<TSpinEntry> MakeCalculationSpins()
{
    return {
        {"UpDown35", "Edit25", 0.0, nullptr, 1, nullptr},
        {"UpDown36", "Edit26", 0.0, nullptr, 2, nullptr},
        {"UpDown37", "Edit28", 0.0, ClampBelowStep(), 3, nullptr},
        {"UpDown38", "Edit35", 0.0, nullptr, 4, nullptr},
        {"UpDown39", "Edit36", 0.0, ClampNotPositiveToStep(), 5, nullptr},
        {"UpDown40", "Edit50", 0.0, nullptr, 0, nullptr},
        {"UpDown41", "Edit72", 0.0, ClampBelow(0.0, 0.0), 0, nullptr},
        {"UpDown42", "Edit40", 0.0, ClampBelow(0.0, 0.0), 0, nullptr},
        {"UpDown43", "Edit45", 1.0, ClampBelow(1.0, 1.0), 0, nullptr},
        {"UpDown44", "Edit37", 1.0, ClampBelow(1.0, 1.0), 0, nullptr},
        {"UpDown45", "Edit38", 0.0, ClampNotPositiveToStep(), 0, nullptr},
        {"UpDown46", "Edit52", 0.0, ClampAtOrBelow(0.0, 0.0), 0, nullptr},
        {"UpDown47", "Edit53", 0.001, ClampBelow(0.0, 0.0), 0, nullptr},
        {"UpDown48", "Edit51", 0.001, ClampBelow(0.0, 0.0), 0, nullptr},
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
        return e;
    };
    add(text("Edit34", &TFLUGZEUG::Designer));
    add(text("Edit4", &TFLUGZEUG::Name));
    // Position and viewing angles of the 3D view: no lattice, results stay.
    auto view = [](const char *field, double PUNKT3D::*component, PUNKT3D TFLUGZEUG::*point) {
        TFieldEntry e = Entry(field);
        e.ClearResults = false;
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
    mass.Store = [](TFieldTarget &t, double v) {
        t.Aircraft->ExtraMass = v;
        t.Aircraft->ComputeTotalMass();
    };
    mass.Prepare = true;
    mass.ClearResults = false;
    return rows;
}

std::vector<TSpinEntry> MakeAircraftSpins()
{
    return {
        {"UpDown3", "Edit5", 0.0, nullptr, 0, nullptr},
        {"UpDown4", "Edit32", 0.0, nullptr, 0, nullptr},
        {"UpDown5", "Edit33", 0.0, nullptr, 0, nullptr},
        {"UpDown6", "Edit3", 0.0, WrapBelowZero(), 0, WrapFromFullCircle()},
        {"UpDown7", "Edit14", 0.0, WrapBelowZero(), 0, WrapFromFullCircle()},
        {"UpDown1", "Edit21", 0.0, ClampBelow(0.0, 0.0), 0, nullptr},
    };
}

std::vector<TFieldEntry> MakePolarFields()
{
    std::vector<TFieldEntry> rows;
    Range(rows.emplace_back(AircraftInteger("Edit60", &TFLUGZEUG::PolarSteps)), 1,
          std::numeric_limits<double>::infinity(), 3);
    for (auto [field, member] : {std::pair{"Edit66", &TFLUGZEUG::PolarAlphaFirst},
                                 std::pair{"Edit67", &TFLUGZEUG::PolarAlphaLast}})
        Range(rows.emplace_back(AircraftReal(field, member)), -90, 90, 5).Redraw = false;
    return rows;
}

std::vector<TSpinEntry> MakePolarSpins()
{
    auto atMost90 = [](double v, double) { return std::min(v, 90.0); };
    return {
        {"UpDown50", "Edit66", 0.0, ClampBelow(-90.0, -90.0), 0, atMost90},
        {"UpDown51", "Edit67", 0.0, ClampBelow(-90.0, -90.0), 0, atMost90},
    };
}

} // namespace

const std::vector<TFieldEntry> &PolarFieldEntries()
{
    static const std::vector<TFieldEntry> rows = MakePolarFields();
    return rows;
}

const std::vector<TSpinEntry> &PolarSpinEntries()
{
    static const std::vector<TSpinEntry> rows = MakePolarSpins();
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

// The field issues of the other tabs add their tables here.
const std::vector<const std::vector<TFieldEntry> *> &FieldTables()
{
    static const std::vector<const std::vector<TFieldEntry> *> tables = {&CalculationFieldEntries(),
                                                                         &AircraftFieldEntries(),
                                                                         &PolarFieldEntries()};
    return tables;
}

const std::vector<const std::vector<TSpinEntry> *> &SpinTables()
{
    static const std::vector<const std::vector<TSpinEntry> *> tables = {&CalculationSpinEntries(),
                                                                        &AircraftSpinEntries(),
                                                                        &PolarSpinEntries()};
    return tables;
}

const TFieldEntry *FindFieldEntry(const char *field)
{
    for (const auto *table : FieldTables())
        for (const TFieldEntry &e : *table)
            if (std::strcmp(e.Field, field) == 0)
                return &e;
    return nullptr;
}

const TSpinEntry *FindSpinEntry(const char *upDown)
{
    for (const auto *table : SpinTables())
        for (const TSpinEntry &e : *table)
            if (std::strcmp(e.UpDown, upDown) == 0)
                return &e;
    return nullptr;
}
