#include "Propeller_Eingaben.h"

#include "Propeller_Modell.h"
#include "Routinen.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zezizod {

double ParseNumber(std::string_view text)
{
    std::string s(text);
    const std::size_t comma = s.find(',');
    const std::size_t point = s.find('.');
    if (comma != std::string::npos && point != std::string::npos)
        s.erase(std::min(comma, point), 1);
    // The remaining mark is read as the decimal separator whichever it is.
    return StrToFloatAny(s);
}

std::string FloatToText(double x)
{
    std::string text = FloatToStrComma(x);
    for (char &c : text)
        if (c == ',')
            c = PlatformDecimalSeparator;
    return text;
}

InputCheck CheckInputs(FieldTexts &f)
{
    InputCheck result;
    // Replaces the text when the value lies outside [lo, hi] (or is not
    // comparable); lowOpen excludes the lower end. An upper end computed
    // from the diameter (3 x 3.3 is 9.899999999999999) takes the value typed
    // at that end: the ends belong to the range.
    bool replacedNow = false;
    auto check = [&](std::string &field, double lo, double hi, const std::string &replacement,
                     bool lowOpen = false) {
        const double v = ParseNumber(field);
        replacedNow = !((lowOpen ? v > lo : v >= lo) && v <= hi + 1e-12 * std::fabs(hi));
        if (replacedNow) {
            result.Changed = result.Changed || field != replacement;
            field = replacement;
            result.Replaced = true;
        }
        return v;
    };
    const double inf = std::numeric_limits<double>::infinity();
    try {
        check(f.Edit_B, 1, 9, "2");
        // The dependent bounds use the diameter as typed, before its own check.
        double D = 0;
        switch (f.Type) {
        case PropType::Normal: D = check(f.Edit_D, 3, 100, "9"); break;
        case PropType::Impeller: D = check(f.Edit_D, 1, 25, "6"); break;
        case PropType::Heli: D = check(f.Edit_D, 8, 500, "70"); break;
        }
        if (f.Type == PropType::Heli) {
            check(f.Edit_D0, 1, 0.8 * D, "18");
            check(f.Edit_H, 0, 2 * D, "4", true);
        } else {
            check(f.Edit_D0, 1, 0.8 * D * 2.54, "5");
            check(f.Edit_H, 1, 3 * D, "7");
        }
        check(f.Edit_t, 0.5, D * 2.54 * 0.2, "2");
        check(f.Edit_vf, 0, 200, "7");
        check(f.Edit_Mittel, -10, 10, "0");
        check(f.Edit_Schubrohr, 0, 50, "10");
        // A thrust of 0 leaves nothing to compare the thrust with: refused.
        if (ParseNumber(f.Edit_Kraft) == 0) {
            result.Ok = false;
            result.Message = ZeroThrustMessage;
            return result;
        }
        check(f.Edit_Kraft, 0, inf, "6");
        check(f.Edit_Ri, 0, 1000, "100");
        check(f.Edit_EtaM, 10, 100, "80");
        check(f.Edit_spezDreh, 10, 100000, "700");
        check(f.Edit_AkkuU, 1, 600, FloatToText(11.7));
        check(f.Edit_Strom, 0, 1000, "19");
        if (replacedNow)
            f.Edit_Strom_akt = "19";
        check(f.Edit_Kap, 0, inf, "2", true);
        check(f.Edit_LR, 0, inf, "20", true);
    } catch (const EConvertError &) {
        result.Ok = false;
        result.Message = InputsInvalidMessage;
        return result;
    }
    if (result.Replaced)
        result.Message = InputsReplacedMessage;
    return result;
}

void ApplyTypeSwitch(FieldTexts &f, PropType type)
{
    f.Type = type;
    if (type != PropType::Normal)
        f.ComboBox_Form = FormNone;
}

MotorRpmEstimate UpdateMotorRpm(const FieldTexts &f)
{
    MotorRpmEstimate e;
    e.Edit_n = f.Edit_n;
    try {
        const double U = ParseNumber(f.Edit_AkkuU);
        const double Ri = ParseNumber(f.Edit_Ri);
        const double Imax = ParseNumber(f.Edit_Strom);
        const double kv = ParseNumber(f.Edit_spezDreh);
        const double g = f.TrackBar_Gas / 100.0;
        const double n = static_cast<double>(RoundDigits(0, (U - Ri / 1000 * Imax) * g * kv));
        // An estimate that is no number (a motor value of 1e308 read from a
        // file) keeps the rpm as it stands: written as "Inf", the data file
        // would not be read again.
        if (std::isfinite(n))
            e.Edit_n = FloatToText(n);
    } catch (const EConvertError &) {
        // A motor field that is being typed is no number yet: the estimate
        // follows once it is one.
    }
    const std::string position = std::to_string(f.TrackBar_Gas);
    if (f.TrackBar_Gas > 74) {
        e.Label_Gas = "Gas " + position + " %";
        e.Label_Motorhinweis = "Motordaten";
    } else {
        e.Label_Gas = "Gas " + position + " % (Motorwirkungsgard prüfen!)";
        e.Label_Motorhinweis = "Motordaten (Wirkungsgard prüfen!)";
    }
    return e;
}

Inputs ConvertInputs(const FieldTexts &f)
{
    Inputs in;
    in.Type = f.Type;
    in.Form = f.ComboBox_Form;
    const bool heli = f.Type == PropType::Heli;
    in.D = ParseNumber(f.Edit_D) * (heli ? 0.01 : 0.0254);
    if (heli)
        in.Theta = ParseNumber(f.Edit_H) * Pi / 180;
    else
        in.H = ParseNumber(f.Edit_H) * 0.0254;
    in.D0 = ParseNumber(f.Edit_D0) * 0.01;
    in.t = ParseNumber(f.Edit_t) * 0.01;
    in.B = ParseNumber(f.Edit_B);
    in.Mittel = ParseNumber(f.Edit_Mittel) * Pi / 180;
    in.vf = ParseNumber(f.Edit_vf);
    in.N = ParseNumber(f.Edit_n) / 60;
    in.Kraft = ParseNumber(f.Edit_Kraft);
    in.Ri = ParseNumber(f.Edit_Ri);
    in.EtaM = ParseNumber(f.Edit_EtaM);
    in.kv = ParseNumber(f.Edit_spezDreh);
    in.U = ParseNumber(f.Edit_AkkuU);
    in.I = ParseNumber(f.Edit_Strom_akt);
    in.Imax = ParseNumber(f.Edit_Strom);
    in.Kap = ParseNumber(f.Edit_Kap);
    in.LR = ParseNumber(f.Edit_LR);
    in.Kappa = f.Type == PropType::Impeller ? ParseNumber(f.Edit_Schubrohr) / 100 : 0.0;
    in.g = f.TrackBar_Gas / 100.0;
    return in;
}

} // namespace zezizod
