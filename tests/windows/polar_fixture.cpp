/*
 * Builds the polars and the German-text setup shared by the polar store and window tests. SetUp
 * loads the numbered texts from the source tree's data folder and the polar quantity names, then
 * forces "." as the platform decimal separator; TearDown puts the saved separator back. Row gives
 * every quantity a value derived from the angle of attack, so rows of one polar differ in each
 * column. FlapPolar, IncidencePolar and AlphaPolar fill whole groups from it. ExpectSamePolars
 * walks every quantity by index through PolarQuantityValue, so it compares rows the same way the
 * window reads them.
 */
#include "polar_fixture.h"

#include "NumberedTexts.h"
#include "Routinen.h"

void PolarTest::SetUp()
{
    LoadNumberedTexts(QStringLiteral(ZAV_SOURCE_DIR "/data"), QStringLiteral("DEUTSCH"));
    LoadPolarQuantityNames();
    // The separator is saved before it is overwritten because tests such as the info-text one set
    // "," themselves; without the restore in TearDown that choice would leak into later tests.
    FSeparator = PlatformDecimalSeparator;
    PlatformDecimalSeparator = '.';
}

void PolarTest::TearDown()
{
    PlatformDecimalSeparator = FSeparator;
}

namespace {

TPolarzeile Row(double alpha, double ca, double cw)
{
    TPolarzeile r;
    r.Alpha = alpha;
    r.CA = ca;
    r.CW = cw;
    // The factors are powers of two, so for small whole angles the results are exact: alpha 3
    // gives CM -0.375, Speed 9.5, SinkSpeed 0.6875 and GlideRatio 17.
    r.CM = -0.125 * alpha;
    r.Speed = 12.5 - alpha;
    r.SinkSpeed = 0.5 + 0.0625 * alpha;
    r.GlideRatio = 20.0 - alpha;
    r.ClimbRatio = 7.125;
    r.GlideAngle = -2.5;
    r.CGPosition = 0.125;
    r.StabilityMargin = 8.5;
    r.NeutralPoint = 0.1875;
    r.Drag = 1.25;
    return r;
}

}  // namespace

TPolargruppe FlapPolar()
{
    TPolargruppe p;
    p.Kind = PolarKindFlap;
    p.SceneName = QStringLiteral("Segler.ZOR");
    p.FixedQuantity = PolarFixedCG;
    p.Remark = QStringLiteral("Wölbklappen");
    p.FlapGroups = {{{3, QStringLiteral("Wölbklappe innen")},
                     {7, QStringLiteral("Querruder 2")},
                     {0, QString()},
                     {0, QString()}}};
    for (int i = 0; i < 3; ++i) {
        // Row i gets alpha 2, 3, 4, CA 0.25, 0.375, 0.5 and CW 0.0125, 0.025, 0.0375.
        TPolarzeile r = Row(2.0 + i, 0.25 + 0.125 * i, 0.0125 * (1 + i));
        // Across the rows, the first group's angle goes -5, -2.5, 0 and the second group's goes 0,
        // 1.5, 3.
        r.FlapAngles = {-5.0 + 2.5 * i, 1.5 * i, 0.0, 0.0};
        p.Rows.push_back(r);
    }
    // The codes are in their compact file form, which ExpandPolarInfo turns into the language
    // texts.
    p.Rows[1].Info = QStringLiteral("FB FL0 ABO12.5 FL0 ABU3.0 FL2 ABO0.8 NRF ");
    // Nine integer digits: longer than the 8-character cut, and kept whole because the number text
    // never drops integer digits.
    p.Rows[2].Drag = 123456789.0;
    return p;
}

TPolargruppe IncidencePolar()
{
    TPolargruppe p;
    p.Kind = PolarKindIncidence;
    p.SceneName = QStringLiteral("Nurflügel.ZOR");
    p.FixedQuantity = PolarFixedCA;
    p.Remark = QStringLiteral("EWD");
    p.FlapGroups = {{{0, QStringLiteral("Flügel")}, {2, QStringLiteral("HLW")}, {0, QString()}, {0, QString()}}};
    for (int i = 0; i < 2; ++i) {
        TPolarzeile r = Row(1.0, 0.5, 0.03125);
        // The second wing is set to -1 in the first row and -2 in the second.
        r.FlapAngles = {0.0, -1.0 - i, 0.0, 0.0};
        // A negative margin goes with the "ISF" (unstable) code in the info text.
        r.StabilityMargin = -0.5;
        r.Info = QStringLiteral("FL1 ABU4.5 ISF ");
        p.Rows.push_back(r);
    }
    return p;
}

TPolargruppe AlphaPolar(int rows)
{
    TPolargruppe p;
    p.Kind = PolarKindAlpha;
    p.SceneName = QStringLiteral("Trainer.ZOR");
    p.Remark = QStringLiteral("Anstellwinkel");
    // All four groups get the same name; the window test counts four "n.u." lines in a point's
    // description.
    for (auto &g : p.FlapGroups)
        g = {0, QStringLiteral("n.u.")};
    for (int i = 0; i < rows; ++i)
        p.Rows.push_back(Row(-2.0 + i, 0.0625 * (i + 1), 0.0125 * (i + 2)));
    return p;
}

void ExpectSamePolars(const TPolarList &expected, const TPolarList &actual, bool withCM)
{
    // ASSERT rather than EXPECT stops the test before actual[p] could be indexed past its end.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t p = 0; p < expected.size(); ++p) {
        SCOPED_TRACE("polar " + std::to_string(p));
        const TPolargruppe &e = expected[p], &a = actual[p];
        EXPECT_EQ(e.Kind, a.Kind);
        EXPECT_EQ(e.SceneName, a.SceneName);
        EXPECT_EQ(e.FixedQuantity, a.FixedQuantity);
        EXPECT_EQ(e.Remark, a.Remark);
        EXPECT_EQ(e.FlapGroups, a.FlapGroups);
        // Whatever the expected polar says, a polar that has been loaded or read back must be
        // visible.
        EXPECT_TRUE(a.Visible);
        ASSERT_EQ(e.Rows.size(), a.Rows.size());
        for (std::size_t r = 0; r < e.Rows.size(); ++r) {
            SCOPED_TRACE("row " + std::to_string(r));
            for (int q = 0; q < PolarQuantityCount; ++q) {
                // Index 17 is CM. When withCM is false, the expected value is 0 instead of the
                // source value.
                const double expectedValue = q == 17 && !withCM ? 0.0 : PolarQuantityValue(e.Rows[r], q);
                EXPECT_NEAR(expectedValue, PolarQuantityValue(a.Rows[r], q), 1e-9) << q;
            }
            // Info is compared as text, so the codes must come back exactly, including the
            // trailing space.
            EXPECT_EQ(e.Rows[r].Info, a.Rows[r].Info);
        }
    }
}
