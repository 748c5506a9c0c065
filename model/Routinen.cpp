/*
 * Reads and writes numbers as text without relying on the C locale. StrToFloatAny checks the
 * grammar itself and passes a point-separated copy to std::from_chars. The writers use
 * std::to_chars and change the point to a comma only when asked. RoundToDigits goes through
 * FloatToStrFixed and back, so it rounds exactly as the number is displayed. The colour routines
 * share one installed resolver, segment numbers come from one global counter, and the geometric
 * routines change PUNKT3D values in place or fill output references.
 */
#include "Routinen.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <new>
#include <system_error>

// Holds the point until InitPlatformDecimalSeparator runs; the conversions in this file never
// change it.
char PlatformDecimalSeparator = '.';
std::int32_t SegmentIdCounter = 0;

// A null mark also gives the point, because the test stops before reading it. Only the exact
// one-character text "," gives a comma, so a mark like ",," also gives the point.
char DecimalSeparatorOf(const char *mark)
{
    // Numbers are written and read with a comma or a point. A locale whose
    // mark is another one (the Arabic decimal separator, two bytes in UTF-8)
    // gets the point: its first byte alone was written into the fields, and
    // the propeller program could not read its own current back.
    return mark && mark[0] == ',' && mark[1] == '\0' ? ',' : '.';
}

void InitPlatformDecimalSeparator()
{
    // localeconv reports the locale set by the last setlocale, so this has to run after the
    // application sets its locale; calling it again picks up a later change.
    const std::lconv *lc = std::localeconv();
    PlatformDecimalSeparator = DecimalSeparatorOf(lc ? lc->decimal_point : nullptr);
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The message quotes the whole text as passed in, blanks included, so it shows what the user
// typed.
[[noreturn]] void NotANumber(std::string_view text)
{
    throw EConvertError("\"" + std::string(text) + "\" ist keine gültige Zahl");
}

// The power of ten of the first non-zero digit of a validated number text
// ("-12.5e3" gives 4), the exponent taken as at most nine digits' worth.
long long DecimalOrder(const std::string &plain)
{
    // Only the mantissa before 'e' decides the digit position; the exponent is added at the end.
    const std::size_t e = plain.find('e');
    const std::string mantissa = plain.substr(0, e);
    // Without a point, find gives npos and min clamps it to the size, so the point counts as
    // standing after the last digit.
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    long long order = 0;
    // For "-12.5e3" the mantissa "-12.5" has its point at 3 and its first non-zero digit at 1, so
    // the order is 3 - 1 - 1 = 1, and exponent 3 makes 4. In "0.0001" the digit at 5 lies past the
    // point at 1, giving -4.
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first != std::string::npos)
        order = first < point ? static_cast<long long>(point - first) - 1
                              : -static_cast<long long>(first - point);
    if (e != std::string::npos) {
        long long exponent = 0;
        std::size_t i = e + 1;
        const bool negative = i < plain.size() && plain[i] == '-';
        if (i < plain.size() && (plain[i] == '-' || plain[i] == '+'))
            ++i;
        for (; i < plain.size(); ++i)
            exponent = std::min(exponent * 10 + (plain[i] - '0'), 999999999LL);
        order += negative ? -exponent : exponent;
    }
    return order;
}
} // namespace

double StrToFloatAny(std::string_view text)
{
    // Only spaces and tabs are stripped from the two ends. Any other whitespace, such as a
    // trailing newline, later fails the grammar and throws.
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b]))
        ++b;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    const std::string_view t = text.substr(b, e - b);

    // Validate: [sign] digits [sep digits] [(e|E) [sign] digits], one separator at most.
    std::string plain; // the same number with "." as separator, without a leading "+"
    plain.reserve(t.size());
    std::size_t i = 0;
    // A leading '-' is kept in plain and a '+' is dropped, because std::from_chars does not accept
    // a leading plus sign.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-')
            plain += '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool separatorSeen = false;
    // Both '.' and ',' become '.', so "1,5" and "1.5" read the same. A second separator of either
    // kind throws, which is how grouped text like "1.000,5" is refused.
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (IsDigit(c)) {
            ++mantissaDigits;
            plain += c;
        } else if (c == '.' || c == ',') {
            if (separatorSeen)
                NotANumber(text);
            separatorSeen = true;
            plain += '.';
        } else {
            break;
        }
    }
    // A lone sign or separator, such as "-" or ",", has no digits and is refused here; ".5" and
    // "5." pass this check with one digit each.
    if (mantissaDigits == 0)
        NotANumber(text);
    // Anything after the mantissa must be a complete exponent that reaches the end of the text, so
    // "1e", "1e+" and "1e5x" all throw.
    if (i < t.size()) {
        if (t[i] != 'e' && t[i] != 'E')
            NotANumber(text);
        plain += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            plain += t[i++];
        int expDigits = 0;
        for (; i < t.size() && IsDigit(t[i]); ++i, ++expDigits)
            plain += t[i];
        if (expDigits == 0 || i != t.size())
            NotANumber(text);
    }

    double value = 0.0;
    const char *first = plain.data();
    const char *last = first + plain.size();
    // The general format accepts both fixed and exponent forms; for example "+1,5e-3" arrives here
    // as "1.5e-3".
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too small to represent is zero; too large is no usable number. Which
        // one the decimal order of the first non-zero digit tells, exponent
        // included ("1000e-1" is large, "0.0001" small).
        if (DecimalOrder(plain) < 0)
            return plain[0] == '-' ? -0.0 : 0.0;
        NotANumber(text);
    }
    // A partial parse or any other error code also throws, and the isfinite test makes sure no
    // infinity is ever returned.
    if (ec != std::errc() || ptr != last || !std::isfinite(value))
        NotANumber(text);
    return value;
}

std::string FloatToStrFixed(double x, int maxLen, int decimals, char separator)
{
    std::string text;
    if (std::isnan(x)) {
        text = "NaN";
    } else if (std::isinf(x)) {
        text = x > 0 ? "+Inf" : "-Inf";
    } else {
        // decimals is held to 0..100. The largest double has 309 integer digits, so with a sign, a
        // point and 100 decimals the text still fits the 512-byte buffer.
        if (decimals < 0)
            decimals = 0;
        if (decimals > 100)
            decimals = 100;
        char buf[512];
        const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
        text.assign(buf, res.ptr);
        // A negative value that rounds to zero is written without its sign.
        if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
            text.erase(0, 1);
        // -0.004 with two decimals gives "-0.00", which the step above turns into "0.00" before
        // the separator is swapped.
        if (separator == ',')
            for (char &c : text)
                if (c == '.')
                    c = ',';
    }
    // The cut keeps the first maxLen characters, so decimals and even integer digits can be lost.
    // A maxLen of 0 or less leaves the text whole, which RoundToDigits relies on.
    if (maxLen >= 1 && static_cast<int>(text.size()) > maxLen)
        text.resize(maxLen);
    return text;
}

std::string FloatToStrComma(double x)
{
    if (std::isnan(x))
        return "NaN";
    if (std::isinf(x))
        return x > 0 ? "+Inf" : "-Inf";
    // Both +0.0 and -0.0 give "0", because the comparison treats them as equal.
    if (x == 0.0)
        return "0";
    // The largest doubles round up past the largest double in 15 digits, a
    // text that no reader takes back: they are written as the largest
    // 15-digit value below it.
    constexpr double largest15 = 1.79769313486231e308;
    if (std::abs(x) > largest15)
        x = std::copysign(largest15, x);
    // 15 significant digits; the exponent decides between fixed and scientific.
    char buf[64];
    // Scientific format with 14 decimals gives one digit before the point, 15 significant digits
    // in all, and an exponent such as "e+03", which stoi reads as 3.
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    std::string sci(buf, res.ptr);
    const std::size_t ePos = sci.find('e');
    const int exponent = std::stoi(sci.substr(ePos + 1));
    std::string mant = sci.substr(0, ePos);
    // Trailing zeros are stripped only when a point is present, so an integer text like "100"
    // keeps its zeros; a point left bare at the end is removed too.
    auto stripZeros = [](std::string s) {
        if (s.find('.') != std::string::npos) {
            while (!s.empty() && s.back() == '0')
                s.pop_back();
            if (!s.empty() && s.back() == '.')
                s.pop_back();
        }
        return s;
    };
    std::string text;
    // Exponents of 15 or more, or below -5, keep the scientific mantissa: 1e20 becomes "1E20" once
    // its zeros are stripped.
    if (exponent >= 15 || exponent < -5) {
        text = stripZeros(mant) + "E" + std::to_string(exponent);
    } else {
        // The fixed form shows the same 15 significant digits. For 1234.5 the exponent is 3,
        // giving 11 decimals and "1234.50000000000", which strips to "1234.5" and is written
        // "1234,5".
        const int decimals = std::max(0, 14 - exponent);
        res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
        text = stripZeros(std::string(buf, res.ptr));
    }
    // The comma is always used, whatever PlatformDecimalSeparator holds.
    for (char &c : text)
        if (c == '.')
            c = ',';
    return text;
}

double RoundToDigits(double x, int digits)
{
    if (std::isinf(x))
        return 1e18;
    if (std::isnan(x))
        return x;
    // The fixed text rounds the decimal form to nearest, and reading it back gives the double
    // closest to that text. Negative digits act as 0 because FloatToStrFixed clamps them.
    const std::string text = FloatToStrFixed(x, 0, digits, '.');
    double value = 0.0;
    // The text holds only a sign, digits and a point, so the fixed-format parse reads all of it.
    std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return value;
}

double RealPower(double base, double exponent)
{
    // A zero base gives 0 for every exponent, including 0 and negative exponents.
    if (base == 0.0)
        return 0.0;
    if (base > 0.0)
        return std::exp(exponent * std::log(base));
    // A negative base has a real result only for integral exponents. For (-2)^3 the code takes
    // exp(3 ln 2) = 8, and since fmod(3, 2) is 1 it returns -8; (-2)^2 returns 4.
    if (exponent == std::trunc(exponent)) {
        const double r = std::exp(exponent * std::log(-base));
        return std::fmod(exponent, 2.0) != 0.0 ? -r : r;
    }
    return 0.0;
}

namespace {
// Null until SetSystemColorResolver installs a function; every ColorToRGB call uses whatever is
// installed at the time.
SystemColorResolver g_resolver = nullptr;
}

void SetSystemColorResolver(SystemColorResolver resolver) { g_resolver = resolver; }

TColor ColorToRGB(TColor colour)
{
    // Only values with a bit set in the high byte go to the resolver, and its answer is masked as
    // well, so every path returns a 24-bit RGB value.
    if ((colour & 0xFF000000) != 0 && g_resolver)
        return g_resolver(colour) & 0x00FFFFFF;
    return colour & 0x00FFFFFF;
}

TColor ContrastColor(TColor background)
{
    const TColor c = ColorToRGB(background);
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    // The weights 61, 174 and 21 add up to 256, so the sum runs from 0 to 255 * 256 = 65280, and
    // 0x8000 lies near its middle. A dark background gets white, a light one black; pure green
    // gives 174 * 255 = 44370 and gets black.
    return 61 * r + 174 * g + 21 * b < 0x8000 ? 0xFFFFFF : 0;
}

void ColorToGLColor(RGBAColor &rgba, TColor colour, float alpha)
{
    // Red comes from the low byte. The high byte is ignored, so a system colour is not resolved
    // here.
    rgba[0] = static_cast<float>(colour & 0xFF) / 255.0f;
    rgba[1] = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
    rgba[2] = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
    rgba[3] = alpha;
}

TColor GLColorToColor(const RGBAColor &rgba)
{
    // Each byte rounds to nearest (halves to even); values outside 0..1 and
    // NaN are held to the byte range so that one channel never spills into the next.
    auto byte = [](float v) {
        const float scaled = std::nearbyint(v * 255.0f);
        // The negated test also catches NaN, because every comparison with NaN is false.
        if (!(scaled > 0.0f))
            return 0;
        return scaled > 255.0f ? 255 : static_cast<int>(scaled);
    };
    // Red 255, green 128 and blue 0 give 255 + 128 * 256 = 33023.
    return byte(rgba[0]) + byte(rgba[1]) * 256 + byte(rgba[2]) * 65536;
}

std::int32_t NextSegmentId() { return ++SegmentIdCounter; }

// --- geometric routines ---

double PointDistance(const PUNKT3D &a, const PUNKT3D &b) { return LengthPunkt3D(a - b); }

double LawOfCosinesAngle(double a, double b, double c)
{
    const double den = 2.0 * b * c;
    if (den == 0.0)
        return 0.0; // degenerate triangle: no angle to speak of
    // Three equal sides of 1 give q = (1 + 1 - 1) / 2 = 0.5, which is an angle of pi/3.
    double q = (c * c + b * b - a * a) / den;
    // Rounding can push the cosine a hair beyond +-1 for flat triangles.
    if (q > 1.0)
        q = 1.0;
    else if (q < -1.0)
        q = -1.0;
    return std::acos(q);
}

void NormalizeVector(PUNKT3D &r, const PUNKT3D &v)
{
    double l = LengthPunkt3D(v);
    if (l == 0.0)
        l = 1.0;
    r = {v.x / l, v.y / l, v.z / l};
}

void PlaneNormal(PUNKT3D &n, const PUNKT3D &a, const PUNKT3D &b, const PUNKT3D &c)
{
    PUNKT3D cr;
    // The cross product of a - b and b - c. Three collinear or coincident points give a zero
    // vector, which NormalizeVector leaves at zero.
    CrossPunkt3D(cr, a - b, b - c);
    NormalizeVector(n, cr);
}

PUNKT3D RotateAboutAxis(PUNKT3D &p, const PUNKT3D &centre, int axis, double angle)
{
    // Each case turns the offset from centre and adds centre back, so only the two coordinates off
    // the axis change; an axis outside 0..2 leaves p unchanged.
    const double c = std::cos(angle), s = std::sin(angle);
    const PUNKT3D d = p - centre;
    PUNKT3D r = d;
    switch (axis) {
    case 0:
        r = {d.x, c * d.y + s * d.z, -s * d.y + c * d.z};
        break;
    case 1:
        r = {c * d.x + s * d.z, d.y, -s * d.x + c * d.z};
        break;
    case 2:
        r = {c * d.x + s * d.y, -s * d.x + c * d.y, d.z};
        break;
    default:
        break;
    }
    // p is changed in place and is also returned by value.
    p = centre + r;
    return p;
}

void RotateAboutLine(const PUNKT3D &a, const PUNKT3D &b, PUNKT3D &p, double angle)
{
    // A and B are copies, so the caller's a and b stay untouched while B is turned along with p.
    const PUNKT3D A = a;
    PUNKT3D B = b;
    // Turning B about y by t1 = -atan2(dx, dz) brings it into the y-z plane through A. With cos t1
    // = dz/r and sin t1 = -dx/r, the new x offset dz*dx/r - dx*dz/r is 0.
    const double t1 = -std::atan2(B.x - A.x, B.z - A.z);
    RotateAboutAxis(B, A, 1, t1);
    RotateAboutAxis(p, A, 1, t1);
    // t2 is measured after the first turn. It turns B about x onto the line through A parallel to
    // z, clearing y the same way t1 cleared x.
    const double t2 = -std::atan2(B.y - A.y, B.z - A.z);
    RotateAboutAxis(B, A, 0, t2);
    RotateAboutAxis(p, A, 0, t2);
    // With the line now along z, the turn is about z through A. The centre's z is set to p.z,
    // because z plays no part in that rotation.
    RotateAboutAxis(p, {A.x, A.y, p.z}, 2, angle);
    // The two alignment turns are undone in reverse order, which brings p back into the original
    // frame.
    RotateAboutAxis(B, A, 0, -t2);
    RotateAboutAxis(p, A, 0, -t2);
    RotateAboutAxis(B, A, 1, -t1);
    RotateAboutAxis(p, A, 1, -t1);
}

PUNKT3D RotateInPlane(PUNKT3D &p, const PUNKT3D &centre, int plane, double angle)
{
    // pu and pv point at the two coordinates of p that move; any plane other than 0 and 2 uses
    // x-z, like plane 1.
    double *pu, *pv;
    double cu, cv;
    switch (plane) {
    case 0:
        pu = &p.y, pv = &p.z, cu = centre.y, cv = centre.z;
        break;
    case 2:
        pu = &p.x, pv = &p.y, cu = centre.x, cv = centre.y;
        break;
    default:
        pu = &p.x, pv = &p.z, cu = centre.x, cv = centre.z;
        break;
    }
    const double du = *pu - cu, dv = *pv - cv;
    // r is signed, negative when p lies below centre on the u axis. This lets asin, which only
    // returns -pi/2..pi/2, still recover the angle, so that (r cos phi, r sin phi) gives back (du,
    // dv).
    double r = std::sqrt(du * du + dv * dv);
    if (*pu < cu)
        r = -r;
    double phi;
    // When r is 0, p sits on centre and stays there whatever phi is.
    if (r == 0.0) {
        phi = M_PI;
    } else {
        double q = dv / r;
        // Rounding can push |dv / r| slightly past 1, where asin would return NaN.
        q = q > 1.0 ? 1.0 : (q < -1.0 ? -1.0 : q);
        phi = std::asin(q);
    }
    *pu = cu + r * std::cos(phi - angle);
    *pv = cv + r * std::sin(phi - angle);
    return p;
}

void CatmullRomCoefficients(const PUNKT3D &P0, const PUNKT3D &P1, const PUNKT3D &P2, const PUNKT3D &P3,
                            PUNKT3D &A, PUNKT3D &B, PUNKT3D &C, PUNKT3D &D)
{
    // These are twice the usual Catmull-Rom coefficients. With divisor 2, EvalCubicPoint gives 2
    // P1 / 2 = P1 at t = 0 and (A + B + C + D) / 2 = 2 P2 / 2 = P2 at t = 1, so the piece runs
    // from P1 to P2.
    A = -1.0 * P0 + 3.0 * P1 - 3.0 * P2 + P3;
    B = 2.0 * P0 - 5.0 * P1 + 4.0 * P2 - P3;
    C = P2 - P0;
    D = 2.0 * P1;
}

void EvalCubicPoint(PUNKT3D &r, const PUNKT3D &A, const PUNKT3D &B, const PUNKT3D &C, const PUNKT3D &D,
                    double t, double divisor)
{
    const double t2 = t * t, t3 = t2 * t;
    r = {(A.x * t3 + B.x * t2 + C.x * t + D.x) / divisor, (A.y * t3 + B.y * t2 + C.y * t + D.y) / divisor,
         (A.z * t3 + B.z * t2 + C.z * t + D.z) / divisor};
}

double LinearInterpolate(double x0, double x1, double y0, double y1, double x)
{
    // Equal x0 and x1 return y0 instead of dividing by zero. An x outside x0..x1 extrapolates
    // along the same line.
    if (x0 == x1)
        return y0;
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

double Quotient(double a, double b)
{
    // A zero, infinite or NaN divisor gives 0. A finite divisor can still overflow the quotient,
    // as in 1e300 / 1e-300, and that also returns 0, as does a NaN numerator.
    if (b == 0.0 || !std::isfinite(b))
        return 0.0;
    const double q = a / b;
    return std::isfinite(q) ? q : 0.0;
}

std::string QuotedForMessage(std::string_view text)
{
    // Characters are counted, not bytes. A UTF-8 continuation byte (10xxxxxx) never counts, so a
    // multibyte character is never cut in half.
    constexpr int maxCharacters = 40;
    std::string out = "\"";
    int characters = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool continuation = (byte & 0xC0) == 0x80;
        // The start of the 41st character adds the ellipsis and ends the text, so exactly 40
        // characters come out without one.
        if (!continuation && ++characters > maxCharacters) {
            out += "…";
            break;
        }
        // Bytes below 0x20 and DEL become '?'; all other bytes, multibyte sequences included, are
        // copied unchanged.
        out += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    return out + "\"";
}

std::string ExceptionText(const std::exception &e)
{
    // std::length_error is thrown when a container is asked to grow past its maximum size, and it
    // is reported as a lack of memory as well.
    if (dynamic_cast<const std::bad_alloc *>(&e) || dynamic_cast<const std::length_error *>(&e))
        return "Es ist nicht genug Arbeitsspeicher frei.";
    return e.what();
}
