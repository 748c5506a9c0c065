#pragma once
// Standard atmosphere: air density from altitude and back, by linear
// interpolation in one fixed table of 26 points (0 to 25000 m).

// Density [kg/m^3] at altitude h [m]; 1.225 below the table, 0.04 above it.
double DensityAtAltitude(double h);
// Altitude [m] at density rho [kg/m^3]; 25000 for 0.04 or less, -1 for a
// density above 1.2251 (then the density is kept as entered).
double AltitudeAtDensity(double rho);
