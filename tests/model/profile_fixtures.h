#pragma once
// Small hand-made profiles for the profile tests.
#include "T_Profil.h"

#include <utility>
#include <vector>

inline TProfil ProfileFromXZ(const std::vector<std::pair<double, double>> &xz)
{
    TProfil p;
    for (const auto &[x, z] : xz)
        p.AddPoint(x, 0, z);
    return p;
}
