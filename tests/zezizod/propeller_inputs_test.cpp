// Number rounding and reading, the input check and the motor rpm estimate.
#include "Propeller_Eingaben.h"
#include "Propeller_Modell.h"
#include "Routinen.h"

#include <gtest/gtest.h>

using namespace zezizod;

namespace {

// Sets the global decimal separator for one scope and puts back the value read at construction
// when the scope ends, even through an early return, so a test cannot leave a later one on the
// wrong separator.
struct DecimalSeparatorGuard {
    // The default member initializer runs before the constructor body, so the old separator is
    // captured before it is overwritten.
    char saved = PlatformDecimalSeparator;
    explicit DecimalSeparatorGuard(char sep) { PlatformDecimalSeparator = sep; }
    ~DecimalSeparatorGuard() { PlatformDecimalSeparator = saved; }
};

} // namespace

TEST(RoundDigits, Table)
{
    struct Case {
        int digits;
        long double x, expected;
    };
    const Case cases[] = {
        {0, 1.45L, 2},        // a fraction of 4/9 or more rounds up
        {0, 1.44L, 1},        // below 4/9 rounds down
        {0, -1.45L, -2},      // symmetric about zero
        {1, -2.34L, -2.3L},
        {3, 12.3454L, 12.345L},
        {3, 12.3455L, 12.346L},
        {-1, 1234, 1230},
        {-2, 1250, 1300},     // 12.5 + 5/9 crosses 13
        {0, 0, 0},
    };
    // Results are compared as doubles within 1e-12, and each failure prints the digit count and
    // input to name the row; for digits -1 on 1234 the value scales to 123.4, whose fraction 0.4
    // is below 4/9, so it becomes 1230.
    for (const Case &c : cases)
        EXPECT_NEAR(static_cast<double>(RoundDigits(static_cast<signed char>(c.digits), c.x)),
                    static_cast<double>(c.expected), 1e-12)
            << c.digits << " " << static_cast<double>(c.x);
    // Counts of 18 and more leave the value as it is.
    EXPECT_EQ(RoundDigits(20, 1.23456789012345L), 1.23456789012345L);
    // The limit holds for the magnitude of the count, so -18 also returns the value unchanged.
    EXPECT_EQ(RoundDigits(-18, 123.4L), 123.4L);
}

TEST(ParseNumber, EitherSeparatorOnEitherSystem)
{
    struct Case {
        const char *text;
        double expected;
    };
    // Where both marks appear, the one nearer the end is expected to be the decimal mark and the
    // other a grouping mark, so "1.234,5" and "1,234.5" both give 1234.5; surrounding spaces and
    // trailing zeros are accepted.
    const Case cases[] = {
        {"7,5", 7.5},       {"7.5", 7.5},         {"1.234,5", 1234.5}, {"1,234.5", 1234.5},
        {" 12,50000 ", 12.5}, {"-3", -3},           {"1e3", 1000},       {"0", 0},
    };
    // Every case must give the same result under either platform separator, so parsing must not
    // depend on PlatformDecimalSeparator.
    for (char sep : {'.', ','}) {
        DecimalSeparatorGuard guard(sep);
        for (const Case &c : cases)
            EXPECT_DOUBLE_EQ(ParseNumber(c.text), c.expected) << c.text << " separator " << sep;
    }
    // An empty text, a non-number and a repeated mark of the same kind must each throw
    // EConvertError.
    for (const char *bad : {"", "(?)", "abc", "1.2.3", "12,3.4,5"})
        EXPECT_THROW(ParseNumber(bad), EConvertError) << bad;
}

TEST(FloatToText, UsesThePlatformSeparator)
{
    {
        DecimalSeparatorGuard guard(',');
        EXPECT_EQ(FloatToText(11.7), "11,7");
    }
    // Outside the guard the saved separator is back, which these expectations take to be a point.
    EXPECT_EQ(FloatToText(11.7), "11.7");
    // An integral value is written without a separator or fractional digits.
    EXPECT_EQ(FloatToText(7070), "7070");
}

TEST(CheckInputs, DefaultsPass)
{
    FieldTexts f;
    // A default FieldTexts holds the program's defaults, which must pass without any replacement
    // or message.
    const InputCheck c = CheckInputs(f);
    EXPECT_TRUE(c.Ok);
    EXPECT_FALSE(c.Replaced);
    EXPECT_TRUE(c.Message.empty());
}

TEST(CheckInputs, RangeEndsAndReplacements)
{
    struct Case {
        const char *what;
        // A pointer to member lets one table of cases write and read a different field in each
        // row.
        std::string FieldTexts::*field;
        PropType type;
        const char *value;
        const char *after; // the field text after the check
    };
    const Case cases[] = {
        // A normal propeller of 10" accepts 20.32 cm of hub and a pitch of 30".
        {"D0 at its end", &FieldTexts::Edit_D0, PropType::Normal, "20.32", "20.32"},
        {"D0 beyond", &FieldTexts::Edit_D0, PropType::Normal, "20.33", "5"},
        {"H at its end", &FieldTexts::Edit_H, PropType::Normal, "30", "30"},
        {"H beyond", &FieldTexts::Edit_H, PropType::Normal, "30.01", "7"},
        {"heli H must be above 0", &FieldTexts::Edit_H, PropType::Heli, "0", "4"},
        {"battery voltage", &FieldTexts::Edit_AkkuU, PropType::Normal, "0.5", "11.7"},
        {"blade count", &FieldTexts::Edit_B, PropType::Normal, "10", "2"},
        {"capacity must be above 0", &FieldTexts::Edit_Kap, PropType::Normal, "0", "2"},
        {"negative thrust", &FieldTexts::Edit_Kraft, PropType::Normal, "-1", "6"},
        {"flight speed 0 is allowed", &FieldTexts::Edit_vf, PropType::Normal, "0", "0"},
    };
    // With D = 10 inches the hub end is 10 × 2.54 × 0.8 = 20.32 cm and the pitch end is 3 × 10 =
    // 30 inches; anything beyond falls back to the field's default text.
    for (const Case &c : cases) {
        FieldTexts f;
        f.Edit_D = c.type == PropType::Heli ? "70" : "10";
        if (c.type == PropType::Heli)
            f.Edit_D0 = "18";
        // The type switch can change field texts, for example setting the form to none for an
        // impeller, so the value under test is written only after it.
        ApplyTypeSwitch(f, c.type);
        f.*c.field = c.value;
        const InputCheck check = CheckInputs(f);
        EXPECT_TRUE(check.Ok) << c.what;
        EXPECT_EQ(f.*c.field, c.after) << c.what;
        // A row counts as replaced exactly when the expected text differs from the typed one; only
        // then must the message be InputsReplacedMessage, otherwise it must be empty.
        const bool replaced = std::string(c.value) != c.after;
        EXPECT_EQ(check.Replaced, replaced) << c.what;
        EXPECT_EQ(check.Message, replaced ? InputsReplacedMessage : "") << c.what;
    }
}

TEST(CheckInputs, EndsComputedFromTheDiameterBelongToTheRange)
{
    // 3 x 3.3, 0.8 x 43 x 2.54 and 55 x 2.54 x 0.2 come out a hair below the
    // value typed at that end; the value must stay.
    const struct {
        const char *D;
        std::string FieldTexts::*field;
        const char *value, *after;
    } cases[] = {
        {"3.3", &FieldTexts::Edit_H, "9.9", "9.9"},
        {"43", &FieldTexts::Edit_D0, "87.376", "87.376"},
        {"55", &FieldTexts::Edit_t, "27.94", "27.94"},
        {"3.3", &FieldTexts::Edit_H, "9.9001", "7"},
    };
    // The values 9.9, 87.376 and 27.94 are each exactly at the upper end, yet the computed end
    // lies a hair below them; they must be kept, while 9.9001 is truly beyond and is replaced by
    // 7.
    for (const auto &c : cases) {
        FieldTexts f;
        f.Edit_D = c.D;
        f.Edit_t = "0.5";
        f.*c.field = c.value;
        CheckInputs(f);
        EXPECT_EQ(f.*c.field, c.after) << c.D << " " << c.value;
    }
}

TEST(CheckInputs, DependentBoundsUseTheDiameterAsTyped)
{
    // D 200 is out of range (replaced by 9), but D0 and H are checked against 200.
    FieldTexts f;
    // H 150 lies within 3 × 200 = 600 but above 3 × 9 = 27, so keeping it shows the bounds come
    // from the typed diameter, before D itself is replaced.
    f.Edit_D = "200";
    f.Edit_H = "150";
    CheckInputs(f);
    EXPECT_EQ(f.Edit_D, "9");
    EXPECT_EQ(f.Edit_H, "150");
}

TEST(CheckInputs, MaximumCurrentReplacementAlsoResetsTheOperatingCurrent)
{
    FieldTexts f;
    // When the maximum current is replaced by 19, the operating current is set to 19 too.
    f.Edit_Strom = "2000";
    f.Edit_Strom_akt = "1500";
    EXPECT_TRUE(CheckInputs(f).Replaced);
    EXPECT_EQ(f.Edit_Strom, "19");
    EXPECT_EQ(f.Edit_Strom_akt, "19");
}

TEST(CheckInputs, ZeroThrustIsRefused)
{
    // Unlike a negative thrust, which is replaced by 6, a thrust of 0 stops the check with Ok
    // false and its own message, and the text is left as typed.
    FieldTexts f;
    f.Edit_Kraft = std::string("0");
    const InputCheck c = CheckInputs(f);
    EXPECT_FALSE(c.Ok);
    EXPECT_STREQ(c.Message.c_str(), ZeroThrustMessage);
    EXPECT_EQ(f.Edit_Kraft, "0");
}

TEST(CheckInputs, TextThatIsNoNumberFailsAndKeepsEarlierReplacements)
{
    // Fields are checked in a fixed order and the first text that is no number ends the check:
    // replacements made before it stay, fields after it are not touched.
    FieldTexts f;
    f.Edit_B = "12";   // checked first: replaced
    f.Edit_vf = "(?)"; // no number
    f.Edit_Ri = "5000"; // after the failure: not reached
    const InputCheck c = CheckInputs(f);
    EXPECT_FALSE(c.Ok);
    EXPECT_EQ(c.Message, InputsInvalidMessage);
    EXPECT_EQ(f.Edit_B, "2");
    EXPECT_EQ(f.Edit_Ri, "5000");
}

TEST(UpdateMotorRpm, EstimateAndThrottleLabels)
{
    FieldTexts f; // 12 V, 100 mΩ, 19 A, 700 1/min/V
    MotorRpmEstimate e = UpdateMotorRpm(f);
    EXPECT_EQ(e.Edit_n, "7070"); // (12 - 0.1 × 19) × 700
    EXPECT_EQ(e.Label_Gas, "Gas 100 %");
    EXPECT_EQ(e.Label_Motorhinweis, "Motordaten");
    // The rpm scales with the throttle percentage and is rounded to a whole number; at 74 % both
    // labels gain the efficiency note.
    f.TrackBar_Gas = 74;
    e = UpdateMotorRpm(f);
    EXPECT_EQ(e.Edit_n, "5232"); // 7070 × 0.74 = 5231.8
    EXPECT_EQ(e.Label_Gas, "Gas 74 % (Motorwirkungsgard prüfen!)");
    EXPECT_EQ(e.Label_Motorhinweis, "Motordaten (Wirkungsgard prüfen!)");

    // A motor field that is no number keeps the rpm; the labels still follow
    // the throttle.
    for (std::string FieldTexts::*field :
         {&FieldTexts::Edit_AkkuU, &FieldTexts::Edit_Ri, &FieldTexts::Edit_Strom, &FieldTexts::Edit_spezDreh}) {
        // Emptying any one of the four motor fields makes the estimate keep the rpm text it finds
        // in Edit_n.
        FieldTexts g;
        g.*field = "";
        g.Edit_n = "1234";
        g.TrackBar_Gas = 60;
        e = UpdateMotorRpm(g);
        EXPECT_EQ(e.Edit_n, "1234");
        EXPECT_EQ(e.Label_Gas, "Gas 60 % (Motorwirkungsgard prüfen!)");
        EXPECT_EQ(e.Label_Motorhinweis, "Motordaten (Wirkungsgard prüfen!)");
    }
}

TEST(ConvertInputs, UnitsFollowThePropellerType)
{
    FieldTexts f;
    // Default fields convert diameter and pitch from inches to metres, give N as 90 and leave
    // Kappa at 0.
    Inputs in = ConvertInputs(f);
    EXPECT_DOUBLE_EQ(in.D, 11 * 0.0254);
    EXPECT_DOUBLE_EQ(in.H, 6 * 0.0254);
    EXPECT_DOUBLE_EQ(in.N, 90);
    EXPECT_EQ(in.Kappa, 0);
    ApplyTypeSwitch(f, PropType::Impeller);
    EXPECT_EQ(f.ComboBox_Form, FormNone);
    // Switching to an impeller sets the form to none and gives a Kappa of 0.1.
    EXPECT_DOUBLE_EQ(ConvertInputs(f).Kappa, 0.1);
    ApplyTypeSwitch(f, PropType::Heli);
    f.Edit_D = "70";
    f.Edit_H = std::string("4");
    in = ConvertInputs(f);
    EXPECT_DOUBLE_EQ(in.D, 0.7);
    EXPECT_DOUBLE_EQ(in.Theta, 4 * Pi / 180);
}
