// Standard-atmosphere table in both directions.
#include "Atmosphaere.h"

#include <gtest/gtest.h>

namespace {

TEST(Atmosphere, DensityAtAltitude)
{
    // Heights above 25000 m give 0.04 and heights below 0 give 1.225.
    const struct {
        double h, rho;
    } cases[] = {{500, 1.1685}, {25000, 0.04}, {30000, 0.04}, {-100, 1.225}, {1000, 1.112}, {0, 1.225},
                 {24500, 0.0435}, {6000, 0.66}};
    for (auto c : cases)
        EXPECT_NEAR(DensityAtAltitude(c.h), c.rho, 1e-12) << c.h;
}

TEST(Atmosphere, AltitudeAtDensity)
{
    // Densities above 1.225 give at most 0 m: 1.2251 still gives 0, but 1.3 gives -1. Densities
    // below 0.04 give 25000 m.
    const struct {
        double rho, h;
    } cases[] = {{1.225, 0}, {1.2251, 0}, {1.3, -1}, {0.04, 25000}, {0.01, 25000}, {1.1685, 500}, {0.66, 6000}};
    for (auto c : cases)
        EXPECT_NEAR(AltitudeAtDensity(c.rho), c.h, 1e-8) << c.rho;
}

TEST(Atmosphere, BothDirectionsAreInverse)
{
    // Steps of 737 m test the round trip at heights that fall between round numbers.
    for (double h = 0; h < 25000; h += 737)
        EXPECT_NEAR(AltitudeAtDensity(DensityAtAltitude(h)), h, 1e-7) << h;
}

} // namespace
