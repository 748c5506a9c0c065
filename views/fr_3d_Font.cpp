/*
 * Turns a glyph outline into 3D letter geometry. The constructor splits the outline's points into
 * contours at ContourEnds, turns each contour so that an on-curve point leads, flattens it with
 * FlattenContour and, unless Method is 0, hands the flat polygons to TriangulatePolygons.
 * Triangulation first unites the polygons with Clipper in integer coordinates. It then feeds the
 * united paths to the GLU tessellator, whose callbacks collect triangles in a TTessState passed as
 * the polygon data.
 */
#include "fr_3d_Font.h"

#include <clipper.hpp>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <iterator>

#ifndef CALLBACK
#define CALLBACK
#endif

bool TDreieck::ComputeNormal()
{
    const std::array<double, 3> a{P2[0] - P1[0], P2[1] - P1[1], P2[2] - P1[2]};
    const std::array<double, 3> b{P3[0] - P2[0], P3[1] - P2[1], P3[2] - P2[2]};
    const std::array<double, 3> n{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    // A triangle without area gives len 0, and a NaN coordinate gives NaN, which fails len > 0;
    // either way Normal is left untouched.
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (!(len > 0.0) || !std::isfinite(len))
        return false;
    Normal = {n[0] / len, n[1] / len, n[2] / len};
    return true;
}

void MarkContourKinds(TGlyph_polygon &contour)
{
    const std::size_t n = contour.Points.size();
    for (std::size_t i = 0; i < n; ++i)
        contour.Points[i].Kind = i == 0 ? 0 : (i + 1 == n ? 1 : 2);
}

bool StartOnCurve(TGlyph_polygon &contour)
{
    auto &pts = contour.Points;
    auto lastOn = std::find_if(pts.rbegin(), pts.rend(), [](const TPolygon_punkt &p) { return p.IsControl == 0; });
    if (lastOn == pts.rend())
        return false;
    // Moving the last point to the front until an on-curve point leads: the
    // last on-curve point becomes the first.
    std::rotate(pts.begin(), std::prev(lastOn.base()), pts.end());
    // The rotation moved the first and last points, so the kinds are marked again.
    MarkContourKinds(contour);
    return true;
}

TGlyph_polygon FlattenContour(const TGlyph_polygon &contour, int Steps)
{
    TGlyph_polygon flat;
    const auto &src = contour.Points;
    // Step 2 reads the point before each control point, so the first point must be on the curve,
    // as StartOnCurve arranges.
    if (src.size() < 2 || src.front().IsControl != 0)
        return flat;

    // 1. Implied points between consecutive control points.
    std::vector<TPolygon_punkt> p;
    p.reserve(src.size() * 2);
    for (std::size_t i = 0; i < src.size(); ++i) {
        p.push_back(src[i]);
        // No midpoint is added across the closing edge: the first point is on the curve, so the
        // last and first points are never both control points.
        if (i + 1 < src.size() && src[i].IsControl && src[i + 1].IsControl)
            p.push_back({(src[i].X + src[i + 1].X) / 2.0, (src[i].Y + src[i + 1].Y) / 2.0, 0, 2});
    }

    // 2. Control points become the inner points of their quadratic curve.
    const std::size_t m = p.size();
    for (std::size_t i = 0; i < m; ++i) {
        if (!p[i].IsControl) {
            flat.Points.push_back({p[i].X, p[i].Y, 0, 2});
            continue;
        }
        const TPolygon_punkt &a = p[i - 1]; // i > 0: the contour starts on the curve
        const TPolygon_punkt &c = p[i];
        // The last control point curves back to p[0].
        const TPolygon_punkt &b = p[(i + 1) % m];
        // With Steps 4, t = 0.25, 0.5 and 0.75 give three points between a and b. With Steps 1 or
        // less the control point leaves nothing, and a and b are joined straight.
        for (int k = 1; k < Steps; ++k) {
            const double t = double(k) / Steps, u = 1.0 - t;
            flat.Points.push_back(
                {u * u * a.X + 2.0 * u * t * c.X + t * t * b.X, u * u * a.Y + 2.0 * u * t * c.Y + t * t * b.Y, 0, 2});
        }
    }
    return flat;
}

namespace {

// Flattened points are fractions of 1/64 pixel; Clipper works in integers.
constexpr double ClipperScale = 1024.0;

struct TTessState {
    std::vector<std::array<double, 2>> Vertices;   // of the current triangle
    // A deque, because push_back keeps the addresses of earlier elements valid, and the
    // tessellator holds the pointers that TessCombine hands out until the polygon ends.
    std::deque<std::array<GLdouble, 3>> Extra;     // points the tessellator adds
    std::vector<TDreieck> Triangles;
};

// Begin, end, edge flag and error record nothing; only the edge-flag callback's presence matters.
void CALLBACK TessBegin(GLenum, void *) {}
void CALLBACK TessEdgeFlag(GLboolean, void *) {}
void CALLBACK TessEnd(void *) {}
void CALLBACK TessError(GLenum, void *) {}

void CALLBACK TessVertex(void *vertex, void *data)
{
    auto *s = static_cast<TTessState *>(data);
    const auto *v = static_cast<const GLdouble *>(vertex);
    s->Vertices.push_back({v[0], v[1]});
    // Triangles arrive as three consecutive vertices each, since the edge-flag callback rules out
    // fans and strips.
    if (s->Vertices.size() < 3)
        return;
    TDreieck d;
    d.P1 = {s->Vertices[0][0], s->Vertices[0][1], 0.0};
    d.P2 = {s->Vertices[1][0], s->Vertices[1][1], 0.0};
    d.P3 = {s->Vertices[2][0], s->Vertices[2][1], 0.0};
    s->Vertices.clear();
    if (!d.ComputeNormal())
        return;
    // Swapping two corners reverses the winding, so a triangle facing -z then faces +z. The second
    // ComputeNormal cannot fail, because the area is unchanged.
    if (d.Normal[2] < 0.0) {
        std::swap(d.P1, d.P2);
        d.ComputeNormal();
    }
    s->Triangles.push_back(d);
}

void CALLBACK TessCombine(GLdouble coords[3], void *[4], GLfloat[4], void **out, void *data)
{
    auto *s = static_cast<TTessState *>(data);
    s->Extra.push_back({coords[0], coords[1], coords[2]});
    *out = s->Extra.back().data();
}

} // namespace

std::vector<TDreieck> TriangulatePolygons(const std::vector<TGlyph_polygon> &polygons)
{
    ClipperLib::Paths paths;
    for (const TGlyph_polygon &poly : polygons) {
        // Fewer than three points enclose no area.
        if (poly.Points.size() < 3)
            continue;
        ClipperLib::Path path;
        for (const TPolygon_punkt &p : poly.Points)
            path.push_back({ClipperLib::cInt(std::llround(p.X * ClipperScale)),
                            ClipperLib::cInt(std::llround(p.Y * ClipperScale))});
        paths.push_back(std::move(path));
    }
    ClipperLib::Paths united;
    ClipperLib::Clipper clipper;
    clipper.AddPaths(paths, ClipperLib::ptSubject, true);
    // Nonzero fill merges overlapping contours of one orientation, while an inner contour wound
    // the other way stays a hole in the union.
    clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);

    std::vector<std::vector<std::array<GLdouble, 3>>> coords;
    for (const ClipperLib::Path &path : united) {
        std::vector<std::array<GLdouble, 3>> c;
        for (const ClipperLib::IntPoint &ip : path)
            c.push_back({ip.X / ClipperScale, ip.Y / ClipperScale, 0.0});
        coords.push_back(std::move(c));
    }

    TTessState state;
    GLUtesselator *tess = gluNewTess();
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, (void(CALLBACK *)())TessBegin);
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, (void(CALLBACK *)())TessVertex);
    gluTessCallback(tess, GLU_TESS_END_DATA, (void(CALLBACK *)())TessEnd);
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, (void(CALLBACK *)())TessError);
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, (void(CALLBACK *)())TessCombine);
    // With an edge-flag callback the tessellator gives plain triangles only.
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, (void(CALLBACK *)())TessEdgeFlag);
    // Odd winding fills the area between an outer path of the union and its holes.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessNormal(tess, 0.0, 0.0, 1.0);
    gluTessBeginPolygon(tess, &state);
    // coords must outlive gluTessEndPolygon, because the tessellator keeps the vertex pointers
    // until the polygon ends.
    for (auto &c : coords) {
        gluTessBeginContour(tess);
        for (auto &v : c)
            gluTessVertex(tess, v.data(), v.data());
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    return std::move(state.Triangles);
}

T3D_Glyph::T3D_Glyph(const TGlyphOutline &glyph, int Steps, int Method) : Outline(glyph)
{
    ContourCount = int(glyph.ContourEnds.size());
    int first = 0;
    for (int end : glyph.ContourEnds) {
        TGlyph_polygon contour;
        // A contour end beyond the point list is cut off at its size, and a point without a flag
        // byte counts as a control point.
        for (int i = first; i <= end && i < int(glyph.Points.size()); ++i) {
            TPolygon_punkt p;
            p.X = double(glyph.Points[i][0]);
            p.Y = double(glyph.Points[i][1]);
            const bool onCurve = i < int(glyph.Flags.size()) && (glyph.Flags[i] & 1);
            p.IsControl = onCurve ? 0 : 1;
            contour.Points.push_back(p);
        }
        MarkContourKinds(contour);
        first = end + 1;
        Contours.push_back(std::move(contour));
    }
    // The rotation happens in Contours itself, so every kept contour there starts on the curve.
    for (TGlyph_polygon &contour : Contours) {
        // A contour without a point on the curve cannot be walked: left out.
        if (!StartOnCurve(contour))
            continue;
        TGlyph_polygon flat = FlattenContour(contour, Steps);
        // A flattened polygon of fewer than three points encloses nothing and is dropped.
        if (flat.Points.size() >= 3)
            FlatContours.push_back(std::move(flat));
    }
    if (Method != 0)
        Triangles = TriangulatePolygons(FlatContours);
}
