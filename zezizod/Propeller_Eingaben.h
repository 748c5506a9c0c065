#pragma once
// The inputs of the propeller program: the texts of the main window's fields,
// the tolerant number reading, the input check and the conversion of the texts
// into the numbers the blade model and the operating point work with.
#include <string>
#include <string_view>

namespace zezizod {

constexpr double Pi = 3.14159265358979;
constexpr double AirDensity = 1.225; // kg/m³

enum class PropType { Normal, Impeller, Heli };

// Item indices of the blade-form list; FormNone when no form is chosen.
enum BladeForm : int { FormNone = -1, FormCAM = 0, FormEllyptisch = 1, FormKonvent = 2, FormClassic = 3 };

// The field texts of the main window, named after their controls, with the
// window's defaults. The window copies its fields into this structure before a
// calculation and copies back what a calculation or a file load changed.
struct FieldTexts {
    PropType Type = PropType::Normal; // the checked type button
    int ComboBox_Form = FormCAM;
    std::string Edit_D = "11";
    std::string Edit_H = "6";
    std::string Edit_D0 = "5";
    std::string Edit_B = "2";
    std::string Edit_t = "2";
    std::string Edit_Mittel = "0";
    std::string Edit_Schubrohr = "10";
    std::string Edit_Kraft = "6";
    std::string Edit_vf = "6";
    std::string Edit_n = "5400";
    std::string Edit_Strom = "19";
    std::string Edit_Strom_akt = "19";
    int TrackBar_Gas = 100; // 1 … 100
    std::string Edit_Ri = "100";
    std::string Edit_EtaM = "80";
    std::string Edit_spezDreh = "700";
    std::string Edit_AkkuU = "12";
    std::string Edit_Kap = "2";
    std::string Edit_LR = "20";
};

// Reads a number typed with "," or "." as decimal mark. When both occur, the
// first of them is taken for digit grouping and dropped ("1.234,5" and
// "1,234.5" are 1234.5). Blanks around the number are allowed. Throws
// EConvertError for a text that is still no number.
double ParseNumber(std::string_view text);

// A number as the window shows it: up to 15 significant digits with the
// platform's decimal separator.
std::string FloatToText(double x);

// The title of the input check's message boxes.
inline constexpr const char *InputCheckTitle = "Eingabeprüfung";
inline constexpr const char *InputsReplacedMessage =
    "Einige Eingaben sind nicht sinnvoll. Sie wurden durch Defaultwerte ersetzt!";
inline constexpr const char *InputsInvalidMessage = "Einige Eingaben sind nicht sinnvoll.";
inline constexpr const char *ZeroThrustMessage =
    "Einige Eingaben sind nicht sinnvoll. Die benötigte Kraft muss größer als 0 N sein.";

struct InputCheck {
    bool Ok = true;       // false: no calculation may run
    bool Replaced = false; // some field texts were replaced by defaults
    bool Changed = false;  // ... and some of them now read otherwise
    std::string Message;  // for a message box titled InputCheckTitle; empty: none
};

// Range check of every input in a fixed order; a value outside its range is
// replaced by its default text. A text that is no number ends the check with
// Ok false (replacements made before stay). A required thrust of 0 is refused.
InputCheck CheckInputs(FieldTexts &f);

// What the type buttons change in the inputs: impeller and heli have no blade
// form.
void ApplyTypeSwitch(FieldTexts &f, PropType type);

// The motor's no-load estimate of the rpm at the maximum current and the
// throttle labels. The labels follow the throttle alone; while a motor field
// is no number (being typed, or emptied) the rpm stays as it stands.
struct MotorRpmEstimate {
    std::string Edit_n;
    std::string Label_Gas;
    std::string Label_Motorhinweis;
};
MotorRpmEstimate UpdateMotorRpm(const FieldTexts &f);

// The field texts converted into SI units for the blade model and the
// operating point.
struct Inputs {
    PropType Type = PropType::Normal;
    int Form = FormNone;
    double D = 0;      // diameter, m
    double H = 0;      // pitch at 70 % of the radius, m (normal, impeller)
    double Theta = 0;  // blade pitch angle, rad (heli)
    double D0 = 0;     // unprofiled inner diameter, m
    double t = 0;      // largest chord, m
    double B = 0;      // blade count
    double Mittel = 0; // twist of the centre piece, rad
    double vf = 0;     // flight (heli: climb) speed, m/s
    double N = 0;      // revolutions per second
    double Kraft = 0;  // required thrust, N
    double Ri = 0;     // internal resistance, mΩ
    double EtaM = 0;   // motor efficiency, %
    double kv = 0;     // specific rpm, 1/min per V
    double U = 0;      // battery voltage, V
    double I = 0;      // motor current (start value), A
    double Imax = 0;   // maximum current, A
    double Kap = 0;    // battery capacity, Ah
    double LR = 0;     // maximum discharge, 1/h
    double Kappa = 0;  // duct contraction (impeller), fraction
    double g = 1;      // throttle, fraction
};

// Throws EConvertError when a field text is no number.
Inputs ConvertInputs(const FieldTexts &f);

} // namespace zezizod
