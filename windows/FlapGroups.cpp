/*
 * Flap-group operations on the aircraft model. Every function that visits segments goes through
 * ForEachSegment, which walks wing by wing and segment by segment in index order. Functions that
 * change a segment's deflection also recompute that segment's section geometry right away. The
 * FlapGroupNames array and the polar sweep's flap rows are indexed or filled by group number.
 */
#include "FlapGroups.h"

#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_SEGMENT.h"

#include <QCollator>
#include <QRegularExpression>

namespace {

// Calls fn with the owning wing, the segment index within that wing and the segment itself, so
// callbacks can both change the segment and ask the wing to recompute it.
template <class Fn>
void ForEachSegment(const TFLUGZEUG &aircraft, Fn fn)
{
    for (int w = 0; w < aircraft.WingCount(); ++w) {
        TFLAECHE *wing = aircraft.GetWing(w);
        for (int s = 0; s < wing->SegmentCount(); ++s)
            fn(*wing, s, *wing->GetSegment(s));
    }
}

// Keeps a group number usable as an index into FlapGroupNames; unlike FlapGroupUsed, it admits
// group 0.
bool ValidGroup(int group) { return group >= 0 && group <= 99; }

}  // namespace

bool FlapGroupUsed(const TFLUGZEUG &aircraft, int group)
{
    if (group < 1)
        return false;
    bool used = false;
    // The flag is only ever set, never cleared, so one matching segment anywhere is enough.
    ForEachSegment(aircraft, [&](TFLAECHE &, int, TSEGMENT &seg) { used = used || seg.FlapGroup == group; });
    return used;
}

bool GroupFlapAngle(const TFLUGZEUG &aircraft, int group, double &angle)
{
    bool found = false;
    for (int w = 0; w < aircraft.WingCount(); ++w) {
        TFLAECHE *wing = aircraft.GetWing(w);
        for (int s = 0; s < wing->SegmentCount(); ++s)
            if (wing->GetSegment(s)->FlapGroup == group) {
                angle = wing->GetSegment(s)->FlapAngle;
                found = true;
                // This leaves only the segment loop; the wing loop goes on, so a later wing's
                // match overwrites angle.
                break;
            }
    }
    return found;
}

int SetGroupFlapAngle(TFLUGZEUG &aircraft, int group, double angle)
{
    int changed = 0;
    // Each segment's sections are recomputed right after its own angle changes, one call per
    // matching segment.
    ForEachSegment(aircraft, [&](TFLAECHE &wing, int s, TSEGMENT &seg) {
        if (seg.FlapGroup != group)
            return;
        seg.FlapAngle = angle;
        wing.ComputeSectionGeometry(s);
        ++changed;
    });
    return changed;
}

void NeutraliseAllFlaps(TFLUGZEUG &aircraft)
{
    ForEachSegment(aircraft, [](TFLAECHE &wing, int s, TSEGMENT &seg) {
        seg.FlapAngle = 0.0;
        wing.ComputeSectionGeometry(s);
    });
}

void RenumberFlapGroup(TFLUGZEUG &aircraft, int oldGroup, int newGroup)
{
    if (oldGroup == newGroup || !ValidGroup(oldGroup) || !ValidGroup(newGroup))
        return;
    ForEachSegment(aircraft, [&](TFLAECHE &, int, TSEGMENT &seg) {
        if (seg.FlapGroup == oldGroup)
            seg.FlapGroup = newGroup;
    });
    // The old name must be copied before the next line overwrites it with EmptyGroupName.
    aircraft.FlapGroupNames[size_t(newGroup)] = aircraft.FlapGroupNames[size_t(oldGroup)];
    aircraft.FlapGroupNames[size_t(oldGroup)] = EmptyGroupName;
    for (auto &g : aircraft.PolarFlapGroup)
        if (g == oldGroup)
            g = newGroup;
}

void RemoveFlapGroup(TFLUGZEUG &aircraft, int group)
{
    // The name is freed even when no segment carries the group; numbers outside 1..99 leave the
    // names untouched.
    if (group >= 1 && group <= 99)
        aircraft.FlapGroupNames[size_t(group)] = EmptyGroupName;
    if (group < 1)
        return;
    ForEachSegment(aircraft, [&](TFLAECHE &wing, int s, TSEGMENT &seg) {
        if (seg.FlapGroup != group)
            return;
        seg.FlapGroup = 0;
        seg.FlapAngle = 0.0;
        wing.ComputeSectionGeometry(s);
    });
}

int CompareGroupNames(const QString &a, const QString &b)
{
    const QString ta = a.trimmed();
    const QString tb = b.trimmed();
    auto leadingDigits = [](const QString &t) {
        int n = 0;
        // Only ASCII digits count, so other Unicode digits end the run.
        while (n < t.size() && t[n].isDigit() && t[n].unicode() < 128)
            ++n;
        return n;
    };
    const int da = leadingDigits(ta);
    const int db = leadingDigits(tb);
    if (da > 0 && db > 0) {
        // Long digit runs compare by length first, so no number overflows.
        const QString na = ta.left(da).remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
        const QString nb = tb.left(db).remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
        if (na.size() != nb.size())
            return na.size() < nb.size() ? -1 : 1;
        return na.compare(nb);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseSensitive);
    return collator.compare(ta, tb);
}
