#pragma once
// The geometry of one 3D letter: the glyph's TrueType outline read into
// contours, each contour flattened into a polygon (quadratic curves replaced
// by points along them), and the filled outline cut into triangles facing +z.
#include <array>
#include <vector>

// A glyph outline as the font gives it: points in 1/64 pixel, one flag byte
// per point (bit 0 set: on the curve) and the index of each contour's last
// point.
struct TGlyphOutline {
    std::vector<std::array<long, 2>> Points;
    std::vector<unsigned char> Flags;
    std::vector<int> ContourEnds;
};

struct TPolygon_punkt {
    double X = 0.0;
    double Y = 0.0;
    int IsControl = 0; // 1 off-curve control point, 0 on the curve
    int Kind = 2;      // 0 first point of its contour, 1 last, 2 any other
};

struct TGlyph_polygon {
    std::vector<TPolygon_punkt> Points;
};

struct TDreieck {
    std::array<double, 3> P1{}, P2{}, P3{};
    std::array<double, 3> Normal{};
    // Normal := the normalised (P2 - P1) x (P3 - P2); false (Normal left as
    // it was) for a triangle without area.
    bool ComputeNormal();
};

class T3D_Glyph {
public:
    // Reads the contours, turns each so that it starts on the curve, flattens
    // them with Steps points per curve piece and, unless Method is 0,
    // triangulates the filled outline.
    T3D_Glyph(const TGlyphOutline &glyph, int Steps, int Method);

    TGlyphOutline Outline;
    int ContourCount = 0;
    std::vector<TGlyph_polygon> Contours;
    std::vector<TGlyph_polygon> FlatContours;
    std::vector<TDreieck> Triangles;
};

// Marks the first point Kind 0, the last 1 and the others 2.
void MarkContourKinds(TGlyph_polygon &contour);

// Moves the last point to the front until the contour starts with a point
// on the curve. False, contour unchanged, when it has no such point.
bool StartOnCurve(TGlyph_polygon &contour);

// The contour with the midpoint of every two consecutive control points
// added as a point on the curve, and every control point replaced by the
// Steps - 1 inner points of its quadratic curve. A contour of fewer than two
// points, or one without a point on the curve, gives an empty polygon.
TGlyph_polygon FlattenContour(const TGlyph_polygon &contour, int Steps);

// Triangles of the area the polygons enclose (their union, holes left open),
// in the plane z = 0 with their normals towards +z. Triangles without area
// are left out.
std::vector<TDreieck> TriangulatePolygons(const std::vector<TGlyph_polygon> &polygons);
