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
        {"UpDown35", "Edit25", 0.0, nullptr, 1},
        {"UpDown36", "Edit26", 0.0, nullptr, 2},
        {"UpDown37", "Edit28", 0.0, ClampBelowStep(), 3},
        {"UpDown38", "Edit35", 0.0, nullptr, 4},
        {"UpDown39", "Edit36", 0.0, ClampNotPositiveToStep(), 5},
        {"UpDown40", "Edit50", 0.0, nullptr, 0},
        {"UpDown41", "Edit72", 0.0, ClampBelow(0.0, 0.0), 0},
        {"UpDown42", "Edit40", 0.0, ClampBelow(0.0, 0.0), 0},
        {"UpDown43", "Edit45", 1.0, ClampBelow(1.0, 1.0), 0},
        {"UpDown44", "Edit37", 1.0, ClampBelow(1.0, 1.0), 0},
        {"UpDown45", "Edit38", 0.0, ClampNotPositiveToStep(), 0},
        {"UpDown46", "Edit52", 0.0, ClampAtOrBelow(0.0, 0.0), 0},
        {"UpDown47", "Edit53", 0.001, ClampBelow(0.0, 0.0), 0},
        {"UpDown48", "Edit51", 0.001, ClampBelow(0.0, 0.0), 0},
    };
}

// Every table of the window; the tabs' field issues add theirs here.
const std::vector<const std::vector<TFieldEntry> *> &FieldTables()
{
    static const std::vector<const std::vector<TFieldEntry> *> tables = {&CalculationFieldEntries()};
    return tables;
}

const std::vector<const std::vector<TSpinEntry> *> &SpinTables()
{
    static const std::vector<const std::vector<TSpinEntry> *> tables = {&CalculationSpinEntries()};
    return tables;
}

} // namespace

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
