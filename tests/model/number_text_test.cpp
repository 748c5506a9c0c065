#include "Numerik.h"
#include "Routinen.h"

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

#include <gtest/gtest.h>

namespace {
const double inf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
} // namespace

TEST(StrToFloatAny, AcceptsPointCommaBlanksSignAndExponent)
{
    const struct {
        const char *text;
        double value;
    } cases[] = {
        {"0.25", 0.25}, {"0,25", 0.25},   {"  -3,5 ", -3.5}, {"1e3", 1000.0}, {"1,5E-3", 0.0015},
        {"+7", 7.0},    {"3.5", 3.5},     {"3,5", 3.5},      {",5", 0.5},     {"5.", 5.0},
        {"-0", 0.0},    {"1e-999", 0.0},  {"\t12\t", 12.0},  {"2E+2", 200.0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(StrToFloatAny(c.text), c.value) << c.text;
    // Below the smallest double however it is written: zero.
    for (const std::string &text : {"0." + std::string(400, '0') + "1", "1e-" + std::string(12, '9'),
                                     std::string("-0,0000001e-330")})
        EXPECT_EQ(StrToFloatAny(text), 0.0) << text;
}

TEST(StrToFloatAny, RejectsWhatIsNoNumber)
{
    for (const char *text : {"", "   ", "abc", "1.000,5", "1,2,3", "1e", "1e+", "e5", "-", "+,", "12a", "1 2",
                             "1e999", "-1e999", "NaN", "nan", "inf", "Inf", "0x10", "1'000"}) {
        const char saved = PlatformDecimalSeparator;
        EXPECT_THROW(StrToFloatAny(text), EConvertError) << text;
        EXPECT_EQ(PlatformDecimalSeparator, saved);
    }
    // Beyond the largest double however it is written, a negative exponent
    // included: refused, not read as zero.
    for (const std::string &text : {"1" + std::string(400, '0') + "e-1", "-1" + std::string(320, '0') + "e-10",
                                    "1" + std::string(400, '0'), "0,001e" + std::string(12, '9')})
        EXPECT_THROW(StrToFloatAny(text), EConvertError) << text.substr(0, 20);
}

TEST(FloatToStrFixed, FormatsDecimalsSeparatorAndCut)
{
    const struct {
        double x;
        int maxLen, decimals;
        char sep;
        const char *text;
    } cases[] = {
        {3.14159, 0, 5, '.', "3.14159"},
        {-0.012345, 7, 5, '.', "-0.0123"},
        {12.5, 0, 5, ',', "12,50000"},
        {2.0, 0, 0, '.', "2"},
        {123.456789, 7, 5, '.', "123.456"},
        {-1.5, 0, 2, ',', "-1,50"},
        {0.1, 0, 6, '.', "0.100000"},
        {1.0 / 3.0, 0, 6, '.', "0.333333"},
        {2.0 / 3.0, 0, 6, '.', "0.666667"},
        {-1e-9, 0, 6, '.', "0.000000"}, // no "-0.000000" in files
        {1e15, 0, 1, '.', "1000000000000000.0"},
        {inf, 0, 6, '.', "+Inf"},
        {-inf, 0, 6, ',', "-Inf"},
        {kNaN, 0, 6, '.', "NaN"},
        {0.5, 0, 5, ';', "0.50000"}, // any other separator keeps the point
    };
    for (const auto &c : cases)
        EXPECT_EQ(FloatToStrFixed(c.x, c.maxLen, c.decimals, c.sep), c.text) << c.x;
}

TEST(FloatToStrComma, GeneralFormatWithComma)
{
    EXPECT_EQ(FloatToStrComma(0.0015), "0,0015");
    EXPECT_EQ(FloatToStrComma(-12.5), "-12,5");
    EXPECT_EQ(FloatToStrComma(100.0), "100");
    EXPECT_EQ(FloatToStrComma(1e20), "1E20");
    EXPECT_EQ(FloatToStrComma(1.5e-7), "1,5E-7");
    EXPECT_EQ(FloatToStrComma(0.1 + 0.2), "0,3");
    // The largest doubles are written so that they read back (rounded up to
    // 15 digits they lay beyond the largest double, and a saved file was refused).
    for (const double x : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()}) {
        const std::string text = FloatToStrComma(x);
        EXPECT_EQ(text, x > 0 ? "1,79769313486231E308" : "-1,79769313486231E308");
        EXPECT_NO_THROW(StrToFloatAny(text)) << text;
    }
}

TEST(RoundToDigits, RoundsThroughTheFixedText)
{
    EXPECT_EQ(RoundToDigits(2.0000049, 5), 2.0);
    EXPECT_EQ(RoundToDigits(0.123456, 5), 0.12346);
    EXPECT_EQ(RoundToDigits(-0.123456, 5), -0.12346);
    EXPECT_EQ(RoundToDigits(inf, 5), 1e18);
    EXPECT_EQ(RoundToDigits(-inf, 5), 1e18);
    EXPECT_TRUE(std::isnan(RoundToDigits(kNaN, 5)));
    EXPECT_EQ(RoundDecimals(0.123456, 5), 0.12346);
    EXPECT_EQ(RoundDecimals(7.25, 0), 7.0); // halves of exact binary values go to even
}

TEST(RealPower, SignRulesForNegativeBases)
{
    EXPECT_DOUBLE_EQ(RealPower(-2, 3), -8.0);
    EXPECT_DOUBLE_EQ(RealPower(-2, 2), 4.0);
    EXPECT_EQ(RealPower(-2, 0.5), 0.0);
    EXPECT_EQ(RealPower(0, -1), 0.0);
    EXPECT_EQ(RealPower(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(RealPower(2, 0.5), std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(RealPower(-2, -1), -0.5);
}

TEST(Colours, ContrastAndRoundTrip)
{
    EXPECT_EQ(ContrastColor(0x00FF00), 0);        // green: black text
    EXPECT_EQ(ContrastColor(0x0000FF), 0xFFFFFF); // red: white text
    EXPECT_EQ(ContrastColor(0xFFFFFF), 0);
    EXPECT_EQ(ContrastColor(0x000000), 0xFFFFFF);

    RGBAColor rgba;
    ColorToGLColor(rgba, 0x0080FF, 0.25f);
    EXPECT_FLOAT_EQ(rgba[0], 1.0f);
    EXPECT_FLOAT_EQ(rgba[1], 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(rgba[2], 0.0f);
    EXPECT_FLOAT_EQ(rgba[3], 0.25f);

    for (TColor c = 0; c <= 0xFFFFFF; c += 0x010307) {
        ColorToGLColor(rgba, c, 1.0f);
        ASSERT_EQ(GLColorToColor(rgba), c);
    }
    // Out-of-range components stay within their byte.
    EXPECT_EQ(GLColorToColor({2.0f, -1.0f, std::nanf(""), 1.0f}), 0xFF);
}

TEST(SegmentIds, CounterRestartsWithEachScene)
{
    SegmentIdCounter = 0; // what creating a scene does
    EXPECT_EQ(NextSegmentId(), 1);
    EXPECT_EQ(NextSegmentId(), 2);
    SegmentIdCounter = 0;
    EXPECT_EQ(NextSegmentId(), 1);
}

TEST(NumberText, TheDecimalSeparatorIsACommaOrAPoint)
{
    // A mark of two bytes (U+066B) gave its first byte, which no field could
    // show and no conversion read back.
    const struct {
        const char *mark;
        char separator;
    } cases[] = {{",", ','}, {".", '.'}, {"\xD9\xAB", '.'}, {"", '.'}, {nullptr, '.'}, {",,", '.'}};
    for (const auto &c : cases)
        EXPECT_EQ(DecimalSeparatorOf(c.mark), c.separator) << (c.mark ? c.mark : "null");
}

// The user's locale must not change how numbers are read or written.
TEST(NumberText, IndependentOfAGermanLocale)
{
    const char *set = std::setlocale(LC_ALL, "de_DE.UTF-8");
    ASSERT_NE(set, nullptr) << "locale de_DE.UTF-8 is missing (scripts/deps.sh generates it)";
    const std::locale previous = std::locale::global(std::locale("de_DE.UTF-8"));
    InitPlatformDecimalSeparator();
    EXPECT_EQ(PlatformDecimalSeparator, ',');

    EXPECT_DOUBLE_EQ(StrToFloatAny("3.5"), 3.5);
    EXPECT_DOUBLE_EQ(StrToFloatAny("3,5"), 3.5);
    EXPECT_THROW(StrToFloatAny("1.000,5"), EConvertError);
    EXPECT_EQ(FloatToStrFixed(1234.5, 0, 6, '.'), "1234.500000");
    EXPECT_EQ(RoundToDigits(0.123456, 5), 0.12346);
    EXPECT_EQ(PlatformDecimalSeparator, ',');

    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");
    InitPlatformDecimalSeparator();
    EXPECT_EQ(PlatformDecimalSeparator, '.');
}

// A file's text quoted in a message: a zero byte ended the message box's text
// there, and a binary file's first line filled a box taller than the screen.
TEST(NumberText, TextFromAFileIsQuotedShortAndPrintable)
{
    using namespace std::string_literals;
    const std::string forty(40, 'x');
    const std::string umlauts = "\xC3\xA4"s + std::string(39, 'x') + "\xC3\xB6\xC3\xBC";  // ä, 39 x, ö, ü
    const struct {
        std::string text, quoted;
    } cases[] = {
        {"abc", "\"abc\""},
        {"", "\"\""},
        {"\xFF\xFE" "1\0"s "2\0"s, "\"\xFF\xFE" "1?2?\""},
        {"ELF\x01\x7F\t", "\"ELF???\""},
        {forty, "\"" + forty + "\""},
        {forty + "y", "\"" + forty + "…\""},
        {umlauts, "\"\xC3\xA4" + std::string(39, 'x') + "…\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuotedForMessage(c.text), c.quoted) << c.text;
}
