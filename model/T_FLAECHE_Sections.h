#pragma once
// Small helpers of the surface code for sections used as 3D point lists.
#include "T_Profil.h"

#include <memory>

inline int SectionPointCount(const TProfil &s) { return s.PointCount(); }

inline PUNKT3D SectionPoint(const TProfil &s, int i)
{
    const TKoordinate &k = s.Points[static_cast<std::size_t>(i)];
    return {k.X, k.Y, k.Z};
}

inline void SetSectionPoint(TProfil &s, int i, const PUNKT3D &p)
{
    s.Points[static_cast<std::size_t>(i)] = {p.x, p.y, p.z};
}

// The last point: the leading edge of a mean line or drawing section.
inline PUNKT3D LeadingEdge(const TProfil &s)
{
    return s.PointCount() > 0 ? SectionPoint(s, s.PointCount() - 1) : PUNKT3D{};
}

// A copy with points, names and coefficients, without the hinge data.
inline std::unique_ptr<TProfil> CopySection(const TProfil &s) { return s.CopyRange(0, s.PointCount() - 1); }
