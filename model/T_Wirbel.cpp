/*
 * Builds, copies and measures straight vortex segments; Length and Direction follow the end points
 * only when UpdateGeometry is called after they change.
 */
#include "T_Wirbel.h"

#include <algorithm>

TWirbel::TWirbel() : Color(VortexColour) {}

TWirbel *TWirbel::Clone() const
{
    auto *w = new TWirbel;
    CloneInto(*w);
    return w;
}

void TWirbel::CloneInto(TWirbel &w) const
{
    w.StartPoint = StartPoint;
    w.EndPoint = EndPoint;
    w.Color = Color;
    w.Length = Length;
    w.Strength = Strength;
    w.Kind = Kind;
    w.Direction = Direction;
    w.LocalVelocity = LocalVelocity;
    // The copy points back at this segment, while box, panel and exclusion start empty.
    w.Source = const_cast<TWirbel *>(this);
    w.Panel = nullptr;
    w.Box = {};
    w.Excluded = 0;
}

void TWirbel::UpdateGeometry()
{
    Length = DistancePunkt3D(StartPoint, EndPoint);
    // Equal end points give Length 0 and a NaN Direction, and ViewOfSegment then counts every
    // field point as on the line.
    Direction = (EndPoint - StartPoint) * (1.0 / Length);
}

void TWirbel::UpdateBox()
{
    Box = {std::min(StartPoint.x, EndPoint.x), std::max(StartPoint.x, EndPoint.x),
           std::min(StartPoint.y, EndPoint.y), std::max(StartPoint.y, EndPoint.y),
           std::min(StartPoint.z, EndPoint.z), std::max(StartPoint.z, EndPoint.z)};
}
