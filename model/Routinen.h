#pragma once
// Free routines shared by the whole model: number text (reading numbers typed
// with "." or ",", writing fixed decimals independent of the user's locale),
// rounding, colour conversion, segment numbers, and the geometric routines
// (rotations, plane normal, cubic curve pieces, interpolation).
#include "T_PUNKT.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Raised when a text is not a number.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text of a caught exception for a message to the user. Our own
// exceptions carry German texts; the standard library's texts for a lack of
// memory ("std::bad_alloc", "vector::_M_realloc_insert") are replaced by ours.
std::string ExceptionText(const std::exception &e);

// A text read from a file, in quotes for a message: control characters (a
// zero byte would end the message box's text there) shown as "?", and cut
// after 40 characters with "…" (a binary file's first line filled a box
// taller than the screen).
std::string QuotedForMessage(std::string_view text);

// The user's decimal separator. Our conversions never switch it; they pass the
// separator explicitly. InitPlatformDecimalSeparator takes it from the C
// library's current locale (the application sets that locale at start).
extern char PlatformDecimalSeparator;
void InitPlatformDecimalSeparator();
// The separator for the C library's decimal mark: ',' for a comma, '.' for
// a point and for any other mark.
char DecimalSeparatorOf(const char *mark);

// Reads a number with "." or "," as the decimal separator, blanks around it,
// an optional sign and an optional exponent. Digit grouping ("1.000,5"), empty
// text, infinities, NaN and numbers beyond the double range throw EConvertError.
double StrToFloatAny(std::string_view text);

// Fixed-point text with exactly `decimals` digits, rounded to nearest; "+Inf"
// and "-Inf" for infinities, "NaN" for not-a-number. With separator ',' the
// point becomes a comma. maxLen >= 1 cuts the text to that many characters.
std::string FloatToStrFixed(double x, int maxLen, int decimals, char separator);
inline void FloatToStrFixed(std::string &text, double x, int maxLen, int decimals, char separator)
{
    text = FloatToStrFixed(x, maxLen, decimals, separator);
}

// General format (15 significant digits, trailing zeros dropped, exponent for
// very large or small values) with a decimal comma.
std::string FloatToStrComma(double x);

// x rounded to `digits` decimals through its fixed text; infinities give 1e18,
// NaN stays NaN.
double RoundToDigits(double x, int digits);

// exp(e * ln b) with the sign rules for negative bases and integral exponents;
// 0 for base 0 and for negative bases with fractional exponents.
double RealPower(double base, double exponent);

// The platform's colour value: red in the low byte, green, blue. Values with
// the high byte set name system colours.
using TColor = std::int32_t;
using RGBAColor = std::array<float, 4>;

// Resolves system colours to RGB. The platform layer installs the real
// resolver; without one, the low 24 bits are taken.
using SystemColorResolver = TColor (*)(TColor);
void SetSystemColorResolver(SystemColorResolver resolver);
TColor ColorToRGB(TColor colour);

TColor ContrastColor(TColor background);
void ColorToGLColor(RGBAColor &rgba, TColor colour, float alpha);
TColor GLColorToColor(const RGBAColor &rgba);

// Segment numbers: a new scene resets the counter; the first segment gets 1.
extern std::int32_t SegmentIdCounter;
std::int32_t NextSegmentId();

// --- geometric routines (angles in radians) ---
double PointDistance(const PUNKT3D &a, const PUNKT3D &b);
// Angle opposite side a of a triangle with sides a, b, c.
double LawOfCosinesAngle(double a, double b, double c);
// r = v / |v|; a zero vector stays zero.
void NormalizeVector(PUNKT3D &r, const PUNKT3D &v);
void PlaneNormal(PUNKT3D &n, const PUNKT3D &a, const PUNKT3D &b, const PUNKT3D &c);
// axis 0 = x, 1 = y, 2 = z. About y the rotation is right-handed by +angle,
// about x and z right-handed by -angle.
PUNKT3D RotateAboutAxis(PUNKT3D &p, const PUNKT3D &centre, int axis, double angle);
// Right-handed rotation by -angle about the directed axis from a to b.
void RotateAboutLine(const PUNKT3D &a, const PUNKT3D &b, PUNKT3D &p, double angle);
// plane 1 = x-z, 0 = y-z, 2 = x-y; same result as RotateAboutAxis(plane).
PUNKT3D RotateInPlane(PUNKT3D &p, const PUNKT3D &centre, int plane, double angle);
void CatmullRomCoefficients(const PUNKT3D &P0, const PUNKT3D &P1, const PUNKT3D &P2, const PUNKT3D &P3,
                            PUNKT3D &A, PUNKT3D &B, PUNKT3D &C, PUNKT3D &D);
void EvalCubicPoint(PUNKT3D &r, const PUNKT3D &A, const PUNKT3D &B, const PUNKT3D &C, const PUNKT3D &D,
                    double t, double divisor);
double LinearInterpolate(double x0, double x1, double y0, double y1, double x);

// a / b, or 0 where the quotient has no meaning (zero or undefined divisor,
// undefined result): coefficients of degenerate strips and surfaces.
double Quotient(double a, double b);
