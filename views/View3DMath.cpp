/*
 * Helpers for the 3D view, holding no state of their own: camera angles, pan and zoom from mouse
 * and wheel; the nearest hit of a pick buffer; the view's switches turned into each panel's
 * display flags and colours; corner pairing for the symmetry check; and the geometry of angle
 * labels and arrows. Each works only on what it is passed, writing into the scene, aircraft or
 * panels given.
 */
#include "View3DMath.h"

#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_LIST2D.h"
#include "T_PAN.h"
#include "T_Szene.h"
#include "ViewColours.h"

#include <cmath>
#include <unordered_map>

// ---------------------------------------------------------------- camera

double WrapViewAngle(double angle)
{
    // Out-of-range angles snap rather than wrap by 360: 365 becomes 0 and -2 becomes 359.
    if (angle > 359.0)
        return 0.0;
    if (angle < 0.0)
        return 359.0;
    return angle;
}

void RotateByMouse(PUNKT3D &viewAngles, int &lastX, int &lastY, int x, int y)
{
    // One degree per pixel: vertical motion turns about x, horizontal motion about y.
    viewAngles.x = WrapViewAngle(viewAngles.x + (y - lastY));
    lastY = y;
    viewAngles.y = WrapViewAngle(viewAngles.y + (x - lastX));
    lastX = x;
}

void PanByMouse(PUNKT3D &position, int &lastX, int &lastY, int x, int y)
{
    // The pan step grows with distance, but never below 0.4: at z = -10 a 100-pixel drag moves
    // 2.5.
    const double d = std::max(std::abs(position.z), 0.4);
    // At the farthest distance the wheel gives, a step could overflow: the
    // eye stays where it is rather than go where no step comes back from.
    const double toX = position.x + (x - lastX) / 400.0 * d;
    if (std::isfinite(toX))
        position.x = toX;
    lastX = x;
    const double toY = position.y - (y - lastY) / 400.0 * d;
    if (std::isfinite(toY))
        position.y = toY;
    lastY = y;
}

double WheelZoom(double z, bool wheelUp, bool inverted)
{
    // Below 0.3 the step is a fixed 0.05, otherwise a fifth of z: z = 10 gives a step of 2.
    const double step = z < 0.3 ? 0.05 : std::abs(z / 5.0);
    // The inverted setting swaps which wheel direction moves away.
    const bool farther = wheelUp != inverted;
    const double next = farther ? z + step : z - step;
    // Each step grows the distance by a fifth: after a few thousand steps it
    // would overflow, and from infinity no step of the wheel or the mouse
    // comes back (inf - inf/5 is not a number). The eye stays where it is.
    return std::isfinite(next) ? next : z;
}

// ---------------------------------------------------------------- picking

std::int32_t ChooseHit(const std::uint32_t *buffer, std::size_t bufferWords, int hitCount)
{
    std::int32_t result = NoPickName;
    std::int32_t bestDepth = 2147483647;
    if (hitCount <= 0 || !buffer)
        return result;
    std::size_t at = 0;
    // Each record holds a name count, two depths, then its names; the first name of the record
    // with the smallest first depth wins, the earlier one on ties.
    for (int i = 0; i < hitCount; ++i) {
        // Reading stops at the buffer's end even if the hit count promises more records.
        if (at + 3 > bufferWords)
            break;
        const std::uint32_t names = buffer[at];
        const auto depth = static_cast<std::int32_t>(buffer[at + 1]);
        // A record without names is skipped but still stepped over.
        if (names >= 1) {
            if (at + 4 > bufferWords)
                break;
            if (depth < bestDepth) {
                bestDepth = depth;
                result = static_cast<std::int32_t>(buffer[at + 3]);
            }
        }
        at += 3 + names;
    }
    return result;
}

// ---------------------------------------------------------------- switches

std::array<std::uint8_t, 8> PanelDisplayFlags(const T3DSwitches &s, bool volumePanel,
                                             const std::array<std::uint8_t, 8> &current)
{
    // Starting from the current flags keeps entries 1 and 2 as they are.
    std::array<std::uint8_t, 8> f = current;
    // Flag value 1 draws panels filled, 2 as outlines.
    const std::uint8_t face = s.FilledPanels ? 1 : 2;
    f[3] = s.HiddenLines;
    // Volume panels take only the face and hidden-line flags.
    if (volumePanel) {
        f[0] = face;
        return f;
    }
    // With the volume model shown, computation panels lose their faces, bound vortices, normals
    // and forces; free vortices follow their own switch.
    const bool computationShown = !s.VolumeModel;
    f[0] = computationShown ? face : 0;
    f[4] = s.FreeVortices;
    f[5] = computationShown && s.BoundVortices;
    f[6] = computationShown && s.PanelNormals;
    f[7] = computationShown && s.PanelForces;
    return f;
}

void CurrentWingAndSegment(const TFLUGZEUG &aircraft, int &wing, int &segment)
{
    // -1 means none; the segment stays -1 when the current one does not exist.
    wing = -1;
    segment = -1;
    const TFLAECHE *w = aircraft.GetWing(aircraft.CurrentWing);
    if (!w)
        return;
    wing = aircraft.CurrentWing;
    if (w->GetSegment(w->CurrentSegment))
        segment = w->CurrentSegment;
}

void Apply3DSwitches(TSZENE &scene, const T3DSwitches &s, int currentWing, int currentSegment)
{
    scene.ShowAxes = s.Axes;
    TFLUGZEUG *aircraft = scene.Aircraft.get();
    if (!aircraft)
        return;
    aircraft->ShowFreeStreamVector = s.FreeStream;
    aircraft->ShowSegmentEdges = s.SegmentEdges;
    aircraft->ShowVolumeModel = s.VolumeModel;
    aircraft->ShowMomentDirections = s.MomentDirections;
    // A panel is highlighted only when its own wing and segment indices match as well as the
    // loop's wing.
    const bool highlight = currentWing >= 0 && currentSegment >= 0;
    for (int i = 0; i < aircraft->WingCount(); ++i) {
        const TFLAECHE *wing = aircraft->GetWing(i);
        auto colour = [&](TPAN &p) {
            const bool current =
                highlight && i == currentWing && p.WingIndex == currentWing && p.SegmentIndex == currentSegment;
            p.SetCornerColors(current ? MarkerColour : PanelColour);
        };
        ForEachPanel(wing->Panels, [&](TPAN &p) {
            p.DisplayFlags = PanelDisplayFlags(s, false, p.DisplayFlags);
            colour(p);
        });
        ForEachPanel(wing->VolumePanels, [&](TPAN &p) {
            p.DisplayFlags = PanelDisplayFlags(s, true, p.DisplayFlags);
            colour(p);
        });
    }
}

// ---------------------------------------------------------------- symmetry check

namespace {

struct TCornerKey {
    std::int64_t x, y, z;
    bool operator==(const TCornerKey &o) const { return x == o.x && y == o.y && z == o.z; }
};

struct TCornerKeyHash {
    std::size_t operator()(const TCornerKey &k) const
    {
        std::uint64_t h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<std::uint64_t>(k.y) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
        h ^= static_cast<std::uint64_t>(k.z) + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
        return static_cast<std::size_t>(h);
    }
};

// trunc(v * 1e8) in 64 bits; false where that does not fit (or v is not a number).
bool Truncated(double v, std::int64_t &out)
{
    const double t = std::trunc(v * 1e8);
    // 9.2e18 stays below the 64-bit limit; a value that is not a number fails the comparison and
    // gets no key.
    if (!(std::abs(t) < 9.2e18))
        return false;
    out = static_cast<std::int64_t>(t);
    return true;
}

bool KeyOf(const TPUNKT &c, TCornerKey &k)
{
    return Truncated(c.X, k.x) && Truncated(c.Y, k.y) && Truncated(c.Z, k.z);
}

// The corners of one key in panel and corner order, with the first entry that
// may still be without a partner (entries only ever gain partners).
struct TBucket {
    std::vector<TPUNKT *> Corners;
    std::size_t Next = 0;
};

} // namespace

void PairMirrorCorners(const std::vector<TPAN *> &panels, bool checked)
{
    // Unchecked, each corner is its own partner; checked, every corner starts unpaired.
    for (TPAN *p : panels)
        for (auto &c : p->Corners)
            c->MirrorPartner = checked ? nullptr : c.get();
    if (!checked)
        return;

    std::unordered_map<TCornerKey, TBucket, TCornerKeyHash> index;
    // Room is reserved for four corners per panel.
    index.reserve(panels.size() * 4);
    for (TPAN *p : panels)
        for (auto &c : p->Corners) {
            TCornerKey k;
            if (KeyOf(*c, k))
                index[k].Corners.push_back(c.get());
        }

    // Each unpaired corner looks for the first unpaired corner at the key with y negated; a corner
    // on y = 0 finds its own key and may pair with itself. Corners without a mirror stay null.
    for (TPAN *p : panels)
        for (auto &cp : p->Corners) {
            TPUNKT *c = cp.get();
            TCornerKey k;
            if (c->MirrorPartner || !KeyOf(*c, k))
                continue;
            auto it = index.find({k.x, -k.y, k.z});
            if (it == index.end())
                continue;
            TBucket &b = it->second;
            // Next only moves forward because pairs are never undone, so over the whole pass each
            // bucket is scanned once.
            while (b.Next < b.Corners.size() && b.Corners[b.Next]->MirrorPartner)
                ++b.Next;
            if (b.Next == b.Corners.size())
                continue;
            TPUNKT *d = b.Corners[b.Next];
            c->MirrorPartner = d;
            d->MirrorPartner = c;
        }
}

// ---------------------------------------------------------------- labels

std::string AngleValueText(double angle, char decimalSeparator)
{
    // The text is built with a comma and then given the requested separator.
    std::string text = FloatToStrComma(RoundToDigits(angle, 5));
    if (decimalSeparator != ',')
        for (char &ch : text)
            if (ch == ',')
                ch = decimalSeparator;
    return text + "°";
}

std::vector<PUNKT3D> AngleArcPoints(double fromAngle, double toAngle, double step, double radius)
{
    // The arc lies in the x-z plane, its angle measured from +z towards +x, in degrees.
    auto at = [radius](double a) {
        const double r = a * M_PI / 180.0;
        return PUNKT3D{radius * std::sin(r), 0.0, radius * std::cos(r)};
    };
    std::vector<PUNKT3D> points{at(fromAngle)};
    // From 0 to 30 in steps of 10, n = 3 gives points at 0, 10, 20, 30 and the appended 30.
    const double n = std::round((toAngle - fromAngle) / step);
    double a = fromAngle;
    // A step of 0 gives an infinite count; the chord alone is drawn then.
    if (std::isfinite(n))
        for (long i = 0; i < static_cast<long>(n); ++i) {
            a += step;
            points.push_back(at(a));
        }
    points.push_back(at(toAngle));
    return points;
}

TArrowPlacement ArrowPlacement(const PUNKT3D &a, const PUNKT3D &b, double radius)
{
    TArrowPlacement p;
    const PUNKT3D d = b - a;
    p.Length = LengthPunkt3D(d);
    // The radius shrinks to a quarter of the length so the head, four radii long, fits: length 1
    // and radius 0.5 give radius 0.25, head 1, shaft 0.
    p.Radius = 4.0 * radius > p.Length ? p.Length / 4.0 : radius;
    if (d.x != 0.0 || d.y != 0.0) {
        // Angles are in degrees: AboutZ turns within x-y, AboutY tilts away from +z; a vertical
        // arrow needs only a half turn about x when pointing down.
        p.AboutZ = std::atan2(d.y, d.x) / 0.0174533;
        p.AboutY = std::atan2(std::sqrt(d.x * d.x + d.y * d.y), d.z) / 0.0174533;
    } else if (d.z < 0.0) {
        p.AboutX = 180.0;
    }
    p.HeadLength = 4.0 * p.Radius;
    p.HeadRadius = 2.0 * p.Radius;
    p.ShaftLength = p.Length - 4.0 * p.Radius;
    return p;
}

TPAN *FindPanelByNumber(const TFLUGZEUG &aircraft, std::int32_t number)
{
    TPAN *found = nullptr;
    // The grid is chosen by member pointer; the last panel with the number wins, and volume panels
    // are searched only when no computation panel has it.
    auto search = [&](TLIST2D TFLAECHE::*grid) {
        for (const auto &wing : aircraft.Wings)
            ForEachPanel((*wing).*grid, [&](TPAN &p) {
                if (p.Number == number)
                    found = &p;
            });
    };
    search(&TFLAECHE::Panels);
    if (!found)
        search(&TFLAECHE::VolumePanels);
    return found;
}
