/*
 * Converts between altitude and air density by piecewise linear interpolation in one shared table
 * of 26 points, spaced 1000 m apart.
 */
#include "Atmosphaere.h"

namespace {
constexpr int Points = 26;
constexpr double Altitudes[Points] = {0,     1000,  2000,  3000,  4000,  5000,  6000,  7000,  8000,
                                      9000,  10000, 11000, 12000, 13000, 14000, 15000, 16000, 17000,
                                      18000, 19000, 20000, 21000, 22000, 23000, 24000, 25000};
constexpr double Densities[Points] = {1.225, 1.112, 1.007, 0.909, 0.819, 0.736, 0.66,  0.59,  0.526,
                                      0.467, 0.414, 0.365, 0.312, 0.267, 0.228, 0.195, 0.166, 0.142,
                                      0.122, 0.104, 0.089, 0.076, 0.065, 0.055, 0.047, 0.04};
} // namespace

double DensityAtAltitude(double h)
{
    double result = 1.225;
    // Every interval is tested, but at most one matches because the intervals are half-open. For
    // example, h = 1500 lies in [1000, 2000) and gives 1.112 + (1.007 - 1.112) * 0.5 = 1.0595.
    for (int i = 0; i < Points - 1; ++i)
        if (Altitudes[i] <= h && h < Altitudes[i + 1])
            result = Densities[i] + (Densities[i + 1] - Densities[i]) * (h - Altitudes[i]) /
                                        (Altitudes[i + 1] - Altitudes[i]);
    if (h >= Altitudes[Points - 1])
        result = Densities[Points - 1];
    return result;
}

double AltitudeAtDensity(double rho)
{
    // The threshold lies just above the table's 1.225, so 1.225 itself still maps to 0 m, while
    // densities between 1.225 and 1.2251 find no interval and also keep 0.
    if (rho > 1.2251)
        return -1.0;
    double result = 0.0;
    // Density falls with altitude, so each interval is (lower, upper]. For example, rho = 1.0595
    // gives 1000 + 1000 * (1.0595 - 1.112) / (1.007 - 1.112) = 1500.
    for (int i = 0; i < Points - 1; ++i)
        if (Densities[i + 1] < rho && rho <= Densities[i])
            result = Altitudes[i] + (Altitudes[i + 1] - Altitudes[i]) * (rho - Densities[i]) /
                                        (Densities[i + 1] - Densities[i]);
    if (rho <= Densities[Points - 1])
        result = Altitudes[Points - 1];
    return result;
}
