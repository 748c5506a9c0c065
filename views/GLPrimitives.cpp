/*
 * Draws fixed shapes with OpenGL and GLU in the current model-view frame. There is a solid arrow
 * from GLU cylinders and disks placed by ArrowPlacement, an arc as a line strip of AngleArcPoints,
 * and a flat curved-arrow symbol built face by face.
 */
#include "GLPrimitives.h"

#include "Routinen.h"
#include "View3DMath.h"

#include <GL/glu.h>

#include <cmath>

namespace {

// One quadric per piece, filled with smooth normals.
struct TQuadric {
    GLUquadric *q = gluNewQuadric();
    TQuadric()
    {
        gluQuadricDrawStyle(q, GLU_FILL);
        gluQuadricNormals(q, GLU_SMOOTH);
    }
    ~TQuadric() { gluDeleteQuadric(q); }
};

void Cylinder(double base, double top, double height)
{
    TQuadric c;
    gluCylinder(c.q, base, top, height, 32, 1);
}

void Disk(double radius)
{
    TQuadric d;
    gluDisk(d.q, 0.0, radius, 32, 1);
}

// The normal comes from the first three points only, so a fourth corner off their plane is lit
// with their normal; the fill mode set here stays in effect after the call.
void Face(const PUNKT3D &a, const PUNKT3D &b, const PUNKT3D &c, const PUNKT3D *d = nullptr)
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    PUNKT3D n;
    PlaneNormal(n, a, b, c);
    glBegin(d ? GL_QUADS : GL_TRIANGLES);
    glNormal3d(n.x, n.y, n.z);
    for (const PUNKT3D *p : {&a, &b, &c, d})
        if (p)
            glVertex3d(p->x, p->y, p->z);
    glEnd();
}

} // namespace

void DrawArrow(double X1, double Y1, double Z1, double X2, double Y2, double Z2, double Radius)
{
    const TArrowPlacement a = ArrowPlacement({X1, Y1, Z1}, {X2, Y2, Z2}, Radius);
    glPushMatrix();
    glTranslated(X1, Y1, Z1);
    // A non-zero AboutX alone turns the z axis onto the arrow, otherwise z then y; GLU draws
    // cylinders along +z from the origin.
    if (a.AboutX != 0.0) {
        glRotated(a.AboutX, 1.0, 0.0, 0.0);
    } else {
        glRotated(a.AboutZ, 0.0, 0.0, 1.0);
        glRotated(a.AboutY, 0.0, 1.0, 0.0);
    }
    // The head cone narrows from HeadRadius to a point beyond the shaft's end, with a disk closing
    // its base.
    glTranslated(0.0, 0.0, a.ShaftLength);
    Cylinder(a.HeadRadius, 0.0, a.HeadLength);
    Disk(a.HeadRadius);
    glTranslated(0.0, 0.0, -a.ShaftLength);
    Cylinder(a.Radius, a.Radius, a.ShaftLength);
    Disk(a.Radius);
    glPopMatrix();
}

void DrawAngleArc(double FromAngle, double ToAngle, double Step, double Radius)
{
    glBegin(GL_LINE_STRIP);
    for (const PUNKT3D &p : AngleArcPoints(FromAngle, ToAngle, Step, Radius))
        glVertex3d(p.x, p.y, p.z);
    glEnd();
}

void DrawCurvedArrow(double Radius)
{
    const double R = Radius;
    const double zb = -0.05 * R, zt = 0.05 * R;
    // Angles run from +y towards +x: 0 degrees lies at (0, r), 90 at (r, 0).
    auto at = [](double angleDeg, double r, double z) {
        const double a = angleDeg * M_PI / 180.0;
        return PUNKT3D{r * std::sin(a), r * std::cos(a), z};
    };
    // 121 one-degree steps cover 0 to 121 degrees of a band from R to 1.2R wide and 0.1R thick.
    for (int t = 0; t <= 120; ++t) {
        const double a0 = t, a1 = t + 1.0;
        const double ri = R, ro = 1.2 * R;
        PUNKT3D p[4];
        // bottom and top faces between the two radii
        for (double z : {zb, zt}) {
            p[0] = at(a0, ri, z), p[1] = at(a0, ro, z), p[2] = at(a1, ro, z), p[3] = at(a1, ri, z);
            Face(p[0], p[1], p[2], &p[3]);
        }
        // inner and outer rims between the two faces
        for (double r : {ri, ro}) {
            p[0] = at(a0, r, zb), p[1] = at(a1, r, zb), p[2] = at(a1, r, zt), p[3] = at(a0, r, zt);
            Face(p[0], p[1], p[2], &p[3]);
        }
    }
    // The head at the 0-degree end, pointing towards decreasing angles.
    const PUNKT3D tri[3] = {{0.0, 0.8 * R, 0.0}, {0.0, 1.4 * R, 0.0}, {-0.3 * R, 1.1 * R, 0.0}};
    auto lifted = [&](int i, double z) { return PUNKT3D{tri[i].x, tri[i].y, z}; };
    Face(lifted(0, zb), lifted(1, zb), lifted(2, zb));
    Face(lifted(0, zt), lifted(1, zt), lifted(2, zt));
    // Each triangle edge i to j gets a side quad from bottom to top; d is a named point because
    // Face takes the fourth corner by pointer.
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const PUNKT3D d = lifted(i, zt);
        Face(lifted(i, zb), lifted(j, zb), lifted(j, zt), &d);
    }
}
