// Flap groups of an aircraft: which groups are in use, the deflection of a
// whole group, renumbering and removing a group, and the order rules of the
// flap-group manager's rows. Plain functions on the model; the manager window
// calls them and then refreshes.
#pragma once

#include <QString>

#include <algorithm>
#include <vector>

class TFLUGZEUG;

// The name a group number gets when it is freed.
inline const char *const EmptyGroupName = "leer";

// A group is used when its number is at least 1 and a segment of any wing
// carries it.
bool FlapGroupUsed(const TFLUGZEUG &aircraft, int group);

// The deflection the manager shows for a group: of each wing the first segment
// of the group, a later wing overriding an earlier one. False when no segment
// carries the group.
bool GroupFlapAngle(const TFLUGZEUG &aircraft, int group, double &angle);

// Sets the deflection of every segment of the group and recomputes that
// segment's sections. Returns how many segments changed.
int SetGroupFlapAngle(TFLUGZEUG &aircraft, int group, double angle);

// Every segment of every wing gets the deflection 0, whatever its group.
void NeutraliseAllFlaps(TFLUGZEUG &aircraft);

// Moves a group to a new number: its segments, its name (the old number's
// name becomes "leer") and the flap rows of the polar sweep that name it, so
// that the sweep set-up keeps following the same flaps.
void RenumberFlapGroup(TFLUGZEUG &aircraft, int oldGroup, int newGroup);

// Frees a group: a number of at least 1 gets the name "leer"; its segments
// fall back to group 0 with no deflection.
void RemoveFlapGroup(TFLUGZEUG &aircraft, int group);

// Order of two group names: when both begin with digits, by the numbers their
// leading digits form; otherwise as locale-aware, case-sensitive text (after
// trimming). Negative, zero or positive.
int CompareGroupNames(const QString &a, const QString &b);

// Sorts items 1..n-1 of a row list (item 0 keeps its place): by the name the
// accessor gives, with CompareGroupNames; or by group number, keeping equal
// numbers in their order.
template <class Row, class NameOf>
void SortRowsByName(std::vector<Row> &rows, NameOf nameOf)
{
    if (rows.size() < 3)
        return;
    std::sort(rows.begin() + 1, rows.end(),
              [&](const Row &a, const Row &b) { return CompareGroupNames(nameOf(a), nameOf(b)) < 0; });
}
template <class Row, class NumberOf>
void SortRowsByNumber(std::vector<Row> &rows, NumberOf numberOf)
{
    if (rows.size() < 3)
        return;
    std::stable_sort(rows.begin() + 1, rows.end(),
                     [&](const Row &a, const Row &b) { return numberOf(a) < numberOf(b); });
}
