// Glyph outlines to flat contours and triangles, and the character set of
// the 3D letters.
#include "CharTriangleList.h"
#include "fr_3d_Font.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Both helpers set the third field to 0 for an on-curve point or 1 for a control point, and the
// fourth field to 2. After StartOnCurve the test finds Kind 0 on the first point and 1 on the
// last, while the others keep 2.
TPolygon_punkt On(double x, double y) { return {x, y, 0, 2}; }
TPolygon_punkt Control(double x, double y) { return {x, y, 1, 2}; }

// Signed area by the shoelace formula; the modulo closes the polygon from the last point back to
// the first. Example: the square (0,0),(1,0),(1,1),(0,1) gives terms 0, 1, 1, 0, so 2 / 2 = 1,
// positive for counter-clockwise order.
double ContourArea(const TGlyph_polygon &c)
{
    double a = 0.0;
    const auto &p = c.Points;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto &q = p[(i + 1) % p.size()];
        a += p[i].X * q.Y - q.X * p[i].Y;
    }
    return a / 2.0;
}

// Signed area from the z component of the cross product of P1→P2 and P1→P3, using only x and y.
// Example: P1(0,0), P2(1,0), P3(0,1) gives (1·1 − 0·0) / 2 = 0.5, positive when counter-clockwise.
double TriangleArea(const TDreieck &d)
{
    return ((d.P2[0] - d.P1[0]) * (d.P3[1] - d.P1[1]) - (d.P3[0] - d.P1[0]) * (d.P2[1] - d.P1[1])) / 2.0;
}

// ZAV_BIN_DIR is a macro defined outside this file; the font is looked up in that directory.
const std::string FontFile = std::string(ZAV_BIN_DIR) + "/FreeSans.ttf";

} // namespace

TEST(Lettering, ContourStartsOnTheCurveAfterTurning)
{
    TGlyph_polygon c{{Control(0, 0), Control(1, 0), On(2, 0), Control(3, 0), On(4, 0)}};
    ASSERT_TRUE(StartOnCurve(c));
    // The last point went to the front until an on-curve point led.
    EXPECT_EQ(c.Points[0].X, 4.0);
    EXPECT_EQ(c.Points[1].X, 0.0);
    EXPECT_EQ(c.Points[0].Kind, 0);
    EXPECT_EQ(c.Points[4].Kind, 1);
    EXPECT_EQ(c.Points[2].Kind, 2);

    // With no on-curve point, StartOnCurve returns false and leaves the order unchanged, so X 0 is
    // still first.
    TGlyph_polygon noneOn{{Control(0, 0), Control(1, 0), Control(1, 1)}};
    EXPECT_FALSE(StartOnCurve(noneOn));
    EXPECT_EQ(noneOn.Points[0].X, 0.0);
}

TEST(Lettering, FlatteningAddsMidpointsAndFourPointsPerControlPoint)
{
    // on, control, control, on: the two controls get their midpoint (2, 2).
    const TGlyph_polygon c{{On(0, 0), Control(0, 4), Control(4, 0), On(4, 4)}};
    const TGlyph_polygon flat = FlattenContour(c, 5);
    // The count is the two end points, the midpoint (2, 2), and four inner points for each of the
    // two control points. That is 11 points: index 5 is the midpoint and index 10 is the end.
    ASSERT_EQ(flat.Points.size(), 2u + 1u + 2u * 4u);
    EXPECT_EQ(flat.Points[0].X, 0.0);
    // The first curve: from (0, 0) over (0, 4) to the midpoint (2, 2).
    const double t = 0.2, u = 0.8;
    // This is a quadratic Bezier, u²·P0 + 2ut·C + t²·M, with P0 (0,0), C (0,4) and M (2,2). At t =
    // 0.2 it gives X = 0.04·2 = 0.08 and Y = 2·0.8·0.2·4 + 0.08 = 1.36.
    EXPECT_DOUBLE_EQ(flat.Points[1].X, 2 * u * t * 0 + t * t * 2);
    EXPECT_DOUBLE_EQ(flat.Points[1].Y, 2 * u * t * 4 + t * t * 2);
    EXPECT_EQ(flat.Points[5].X, 2.0);
    EXPECT_EQ(flat.Points[5].Y, 2.0);
    EXPECT_EQ(flat.Points[10].X, 4.0);
    for (const auto &p : flat.Points)
        EXPECT_EQ(p.IsControl, 0);

    // A closing curve: the last control point bends towards the first point.
    const TGlyph_polygon closing{{On(0, 0), On(4, 0), Control(2, 4)}};
    // The count is start (0,0), then (4,0), then four inner points for the control point on the
    // way back. That is 6, and the start point is not repeated.
    EXPECT_EQ(FlattenContour(closing, 5).Points.size(), 6u);
    // What cannot be walked gives nothing.
    EXPECT_TRUE(FlattenContour(TGlyph_polygon{{On(1, 1)}}, 5).Points.empty());
    EXPECT_TRUE(FlattenContour(TGlyph_polygon{{Control(0, 0), Control(1, 1)}}, 5).Points.empty());
}

TEST(Lettering, DegenerateContoursAndTrianglesAreLeftOut)
{
    TGlyphOutline g;
    // A square, a lone point, three control points, and three points on a line.
    g.Points = {{0, 0}, {64, 0}, {64, 64}, {0, 64}, {500, 500}, {10, 10}, {20, 10}, {20, 20},
                {100, 0}, {110, 0}, {120, 0}};
    g.Flags = {1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1};
    // The ends are inclusive last indices. They split the points into the square (0–3), the lone
    // point (4), the three control points (5–7) and the collinear points (8–10).
    g.ContourEnds = {3, 4, 7, 10};
    const T3D_Glyph glyph(g, 5, 1);
    EXPECT_EQ(glyph.ContourCount, 4);
    // All four contours are counted, but the lone point and the all-control contour flatten to
    // nothing. Only the square and the line stay, and the line yields no triangle of area.
    EXPECT_EQ(glyph.FlatContours.size(), 2u);
    ASSERT_EQ(glyph.Triangles.size(), 2u);
    double area = 0.0;
    for (const TDreieck &d : glyph.Triangles) {
        area += TriangleArea(d);
        EXPECT_EQ(d.Normal[2], 1.0);
        EXPECT_FALSE(std::isnan(d.Normal[0]));
    }
    // The two kept triangles must cover the square exactly, 64 · 64 = 4096.
    EXPECT_NEAR(area, 64.0 * 64.0, 1e-6);

    TDreieck flat;
    flat.P1 = {0, 0, 0};
    flat.P2 = {1, 0, 0};
    flat.P3 = {2, 0, 0};
    // Three collinear points have no normal, so ComputeNormal reports failure.
    EXPECT_FALSE(flat.ComputeNormal());
}

TEST(Lettering, FontGlyphsFillTheirOutlineWithTrianglesFacingTheViewer)
{
    const TGlyphSource font(FontFile, 96, 10.0f);
    ASSERT_TRUE(font.Valid()) << FontFile;
    // O, 8 and B have holes, and α and ∞ lie outside ASCII.
    for (char32_t ch : {U'O', U'8', U'B', U'α', U'∞'}) {
        TGlyphOutline outline;
        float advance = 0.0f;
        ASSERT_TRUE(font.Glyph(ch, outline, advance));
        EXPECT_GT(advance, 3.0f);
        const T3D_Glyph glyph(outline, 5, 1);
        ASSERT_FALSE(glyph.Triangles.empty());
        double outlineArea = 0.0, triangleArea = 0.0;
        for (const TGlyph_polygon &c : glyph.FlatContours)
            outlineArea += ContourArea(c);
        for (const TDreieck &d : glyph.Triangles) {
            triangleArea += TriangleArea(d);
            // A z normal of 1 means every triangle faces the viewer.
            EXPECT_NEAR(d.Normal[2], 1.0, 1e-12);
        }
        // Outer contours and holes run opposite ways.
        EXPECT_NEAR(triangleArea, std::abs(outlineArea), 1e-3 * std::abs(outlineArea)) << int(ch);
    }
}

TEST(Lettering, CharacterSetAndLayoutWithoutOpenGL)
{
    TChar_triangle_list list;
    // With no font file or character set, the build fails.
    EXPECT_FALSE(BuildCharTriangleLists(list));
    list.FontFileName = FontFile;
    list.CharacterSet = LetterCharacterSet;
    ASSERT_TRUE(BuildCharTriangleLists(list));
    EXPECT_EQ(list.CharacterCount, 152);
    EXPECT_EQ(list.CharPositions.size(), 152u);
    // 96 · 10 / 72 ≈ 13.33 pixels.
    EXPECT_FLOAT_EQ(list.SizeInPixels, 96.0f * 10.0f / 72.0f);
    // No context, no lists.
    EXPECT_EQ(list.ListBase, 0u);
    // Positions start at 1 for 'a'; 0 means the character is not in the set, as for '~'. The last
    // character, 'ω', is at 152, the same as CharacterCount.
    EXPECT_EQ(CharacterPosition(list, u'a'), 1);
    EXPECT_EQ(CharacterPosition(list, u'"'), 79);
    EXPECT_EQ(CharacterPosition(list, u'χ'), CharacterPosition(list, u'γ') + 2);
    EXPECT_EQ(CharacterPosition(list, u'-'), 73);
    EXPECT_EQ(CharacterPosition(list, u'~'), 0);
    EXPECT_EQ(CharacterPosition(list, u'ω'), 152);
    // The second character begins at the first character's width.
    EXPECT_FLOAT_EQ(list.CharPositions[1].x, list.CharPositions[0].width);

    TChar_triangle_list missing;
    missing.FontFileName = "/nonexistent/FreeSans.ttf";
    missing.CharacterSet = LetterCharacterSet;
    // An unreadable font file makes the build fail and leaves no positions behind.
    EXPECT_FALSE(BuildCharTriangleLists(missing));
    EXPECT_TRUE(missing.CharPositions.empty());
}
