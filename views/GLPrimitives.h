#pragma once
// Small OpenGL drawings of the 3D view, in drawing coordinates of the current
// model-view frame and colour: a solid arrow, an angle arc and a lit
// curved-arrow symbol.
#include "T_PUNKT.h"

#include <GL/gl.h>

// A model point (x, y, z) is drawn at (x, z, -y): the model's up axis is the
// drawing's y axis, its span runs along the drawing's -z axis.
inline PUNKT3D ViewMapping(const PUNKT3D &p) { return {p.x, p.z, -p.y}; }
inline void MappedVertex(const PUNKT3D &p) { glVertex3d(p.x, p.z, -p.y); }
inline void MappedVertex(double x, double y, double z) { glVertex3d(x, z, -y); }
inline void MappedNormal(const PUNKT3D &n) { glNormal3d(n.x, n.z, -n.y); }

void DrawArrow(double X1, double Y1, double Z1, double X2, double Y2, double Z2, double Radius);
void DrawAngleArc(double FromAngle, double ToAngle, double Step, double Radius);
void DrawCurvedArrow(double Radius);
