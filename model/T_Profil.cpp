#include "T_Profil.h"

#include "AtomicFile.h"

#include "TextDecoding.h"

#include "Routinen.h"
#include "T_Pan2D.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

std::uint64_t TProfilIdentity::Next()
{
    // Profiles are made on several threads at once (blended strip edges).
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// ---------------------------------------------------------------- point list

TKoordinate *TProfil::GetPoint(int index)
{
    if (index < 0 || index >= PointCount())
        return nullptr;
    return &Points[static_cast<std::size_t>(index)];
}

const TKoordinate *TProfil::GetPoint(int index) const
{
    if (index < 0 || index >= PointCount())
        return nullptr;
    return &Points[static_cast<std::size_t>(index)];
}

void TProfil::InsertPoint(int index, const TKoordinate &point)
{
    if (index < 0 || index > PointCount())
        throw std::out_of_range("TProfil::InsertPoint: index " + std::to_string(index) + " outside 0.." +
                                std::to_string(PointCount()));
    Points.insert(Points.begin() + index, point);
}

void TProfil::DeletePoint(int index)
{
    if (index < 0 || index >= PointCount())
        throw std::out_of_range("TProfil::DeletePoint: index " + std::to_string(index) + " outside the list of " +
                                std::to_string(PointCount()));
    Points.erase(Points.begin() + index);
    Points.shrink_to_fit();
}

double TProfil::GetCoefficient(int index) const
{
    if (index < 0 || index >= static_cast<int>(Coefficients.size()))
        return 0.0;
    return Coefficients[static_cast<std::size_t>(index)];
}

void TProfil::SetCoefficient(int index, double value)
{
    if (index >= 0 && index < static_cast<int>(Coefficients.size()))
        Coefficients[static_cast<std::size_t>(index)] = value;
}

void TProfil::Assign(const TProfil *source)
{
    if (!source || source == this)
        return;
    Points = source->Points;
    Name = source->Name;
    FileName = source->FileName;
    Coefficients = source->Coefficients;
    MarkIndex = source->MarkIndex;
    MarkPoint = source->MarkPoint;
}

std::unique_ptr<TProfil> TProfil::CopyRange(int first, int last) const
{
    auto r = std::make_unique<TProfil>();
    r->Name = Name;
    r->FileName = FileName;
    r->Coefficients = Coefficients;
    first = std::max(first, 0);
    last = std::min(last, PointCount() - 1);
    if (last >= first)
        r->Points.assign(Points.begin() + first, Points.begin() + last + 1);
    return r;
}

void TProfil::SetDefaultProfile()
{
    // NACA 0010, trailing edge - upper side - nose - lower side - trailing edge.
    static constexpr double upper[18][2] = {
        {1.0, 0.00105},   {0.95, 0.00672},  {0.9, 0.01207}, {0.8, 0.02187},   {0.7, 0.03053}, {0.6, 0.03803},
        {0.5, 0.04412},   {0.4, 0.04837},   {0.3, 0.05002}, {0.25, 0.04952},  {0.2, 0.04782}, {0.15, 0.04455},
        {0.1, 0.03902},   {0.075, 0.035},   {0.05, 0.02962}, {0.025, 0.02178}, {0.0125, 0.01578}, {0.0, 0.0}};
    FileName = "Naca0010.dat";
    Name = "Naca0010";
    Points.clear();
    Points.reserve(35);
    for (const auto &p : upper)
        Points.push_back({p[0], 0.0, p[1]});
    for (int i = 16; i >= 0; --i)
        Points.push_back({upper[i][0], 0.0, -upper[i][1]});
}

// ---------------------------------------------------------------- coordinate files

namespace {

// A number with "." as decimal separator ("," is refused), trailing blanks
// allowed; no infinities or numbers beyond the double range.
bool ParseDotNumber(std::string_view t, double &value)
{
    if (t.empty() || t.front() == ' ' || t.find(',') != std::string_view::npos)
        return false;
    try {
        value = StrToFloatAny(t);
        return true;
    } catch (const EConvertError &) {
        return false;
    }
}

// One point line: tabs are blanks, leading blanks dropped, x up to the first
// blank, z the rest with its leading blanks dropped.
bool ParsePointLine(std::string line, TKoordinate &p)
{
    std::replace(line.begin(), line.end(), '\t', ' ');
    const std::size_t b = line.find_first_not_of(' ');
    if (b == std::string::npos)
        return false;
    const std::string_view s(line.data() + b, line.size() - b);
    const std::size_t blank = s.find(' ');
    if (blank == std::string_view::npos)
        return false;
    std::string_view second = s.substr(blank);
    second.remove_prefix(std::min(second.find_first_not_of(' '), second.size()));
    double x, z;
    if (!ParseDotNumber(s.substr(0, blank), x) || !ParseDotNumber(second, z))
        return false;
    p = {x, 0.0, z};
    return true;
}

bool IsWholeNumber(double v) { return v >= 1.0 && v <= 1e6 && v == std::floor(v); }

} // namespace

void TProfil::LoadFromFile(const std::string &fileName)
{
    namespace fs = std::filesystem;
    const std::string shortName = fs::path(fileName).filename().string();

    std::error_code ec;
    if (fs::is_regular_file(fileName, ec) && fs::file_size(fileName, ec) > static_cast<std::uintmax_t>(MaxFileSize))
        throw EProfilFileError(EProfilFileError::Reason::CannotOpen,
                               "Die Datei \"" + shortName + "\" ist zu groß für eine Profildatei.");
    std::string bytes;
    if (!ReadWholeFile(fileName, bytes, MaxFileSize))
        throw EProfilFileError(EProfilFileError::Reason::CannotOpen,
                               "Die Profildatei \"" + fileName + "\" kann nicht gelesen werden.");
    const std::vector<std::string> lines = SplitLines(BytesToUtf8(bytes));
    if (lines.empty())
        throw EProfilFileError(EProfilFileError::Reason::Empty,
                               "Die Profildatei \"" + shortName + "\" ist leer.");

    std::vector<TKoordinate> pts;
    pts.reserve(lines.size());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        TKoordinate p;
        if (ParsePointLine(lines[i], p))
            pts.push_back(p);
    }

    // The two-block layout starts with a count line ("17. 17.") that reads as a
    // point, followed by the upper and the lower side, each from the nose to
    // the trailing edge. Read as one contour it would be a wrong shape.
    if (!pts.empty() && IsWholeNumber(pts[0].X) && IsWholeNumber(pts[0].Z) &&
        static_cast<double>(pts.size() - 1) == pts[0].X + pts[0].Z)
        throw EProfilFileError(EProfilFileError::Reason::TwoBlockLayout,
                               "Die Profildatei \"" + shortName +
                                   "\" listet Ober- und Unterseite getrennt (Zeile mit Punktanzahlen). Dieses "
                                   "Format wird nicht gelesen; bitte die Koordinaten als eine Kontur von der "
                                   "Hinterkante über die Nase zur Hinterkante speichern.");
    // A point written twice in a row adds nothing to the contour, but the
    // section analysis takes two equal x for the end of the upper side: a
    // 12 % profile came out 0 % thick, with a zero-lift angle of the wrong sign.
    pts.erase(std::unique(pts.begin(), pts.end(),
                          [](const TKoordinate &a, const TKoordinate &b) { return a.X == b.X && a.Z == b.Z; }),
              pts.end());
    if (pts.size() < 3) {
        // A file written with decimal commas has its points, but none reads:
        // the message says so rather than only that points are missing.
        std::size_t commaPoints = 0;
        for (std::size_t i = 1; i < lines.size() && commaPoints < 3; ++i) {
            std::string line = lines[i];
            if (line.find(',') == std::string::npos)
                continue;
            std::replace(line.begin(), line.end(), ',', '.');
            TKoordinate p;
            if (ParsePointLine(line, p))
                ++commaPoints;
        }
        throw EProfilFileError(EProfilFileError::Reason::TooFewPoints,
                               "Die Profildatei \"" + shortName + "\" enthält weniger als drei verschiedene Punkte." +
                                   (commaPoints >= 3 ? " Ihre Zahlen sind mit Komma geschrieben; in Profildateien "
                                                       "steht ein Punkt vor den Nachkommastellen."
                                                     : ""));
    }
    if (pts.size() > static_cast<std::size_t>(MaxPoints))
        throw EProfilFileError(EProfilFileError::Reason::TooManyPoints,
                               "Die Profildatei \"" + shortName + "\" enthält mehr als " +
                                   std::to_string(MaxPoints) + " Punkte.");

    // The profile's searches take 1000000 for "beyond every coordinate"
    // (MinX); far larger numbers overflow the section values and the
    // panels built from them, and the wing could no longer be calculated.
    for (const TKoordinate &p : pts)
        if (!(std::fabs(p.X) < MaxCoordinate && std::fabs(p.Z) < MaxCoordinate))
            throw EProfilFileError(EProfilFileError::Reason::OutOfRange,
                                   "Die Profildatei \"" + shortName +
                                       "\" enthält Koordinaten von 1000000 und mehr. Profilkoordinaten beziehen "
                                       "sich auf die Profiltiefe (Hinterkante bei x = 1).");

    FileName = shortName;
    Name = lines[0];
    Points = std::move(pts);
}

void TProfil::SaveToFile(const std::string &fileName) const
{
    std::string text;
    text.reserve(16 * Points.size() + Name.size() + 2);
    text += Name;
    text += "\r\n";
    for (const TKoordinate &p : Points) {
        text += FloatToStrFixed(p.X, 7, 5, '.');
        text += ' ';
        text += FloatToStrFixed(p.Z, 7, 5, '.');
        text += "\r\n";
    }

    try {
        WriteFileAtomically(fileName, text);
    } catch (const EFileWriteError &) {
        throw EProfilFileError(EProfilFileError::Reason::CannotWrite,
                               "Die Profildatei \"" + fileName + "\" kann nicht geschrieben werden.");
    }
}

// ---------------------------------------------------------------- searches

int TProfil::NoseIndex() const
{
    int index = 0;
    for (int i = 1; i < PointCount(); ++i)
        if (Points[static_cast<std::size_t>(i)].X < Points[static_cast<std::size_t>(index)].X)
            index = i;
    return index;
}

double TProfil::MinX() const
{
    double m = 1000000.0;
    for (const TKoordinate &p : Points)
        if (p.X < m)
            m = p.X;
    return m;
}

void TProfil::FindMinX(double &minX, int &index) const
{
    index = NoseIndex();
    minX = Points.empty() ? 1000000.0 : Points[static_cast<std::size_t>(index)].X;
}

namespace {
double Component(const TKoordinate &p, int component)
{
    return component == 0 ? p.X : (component == 1 ? p.Y : p.Z);
}
} // namespace

void TProfil::FindMinPoint(int component, int &index, double &value) const
{
    index = 0;
    value = 100000.0;
    for (int i = 0; i < PointCount(); ++i) {
        const double v = Component(Points[static_cast<std::size_t>(i)], component);
        if (v < value) {
            value = v;
            index = i;
        }
    }
}

void TProfil::FindMaxPoint(int component, int &index, double &value) const
{
    index = 0;
    value = -100000.0;
    for (int i = 0; i < PointCount(); ++i) {
        const double v = Component(Points[static_cast<std::size_t>(i)], component);
        if (v > value) {
            value = v;
            index = i;
        }
    }
}

double TProfil::ZAtXFromStart(double x, int &i1, int &i2) const
{
    const int n = PointCount();
    const double key = std::nearbyint(x * 1000000.0);
    for (int k = 0; k < n; ++k) {
        const TKoordinate &a = Points[static_cast<std::size_t>(k)];
        if (std::nearbyint(a.X * 1000000.0) == key) {
            i1 = i2 = k;
            return a.Z;
        }
        if (k + 1 < n) {
            const TKoordinate &b = Points[static_cast<std::size_t>(k + 1)];
            if (a.X > x && x > b.X) {
                i1 = k;
                i2 = k + 1;
                return LinearInterpolate(a.X, b.X, a.Z, b.Z, x);
            }
        }
    }
    return 0.0;
}

void TProfil::ContourNormal(PUNKT3D &n) const
{
    const int count = PointCount();
    if (count == 0) {
        n = {};
        return;
    }
    const auto at = [&](double pos) {
        const int i = std::min(static_cast<int>(std::nearbyint(pos)), count - 1);
        const TKoordinate &p = Points[static_cast<std::size_t>(i)];
        return PUNKT3D{p.X, p.Y, p.Z};
    };
    const PUNKT3D p0 = at(0.0);
    const PUNKT3D p1 = at(count / 3.0);
    const PUNKT3D p2 = at(2.0 * count / 3.0);
    CrossPunkt3D(n, p0 - p1, p2 - p1);
}

// ---------------------------------------------------------------- changes

void TProfil::EnsureNosePoint()
{
    for (const TKoordinate &p : Points)
        if (p.X == 0.0 && p.Z == 0.0)
            return;
    const int n = PointCount();
    int a;
    if (n < 2) {
        a = n;
    } else {
        // End of the falling-x run; a list that falls to its end gets the nose
        // appended instead of reading past it.
        a = 1;
        while (a + 1 < n && Points[static_cast<std::size_t>(a - 1)].X > Points[static_cast<std::size_t>(a + 1)].X)
            ++a;
        if (a + 1 >= n && Points[static_cast<std::size_t>(n - 2)].X > Points[static_cast<std::size_t>(n - 1)].X)
            a = n;
    }
    Points.insert(Points.begin() + a, TKoordinate{});
}

double TProfil::ZAtX(double x, int side, int &i1, int &i2)
{
    const int start = side == 0 ? 0 : PointCount() - 1;
    i1 = i2 = std::max(start, 0);
    EnsureNosePoint();
    const int n = PointCount();
    int nose = 0;
    while (nose < n && Points[static_cast<std::size_t>(nose)].X != 0.0)
        ++nose;
    const auto X = [&](int k) { return Points[static_cast<std::size_t>(k)].X; };
    const auto Z = [&](int k) { return Points[static_cast<std::size_t>(k)].Z; };
    double result = 0.0;
    if (side == 0) {
        for (int k = 0; k < nose; ++k) {
            if (X(k) == x) {
                i1 = i2 = k;
                result = Z(k);
            }
            if (X(k) > x && x > X(k + 1)) {
                i1 = k;
                i2 = k + 1;
                result = LinearInterpolate(X(k), X(k + 1), Z(k), Z(k + 1), x);
            }
        }
    } else {
        for (int k = n - 1; k > nose; --k) {
            if (X(k) == x) {
                i1 = i2 = k;
                result = Z(k);
            }
            if (X(k) > x && x > X(k - 1)) {
                i1 = k;
                i2 = k + 1;
                result = LinearInterpolate(X(k), X(k - 1), Z(k), Z(k - 1), x);
            }
        }
    }
    return result;
}

double TProfil::ZAtX(double x, int side)
{
    int i1, i2;
    return ZAtX(x, side, i1, i2);
}

void TProfil::RotatePoints(double cx, double cz, double angle, int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, PointCount() - 1);
    const PUNKT3D centre{cx, 0.0, cz};
    for (int i = first; i <= last; ++i) {
        TKoordinate &q = Points[static_cast<std::size_t>(i)];
        PUNKT3D p{q.X, q.Y, q.Z};
        RotateInPlane(p, centre, 1, angle);
        q.X = p.x;
        q.Z = p.z;
    }
}

double TProfil::ScaleToUnitChord()
{
    if (Points.empty())
        return 1.0;
    const double f = 1.0 / Points.front().X;
    for (TKoordinate &p : Points) {
        p.X *= f;
        p.Z *= f;
    }
    return f;
}

double TProfil::LevelChord()
{
    if (Points.empty())
        return 0.0;
    const TKoordinate &nose = Points[static_cast<std::size_t>(NoseIndex())];
    const double angle =
        std::atan2((Points.front().Z + Points.back().Z) / 2.0, Points.front().X - nose.X);
    RotatePoints(0.0, 0.0, angle, 0, PointCount() - 1);
    return angle;
}

namespace {
// arctan(num / den) without the 0/0 and x/0 divisions: 0 for 0/0, +-pi/2 for x/0.
double ArcTanOfQuotient(double num, double den)
{
    if (den == 0.0)
        return num == 0.0 ? 0.0 : (num > 0.0 ? M_PI / 2.0 : -M_PI / 2.0);
    const double a = std::atan(num / den);
    return std::isfinite(a) ? a : 0.0;
}
} // namespace

void TProfil::Normalize()
{
    if (Points.size() < 2)
        return;
    const auto pt = [&](int i) {
        const TKoordinate &p = Points[static_cast<std::size_t>(i)];
        return PUNKT3D{p.X, p.Y, p.Z};
    };
    const auto mid = [&]() {
        const PUNKT3D a = pt(0), b = pt(PointCount() - 1);
        return PUNKT3D{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0};
    };
    const auto rotateAll = [&](const PUNKT3D &m, const PUNKT3D &axisEnd, double angle) {
        if (angle == 0.0)
            return;
        for (TKoordinate &q : Points) {
            PUNKT3D p{q.X, q.Y, q.Z};
            RotateAboutLine(m, axisEnd, p, angle);
            q = {p.x, p.y, p.z};
        }
    };
    // Each pass repeats until its angle rounds to 0 at 10 decimals, at most 21 times.
    const auto pass = [&](auto computeAngle, const PUNKT3D &axis, double sign) {
        for (int it = 0; it < 21; ++it) {
            const PUNKT3D m = mid();
            const double angle = computeAngle(m);
            rotateAll(m, m + axis, sign * angle);
            if (RoundToDigits(angle, 10) == 0.0)
                break;
        }
    };
    int index;
    double value;
    // Pitch: nose and trailing-edge midpoint at the same height.
    pass(
        [&](const PUNKT3D &m) {
            FindMinPoint(0, index, value);
            const PUNKT3D n = pt(index);
            return ArcTanOfQuotient(m.z - n.z, m.x - n.x);
        },
        PUNKT3D{0, 100, 0}, -1.0);
    // Yaw: chord in the plane y = const.
    pass(
        [&](const PUNKT3D &m) {
            FindMinPoint(0, index, value);
            const PUNKT3D n = pt(index);
            return ArcTanOfQuotient(m.y - n.y, m.x - n.x);
        },
        PUNKT3D{0, 0, 100}, 1.0);
    // Roll: thickness direction along z.
    pass(
        [&](const PUNKT3D &) {
            int ia, ib;
            double va, vb;
            FindMaxPoint(2, ia, va);
            FindMinPoint(2, ib, vb);
            const PUNKT3D a = pt(ia), b = pt(ib);
            if (a.z - b.z != 0.0)
                return ArcTanOfQuotient(a.y - b.y, a.z - b.z);
            PUNKT3D nrm;
            ContourNormal(nrm);
            return nrm.z < 0.0 ? M_PI / 2.0 : -M_PI / 2.0;
        },
        PUNKT3D{100, 0, 0}, -1.0);
    // Nose to the origin.
    FindMinPoint(0, index, value);
    const TKoordinate nose = Points[static_cast<std::size_t>(index)];
    for (TKoordinate &q : Points) {
        q.X -= nose.X;
        q.Y -= nose.Y;
        q.Z -= nose.Z;
    }
}

void TProfil::Invert()
{
    // Point N-1-i takes X and -Z of point i; every point keeps its own Y.
    const std::vector<TKoordinate> copy = Points;
    const std::size_t n = copy.size();
    for (std::size_t i = 0; i < n; ++i) {
        Points[n - 1 - i].X = copy[i].X;
        Points[n - 1 - i].Z = -copy[i].Z;
    }

    std::string upper = FileName;
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::size_t mark = upper.find("_INV");
    if (mark != std::string::npos) {
        FileName.erase(mark, 4);
    } else {
        const std::size_t dot = FileName.find('.');
        FileName.insert(dot == std::string::npos ? 0 : dot, "_inv");
    }
}

double TProfil::SectionArea(double chord)
{
    const int n = NoseIndex();
    double area = 0.0;
    for (int i = 0; i < n; ++i) {
        // ZAtX may insert the nose point behind the upper side; indices 0..n stay.
        const double x0 = Points[static_cast<std::size_t>(i)].X;
        const double z0 = Points[static_cast<std::size_t>(i)].Z;
        const double x1 = Points[static_cast<std::size_t>(i + 1)].X;
        const double z1 = Points[static_cast<std::size_t>(i + 1)].Z;
        const double t1 = (z0 - ZAtX(x0, 1)) * chord;
        const double t2 = (z1 - ZAtX(x1, 1)) * chord;
        const double dx = (x0 - x1) * chord;
        area += (t1 + t2) * dx / 2.0;
    }
    return area;
}

// ---------------------------------------------------------------- section values

namespace {

// Stations x = (1 + cos(15 k deg)) / 2, k = 1..11, and their weights: W1, W3
// weigh the half thickness, W2, W4, W5, W6 the camber.
struct QuadratureRow {
    double w1, w2, w3, w4, w5, w6;
};
constexpr QuadratureRow kQuadrature[11] = {
    {0.644, -4.8919, 0.6864, -7.937, -2.4032, 15.6333}, {0, 0, 0.1667, -0.2267, 0, 0},
    {0.2357, -0.569, 0.3333, -1.079, -0.2357, 2.0944},  {0, 0, 0.2887, -0.1309, 0, 0},
    {0.1726, -0.2249, 0.2387, -0.421, -0.0462, 1.1244}, {0, 0, 0.3333, 0, 0, 0},
    {0.1726, -0.1324, 0.0601, -0.1402, 0.0462, 1.1244}, {0, 0, 0.2887, 0.1309, 0, 0},
    {0.2357, -0.0976, -0.3333, 0.0318, 0.2357, 2.0944}, {0, 0, 0.1667, 0.2267, 0, 0},
    {0.6439, -0.0848, -1.8017, 0.1197, 2.4032, 15.6333}};

constexpr double kRadToDeg = 180.0 / M_PI;

} // namespace

TProfil &TProfil::ComputeProfileData()
{
    const int n = PointCount();
    if (n < 3) {
        Coefficients.fill(0.0);
        return *this;
    }
    const auto X = [&](int k) { return Points[static_cast<std::size_t>(k)].X; };
    const auto Z = [&](int k) { return Points[static_cast<std::size_t>(k)].Z; };

    // End of the falling-x run (the nose).
    int nose = 0;
    while (nose + 1 < n && X(nose + 1) < X(nose))
        ++nose;

    // Lower-side height at x: the pointer b walks from the trailing edge
    // towards the nose and only ever moves forward, so successive stations must
    // fall. Interpolating from the aft point, as on the upper side, makes a
    // mirrored contour give exactly mirrored heights (zero camber, no fit).
    const auto lowerAt = [&](int &b, double x) {
        while (b - 1 > nose && X(b - 1) > x)
            --b;
        // At a lower point's own x its height, exactly: the interpolation
        // lands a rounding beside it, and a mirrored contour got a camber.
        if (X(b - 1) == x)
            return Z(b - 1);
        return LinearInterpolate(X(b), X(b - 1), Z(b), Z(b - 1), x);
    };

    double tMax = 0.0, tPos = 0.0, cMax = 0.0, cPos = 0.0;
    int b = n - 1;
    for (int j = 0; j <= nose; ++j) {
        const double zl = lowerAt(b, X(j));
        const double t = Z(j) - zl;
        const double c = (Z(j) + zl) / 2.0;
        if (t > tMax) {
            tMax = t;
            tPos = X(j);
        }
        if (std::fabs(c) > std::fabs(cMax)) {
            cMax = c;
            cPos = X(j);
        }
    }

    double s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0, s6 = 0;
    int u = 0;
    b = n - 1;
    for (int k = 1; k <= 11; ++k) {
        const double x = (1.0 + std::cos(15.0 * k * M_PI / 180.0)) / 2.0;
        while (u + 1 < nose && X(u + 1) > x)
            ++u;
        const double zu = LinearInterpolate(X(u), X(u + 1), Z(u), Z(u + 1), x);
        const double zl = lowerAt(b, x);
        const double c = (zu + zl) / 2.0;
        const double h = (zu - zl) / 2.0;
        const QuadratureRow &w = kQuadrature[k - 1];
        s1 += w.w1 * h;
        s2 += w.w2 * c;
        s3 += w.w3 * h;
        s4 += w.w4 * c;
        s5 += w.w5 * c;
        s6 += w.w6 * c;
    }

    Coefficients[0] = tMax * 100.0;
    Coefficients[1] = tPos * 100.0;
    Coefficients[2] = cMax * 100.0;
    Coefficients[3] = cPos * 100.0;
    Coefficients[4] = 2.0 * s2 * kRadToDeg;
    Coefficients[5] = 2.0 * s4;
    Coefficients[6] = (2.0 * s1 + 1.0) * 2.0 * M_PI;
    Coefficients[7] = (2.0 * s3 + 1.0) * 0.25 * 100.0;
    Coefficients[8] = 2.0 * s5 * kRadToDeg;
    Coefficients[9] = 2.0 * s6;
    return *this;
}

// ---------------------------------------------------------------- lumped-vortex analysis

namespace {

// Gauss-Seidel sweeps stop when the strengths change by less than 0.001 in sum;
// a line that does not settle within this many sweeps is reported.
constexpr int kMaxSweeps = 2000;
// Each sweep costs the square of the panel count. Up to 100 panels (the
// chordwise counts a project holds) the full count of sweeps runs; longer
// lines get fewer, so one analysis never costs more than this.
constexpr double kMaxSweepWork = kMaxSweeps * 100.0 * 100.0;

// The analysis on a point list, with the panels kept in `panels` so that a fit
// running many analyses allocates only once.
bool RunLumpedVortex(const std::vector<TKoordinate> &pts, std::vector<tpan2D> &panels, double &cl, double &cm)
{
    cl = cm = 0.0;
    if (pts.size() < 2)
        return true;
    const std::size_t n = pts.size() - 1;
    panels.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        tpan2D &p = panels[k];
        p.SetGeometry({pts[k + 1].X, 0.0, pts[k + 1].Z}, {pts[k].X, 0.0, pts[k].Z});
        p.Gamma = 0.0;
        p.RightHandSide = p.Normal.x; // free stream (1, 0, 0) at zero angle of attack and sideslip
    }
    for (std::size_t j = 0; j < n; ++j) {
        panels[j].Influences.resize(n);
        for (std::size_t k = 0; k < n; ++k)
            panels[j].Influences[k].Value = Pan2DInfluence(panels[k], panels[j]);
    }

    bool converged = false;
    const int maxSweeps =
        static_cast<int>(std::clamp(kMaxSweepWork / (static_cast<double>(n) * static_cast<double>(n)), 1.0,
                                    static_cast<double>(kMaxSweeps)));
    for (int sweep = 0; sweep < maxSweeps; ++sweep) {
        double change = 0.0;
        for (std::size_t a = n; a-- > 0;) {
            tpan2D &pa = panels[a];
            double e = -2.0 * M_PI * pa.RightHandSide;
            for (std::size_t h = n; h-- > 0;)
                if (h != a)
                    e -= pa.Influences[h].Value * panels[h].Gamma;
            const double g = e / pa.Influences[a].Value;
            change += std::fabs(pa.Gamma - g);
            pa.Gamma = g;
        }
        if (!std::isfinite(change))
            break;
        if (change < 0.001) {
            converged = true;
            break;
        }
    }

    double sum = 0.0, moment = 0.0;
    for (const tpan2D &p : panels) {
        sum += p.Gamma;
        moment += 2.0 * p.Gamma * (p.QuarterPoint.x - 0.25);
    }
    cl = 2.0 * sum;
    cm = -moment;
    return converged;
}

} // namespace

bool LumpedVortexAnalysis(const TProfil &line, double &cl, double &cm)
{
    std::vector<tpan2D> panels;
    return RunLumpedVortex(line.Points, panels, cl, cm);
}

// ---------------------------------------------------------------- camber lines

bool TProfil::FitCamberLine(double alfa0, double cm0, double &cl, double &cm)
{
    cl = cm = 0.0;
    const int n = PointCount();
    // A longer line is left as sampled: its table of influences alone would
    // grow with the square of its length.
    if (n < 3 || n > MaxFitPoints)
        return false;
    std::vector<TKoordinate> entry = Points; // x values to keep, and the line to restore
    std::vector<tpan2D> panels;

    int iA = -1, iB = -1, unused = -1;
    ZAtXFromStart(0.25, iA, unused);
    ZAtXFromStart(0.75, iB, unused);
    if (!RunLumpedVortex(Points, panels, cl, cm) || iA < 0 || iB < 0)
        return false;

    // Lift change per radian of a 75 % flap and quarter-chord moment change per
    // radian of a 25 % flap, both negated.
    const double K1 = -4.0 * (std::asin(std::sqrt(0.75)) + std::sqrt(0.25 * 0.75));
    const double K2 = -2.0 * std::sqrt(0.75 * 0.75 * 0.75 * 0.25);
    const double clTarget = -2.0 * M_PI * std::sin(alfa0 * M_PI / 180.0);

    // Turns the whole line so the trailing edge is back on z = 0, then puts
    // every x back: only the heights change.
    const auto relevel = [&]() {
        RotatePoints(0.0, 0.0, ArcTanOfQuotient(Points[0].Z, Points[0].X), 0, n - 1);
        for (int i = 0; i < n; ++i)
            Points[static_cast<std::size_t>(i)].X = entry[static_cast<std::size_t>(i)].X;
    };
    const auto giveUp = [&]() {
        Points = entry;
        return false;
    };
    const double sampledCl = cl, sampledCm = cm;

    for (int iteration = 1; iteration <= 30; ++iteration) {
        // A lift error beyond 2 pi takes the largest step the arcsine allows.
        const double q = std::clamp((cl - clTarget) / (2.0 * M_PI), -1.0, 1.0);
        const double delta1 = 12.0 * 2.0 * M_PI * std::asin(q) / K1;
        RotatePoints(0.25, 0.0, delta1, 0, iA);
        relevel();
        if (!RunLumpedVortex(Points, panels, cl, cm))
            return giveUp();
        const double delta2 = (cm0 - cm) / K2;
        RotatePoints(0.75, 0.0, delta2, 0, iB);
        relevel();
        if (!RunLumpedVortex(Points, panels, cl, cm))
            return giveUp();
        if (std::fabs(cl - clTarget) <= 1e-5 && std::fabs(cm0 - cm) <= 1e-5)
            return true;
    }
    // Out of rounds, the line stands as the last round left it: near the
    // targets when the fit only converged slowly (a coarse line misses the
    // moment but keeps the zero-lift angle), but for targets out of its
    // reach far off, even with a zero-lift angle of the other sign (+20
    // degrees typed gave -7.6). A line whose lift is clearly farther from
    // the target than the sampled one's is no better than it, which comes
    // back. (A symmetric profile's sampled line has the lift of a target of
    // 0 exactly: a fit for its moment alone ends near, not on it.)
    if (!(std::fabs(cl - clTarget) <= std::fabs(sampledCl - clTarget) + 1e-3)) {
        cl = sampledCl;
        cm = sampledCm;
        return giveUp();
    }
    return false;
}

namespace {

double CamberStation(std::uint8_t distribution, int i, int n)
{
    switch (distribution) {
    case TProfil::SIN_L:
        return 1.0 - std::sin(i * M_PI / (2.0 * n));
    case TProfil::SIN_R:
        return std::cos(i * M_PI / (2.0 * n));
    case TProfil::COS:
        return std::cos(i * M_PI / n) / 2.0 + 0.5;
    default:
        return 1.0 - static_cast<double>(i) / n;
    }
}

// Mean of the upper and lower contour at the stations, trailing edge first.
std::unique_ptr<TProfil> SampleCamberLine(TProfil &contour, int n, std::uint8_t distribution)
{
    n = std::max(n, 1);
    auto line = std::make_unique<TProfil>();
    line->Points.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double x = CamberStation(distribution, i, n);
        line->AddPoint(x, 0.0, (contour.ZAtX(x, 0) + contour.ZAtX(x, 1)) / 2.0);
    }
    return line;
}

void PlaceCamberLine(TProfil &line, double chord, double dx, double dy, double dz)
{
    for (TKoordinate &p : line.Points) {
        p.X = p.X * chord + dx;
        p.Y = p.Y + dy;
        p.Z = p.Z * chord + dz;
    }
}

} // namespace

std::unique_ptr<TProfil> TProfil::MakeCamberLine(int n, double chord, double dx, double dy, double dz,
                                                 std::uint8_t distribution, bool optimise, bool *fitConverged)
{
    auto line = SampleCamberLine(*this, n, distribution);
    ComputeProfileData();
    bool converged = true;
    if (optimise && Coefficients[4] != 0.0) {
        double cl, cm;
        converged = line->FitCamberLine(Coefficients[4], Coefficients[5], cl, cm);
    }
    if (fitConverged)
        *fitConverged = converged;
    PlaceCamberLine(*line, chord, dx, dy, dz);
    return line;
}

std::unique_ptr<TProfil> TProfil::MakeCamberLineWithTargets(int n, double chord, double dx, double dy, double dz,
                                                            double alfa0, double cm0, std::uint8_t distribution,
                                                            bool adjust, bool *fitConverged)
{
    auto line = SampleCamberLine(*this, n, distribution);
    bool converged = true;
    if (adjust) {
        double cl, cm;
        converged = line->FitCamberLine(alfa0, cm0, cl, cm);
    }
    if (fitConverged)
        *fitConverged = converged;
    PlaceCamberLine(*line, chord, dx, dy, dz);
    return line;
}

// ---------------------------------------------------------------- re-panelling and blending

namespace {
std::unique_ptr<TProfil> NamedLike(const TProfil &source)
{
    auto r = std::make_unique<TProfil>();
    r->Name = source.Name;
    r->FileName = source.FileName;
    return r;
}
} // namespace

std::unique_ptr<TProfil> TProfil::Refine(int n) const
{
    n = std::max(n, 1);
    auto r = NamedLike(*this);
    const int count = PointCount();
    if (count > 0) {
        r->Points.reserve(static_cast<std::size_t>(count - 1) * static_cast<std::size_t>(n) + 1);
        for (int i = 0; i + 1 < count; ++i) {
            const TKoordinate &a = Points[static_cast<std::size_t>(i)];
            const TKoordinate &b = Points[static_cast<std::size_t>(i + 1)];
            for (int k = 0; k < n; ++k) {
                const double t = static_cast<double>(k) / n;
                r->AddPoint(a.X + t * (b.X - a.X), 0.0, a.Z + t * (b.Z - a.Z));
            }
        }
        r->AddPoint(Points.back().X, 0.0, Points.back().Z);
    }
    r->ComputeProfileData();
    return r;
}

std::unique_ptr<TProfil> TProfil::SmoothBSpline(int n) const
{
    n = std::max(n, 1);
    auto r = NamedLike(*this);
    const int count = PointCount();
    if (count < 2)
        return r;
    // Control points R(0..N+1) with both end points doubled.
    std::vector<TKoordinate> R;
    R.reserve(static_cast<std::size_t>(count) + 2);
    R.push_back(Points.front());
    R.insert(R.end(), Points.begin(), Points.end());
    R.push_back(Points.back());

    r->Points.reserve(static_cast<std::size_t>(count - 1) * static_cast<std::size_t>(n));
    double m = 1.0;
    for (int s = 0; s + 1 < count; ++s) {
        const TKoordinate &P0 = R[static_cast<std::size_t>(s)], &P1 = R[static_cast<std::size_t>(s + 1)],
                          &P2 = R[static_cast<std::size_t>(s + 2)], &P3 = R[static_cast<std::size_t>(s + 3)];
        const double c3x = -P0.X + 3 * P1.X - 3 * P2.X + P3.X, c3z = -P0.Z + 3 * P1.Z - 3 * P2.Z + P3.Z;
        const double c2x = 3 * P0.X - 6 * P1.X + 3 * P2.X, c2z = 3 * P0.Z - 6 * P1.Z + 3 * P2.Z;
        const double c1x = -3 * P0.X + 3 * P2.X, c1z = -3 * P0.Z + 3 * P2.Z;
        const double c0x = P0.X + 4 * P1.X + P2.X, c0z = P0.Z + 4 * P1.Z + P2.Z;
        for (int k = 0; k < n; ++k) {
            const double t = static_cast<double>(k) / n;
            const double x = (((c3x * t + c2x) * t + c1x) * t + c0x) / 6.0;
            const double z = (((c3z * t + c2z) * t + c1z) * t + c0z) / 6.0;
            r->AddPoint(x, 0.0, z);
            m = std::min(m, x);
        }
    }
    // Foremost point to x = 0, x = 1 stays (nothing to do when no point lies before 1).
    if (m < 1.0)
        for (TKoordinate &p : r->Points)
            p.X = (p.X - m) / (1.0 - m);
    return r;
}

std::unique_ptr<TProfil> TProfil::RepanelCosine(int n) const
{
    TProfil w = *this;
    w.EnsureNosePoint();
    const int count = w.PointCount();
    const int h = std::max(n, 0) / 2;
    const auto X = [&](int k) { return w.Points[static_cast<std::size_t>(k)].X; };
    const auto Z = [&](int k) { return w.Points[static_cast<std::size_t>(k)].Z; };
    // z between points i and j at x; a vertical pair gives the height of i.
    const auto between = [&](int i, int j, double x) {
        if (j < 0 || j >= count || X(j) == X(i))
            return Z(i);
        return Z(i) + (x - X(i)) * (Z(j) - Z(i)) / (X(j) - X(i));
    };

    auto r = NamedLike(*this);
    r->Points.resize(static_cast<std::size_t>(2 * h + 1));
    int i = 0;
    int b = count - 1;
    for (int j = 0; j < h; ++j) {
        const double x = (std::cos(j * M_PI / h) + 1.0) / 2.0;
        // Upper side from the trailing edge towards the nose.
        while (i + 1 < count && X(i + 1) > x && X(i + 1) <= X(i))
            ++i;
        r->Points[static_cast<std::size_t>(j)] = {x, 0.0, between(i, i + 1, x)};
        // Lower side from the trailing edge towards the nose, stored nose first.
        while (b - 1 >= 0 && X(b - 1) > x && X(b - 1) <= X(b))
            --b;
        r->Points[static_cast<std::size_t>(2 * h - j)] = {x, 0.0, between(b, b - 1, x)};
    }
    r->Points[static_cast<std::size_t>(h)] = {};
    r->EnsureNosePoint();
    r->ComputeProfileData();
    return r;
}

std::unique_ptr<TProfil> TProfil::Repanel(int n)
{
    EnsureNosePoint();
    auto w = std::make_unique<TProfil>(*this);
    w->PanelRecords.clear();
    for (int pass = 1; pass <= 5; ++pass) {
        const auto refined = w->Refine(2);
        // About a thousand points on the spline; at least one per segment for
        // profiles of more than a thousand points.
        const int perSegment =
            std::max(1, static_cast<int>(std::nearbyint(1000.0 / std::max(refined->PointCount(), 1))));
        const auto smooth = refined->SmoothBSpline(perSegment);
        w = smooth->RepanelCosine(pass < 5 ? 100 : n);
    }
    return w;
}

void TProfil::BlendFrom(const TProfil *a, const TProfil *b, double ya, double yb, double y)
{
    if (!a || !b || a->PointCount() == 0 || b->PointCount() == 0)
        return;
    const int count = std::max(a->PointCount(), b->PointCount());

    // Both on a common point list: re-panelled at unit chord with their chord
    // angle taken out, then turned and scaled back.
    const auto common = [count](const TProfil &src) {
        TProfil c;
        c.Points = src.Points;
        // A contour that does not start behind its nose (one listed from the
        // nose) has no chord to level and scale by: the division by its
        // first x made every blended point NaN, the sound edge's too.
        if (!(c.Points.front().X - c.Points[static_cast<std::size_t>(c.NoseIndex())].X > 0.0))
            return c.RepanelCosine(count)->Points;
        const double angle = c.LevelChord();
        const double f = c.ScaleToUnitChord();
        auto r = c.RepanelCosine(count);
        r->RotatePoints(0.0, 0.0, -angle, 0, r->PointCount() - 1);
        for (TKoordinate &p : r->Points) {
            p.X /= f;
            p.Z /= f;
        }
        return r->Points;
    };
    // Copies first: a or b may be this profile.
    std::vector<TKoordinate> A, B;
    if (a->PointCount() == b->PointCount()) {
        A = a->Points;
        B = b->Points;
    } else {
        A = common(*a);
        B = common(*b);
    }
    const std::size_t m = std::min({static_cast<std::size_t>(count), A.size(), B.size()});
    Points.clear();
    Points.reserve(m);
    for (std::size_t j = 0; j < m; ++j)
        Points.push_back({LinearInterpolate(ya, yb, A[j].X, B[j].X, y), y, LinearInterpolate(ya, yb, A[j].Z, B[j].Z, y)});
}

// ---------------------------------------------------------------- checks and report

int TProfil::CountZeroXPoints() const
{
    return static_cast<int>(std::count_if(Points.begin(), Points.end(), [](const TKoordinate &p) { return p.X == 0.0; }));
}

bool TProfil::FirstPointAtTE() const { return !Points.empty() && Points.front().X == 1.0; }

bool TProfil::LastPointAtTE() const { return !Points.empty() && Points.back().X == 1.0; }

bool TProfil::NoseXIsZero() const
{
    int index;
    double value;
    FindMinPoint(0, index, value);
    return !Points.empty() && Points[static_cast<std::size_t>(index)].X == 0.0;
}

bool TProfil::NoseZIsZero() const
{
    int index;
    double value;
    FindMinPoint(0, index, value);
    return !Points.empty() && Points[static_cast<std::size_t>(index)].Z == 0.0;
}

bool TProfil::TrailingEdgeZIsZero() const
{
    return !Points.empty() && (Points.front().Z + Points.back().Z) / 2.0 == 0.0;
}

void TProfil::WriteDataReport(std::vector<std::string> &lines,
                              const std::function<std::string(int)> &outputText) const
{
    static constexpr const char *suffix[10] = {" %", " %", " %", " %", " \xC2\xB0", "", "", " %", " \xC2\xB0", ""};
    lines.clear();
    lines.push_back(FileName);
    lines.emplace_back();
    lines.push_back(outputText(160) + " = " + std::to_string(PointCount()));
    for (int i = 0; i < 10; ++i)
        lines.push_back(outputText(161 + i) + " = " +
                        FloatToStrFixed(Coefficients[static_cast<std::size_t>(i)], 0, 5, PlatformDecimalSeparator) +
                        suffix[i]);
}
