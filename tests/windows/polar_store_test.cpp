#include "polar_fixture.h"

#include "PolarStore.h"
#include "Routinen.h"

#include <cmath>

using PolarStoreTest = PolarTest;

TEST_F(PolarStoreTest, NumbersAreCutToEightCharactersButKeepEveryIntegerDigit)
{
    const struct {
        double x;
        char sep;
        const char *text;
    } cases[] = {
        {2.5, '.', "2.50000"},          {-0.0123456, '.', "-0.01235"},   {123.456789, '.', "123.4567"},
        {1234.5, '.', "1234.500"},      {-12.3456789, '.', "-12.3456"},  {1234.56789, '.', "1234.567"},
        {-0.5, '.', "-0.50000"},        {2.5, ',', "2,50000"},           {-12.3456789, ',', "-12,3456"},
        {12345678.9, '.', "12345678"},  {123456789.0, '.', "123456789"}, {-1234567.5, '.', "-1234567"},
        {1234567.5, ',', "1234567"},
        // A locale whose decimal mark is neither point nor comma (its first
        // byte in UTF-8) gets the point, cut like any other.
        {123.456789, '\xD9', "123.4567"}, {100000.0, '\xD9', "100000.0"}, {1234567.89, '\xD9', "1234567"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PolarNumberText(c.x, c.sep), QString::fromLatin1(c.text)) << c.x << " " << c.sep;
}

TEST_F(PolarStoreTest, InfoCodesExpandToTheLanguageTexts)
{
    const struct {
        const char *codes;
        const char *text;
    } cases[] = {
        {"", ""},
        {"FB ", "Fehlberechnung!, "},
        {"FL1 ABU4.5 NRF ", "Flügel 1 Ablösungen unten 4.5%, Nur im Rückenflug!, "},
        {"FL0 ABO5.0 FL1 ABO2.0 ", "Flügel 0 Ablösungen oben 5.0%, Flügel 1 Ablösungen oben 2.0%, "},
        {"ISF ", "Instabil (Stabilitätsmaß ≤ 0)!, "},
        {"FL01 ABO3,25 ", "Flügel 1 Ablösungen oben 3.2%, "},
        {"XX ", ""},
        // Broken codes of a hand-edited file are skipped, the rest still shows.
        {"FLx ABOy ABU FL-1 NRF ", "Nur im Rückenflug!, "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExpandPolarInfo(QString::fromUtf8(c.codes)), QString::fromUtf8(c.text)) << c.codes;

    PlatformDecimalSeparator = ',';
    EXPECT_EQ(ExpandPolarInfo(QStringLiteral("FL1 ABU4.5 ")), QStringLiteral("Flügel 1 Ablösungen unten 4,5%, "));
}

TEST_F(PolarStoreTest, LongInfoTextsGoBackToTheirCodes)
{
    const struct {
        const char *text;
        const char *codes;
    } cases[] = {
        {"", ""},
        {"Alles gut", ""},
        // as the window's table writes them (no comma after the wing index)
        {"Fehlberechnung!, Flügel 0 Ablösungen oben 12.5%, Flügel 0 Ablösungen unten 3.0%, "
         "Flügel 2 Ablösungen oben 0.8%, Nur im Rückenflug!, Instabil (Stabilitätsmaß ≤ 0)!, ",
         "FB FL0 ABO12.5 FL0 ABU3.0 FL2 ABO0.8 NRF ISF "},
        // with the comma, a decimal comma, and the phrases out of order
        {"Nur im Rückenflug! Flügel 2, Ablösungen oben 12,5% Fehlberechnung!", "FB FL2 ABO12.5 NRF "},
        // a share without its "%" still reads; a wing without a side adds nothing
        {"Flügel 3 Ablösungen unten 1.25, Flügel 4 hat nichts", "FL3 ABU1.2 "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CompactPolarInfo(QString::fromUtf8(c.text), PolarInfoPhrases()), QString::fromUtf8(c.codes)) << c.text;
}

TEST_F(PolarStoreTest, QuantitiesNameAndReadTheirRowFields)
{
    TPolarzeile r;
    r.Alpha = 1;
    r.FlapAngles = {2, 3, 4, 5};
    r.CA = 6;
    r.CW = 7;
    r.Speed = 8;
    r.SinkSpeed = 9;
    r.GlideRatio = 10;
    r.ClimbRatio = 11;
    r.GlideAngle = 12;
    r.CGPosition = 13;
    r.StabilityMargin = 14;
    r.NeutralPoint = 16;
    r.Drag = 17;
    r.CM = 18;
    for (int q = 0; q < PolarQuantityCount; ++q)
        EXPECT_EQ(PolarQuantityValue(r, q), q == 14 ? 0.0 : q + 1.0) << q;
    EXPECT_EQ(PolarQuantityNames[5], QStringLiteral("CA"));
    EXPECT_EQ(PolarQuantityNames[17], QStringLiteral("CM"));
    EXPECT_TRUE(PolarQuantityNames[1].isEmpty());
    EXPECT_FALSE(LoadPolarQuantityNames());
}
