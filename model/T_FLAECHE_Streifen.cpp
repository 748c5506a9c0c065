// The two-dimensional section of one strip of a surface: profile, chord-plane
// normal and flap at the strip middle.
#include "T_FLAECHE.h"

#include "T_FLAECHE_Sections.h"
#include "T_PAN.h"
#include "T_Profil.h"

#include <cmath>

namespace {

// Points per re-panelled edge profile of a strip section.
constexpr int kStripProfilePoints = 63;

// An edge profile re-panelled on a copy: the segment's own profile (shared
// with the neighbouring segment and with other strips) is left untouched.
std::unique_ptr<TProfil> RepanelledEdge(const TProfil &edge)
{
    TProfil copy;
    copy.Assign(&edge);
    auto r = copy.Repanel(kStripProfilePoints);
    r->EnsureNosePoint();
    return r;
}

} // namespace

struct TStripEdges::TEntry {
    std::once_flag Once;
    std::unique_ptr<TProfil> Profile;
};

TStripEdges::TStripEdges() = default;
TStripEdges::~TStripEdges() = default;

const TProfil &TStripEdges::Repanelled(const TProfil &edge)
{
    TEntry *entry;
    {
        std::lock_guard<std::mutex> lock(Lock);
        std::unique_ptr<TEntry> &e = Entries[&edge];
        if (!e)
            e = std::make_unique<TEntry>();
        entry = e.get();
    }
    // A second thread asking for the same edge waits for the first one's result.
    std::call_once(entry->Once, [&]() { entry->Profile = RepanelledEdge(edge); });
    return *entry->Profile;
}

bool TFLAECHE::GetStripSection(const TPAN &panel, std::unique_ptr<TProfil> &profile, PUNKT3D &normal,
                               double &flapAngle, double &flapChord, TStripEdges *edges) const
{
    profile.reset();
    normal = {};
    flapAngle = flapChord = 0.0;
    const TSEGMENT *seg = GetSegment(panel.SegmentIndex);
    const int j = panel.SegmentStripIndex;
    if (!seg || j < 0 || j + 1 >= static_cast<int>(seg->DrawSections.size()) ||
        j + 1 >= static_cast<int>(seg->SectionProfiles.size()))
        return false;

    TProfil *left = nullptr, *right = nullptr;
    GetSegmentProfiles(panel.SegmentIndex, left, right);
    if (!left)
        left = right;
    if (!right)
        right = left;
    if (!left || left->PointCount() == 0 || right->PointCount() == 0)
        return false;
    std::unique_ptr<TProfil> ownL, ownR;
    if (!edges) {
        ownL = RepanelledEdge(*left);
        ownR = RepanelledEdge(*right);
    }
    const TProfil *L = edges ? &edges->Repanelled(*left) : ownL.get();
    const TProfil *R = edges ? &edges->Repanelled(*right) : ownR.get();

    // Positions on the spanwise axis: the segment's edges and the strip middle.
    const double yL = LeadingEdge(*seg->DrawSections.front()).y;
    const double yR = LeadingEdge(*seg->DrawSections.back()).y;
    const double yC = (LeadingEdge(*seg->DrawSections[j]).y + LeadingEdge(*seg->DrawSections[j + 1]).y) / 2.0;
    const double W = std::fabs(yR - yL);
    const double P = std::fabs(yC - yL);

    profile = std::make_unique<TProfil>();
    profile->BlendFrom(L, R, 0.0, W, P);

    // Chord plane of the undeflected mean lines at both strip edges (point 0
    // at the trailing edge, the last point at the leading edge), without the
    // surface position, with the corners of a panel between them. No
    // temporary panel is made: strips are analysed on several threads and
    // panel numbers come from one program-wide counter.
    const TProfil &a = *seg->SectionProfiles[j];
    const TProfil &b = *seg->SectionProfiles[j + 1];
    if (a.PointCount() > 0 && b.PointCount() > 0)
        normal = PanelNormal(SectionPoint(a, 0), SectionPoint(b, 0), LeadingEdge(b), LeadingEdge(a));

    flapAngle = seg->FlapAngle;
    flapChord = W == 0.0 ? seg->FlapChordLeft
                         : seg->FlapChordLeft + (seg->FlapChordRight - seg->FlapChordLeft) * P / W;
    return true;
}
