/*
 * Builds a segment with a fresh id and its own empty profile, and clones one by copying its edge,
 * flap, paneling and manual-coefficient values into a new segment.
 */
#include "T_SEGMENT.h"

#include "Routinen.h"
#include "T_Profil.h"

TSEGMENT::TSEGMENT() : Id(NextSegmentId()), Profile(std::make_unique<TProfil>()) {}

TSEGMENT::~TSEGMENT() = default;

TSEGMENT *TSEGMENT::Clone() const
{
    // Id is not copied: the constructor gives the clone a new one.
    auto *s = new TSEGMENT;
    s->FuselageOverlap = FuselageOverlap;
    s->ControlPointPos = ControlPointPos;
    s->Width = Width;
    s->Chord = Chord;
    s->ChordRefPoint = ChordRefPoint;
    s->Twist = Twist;
    s->Dihedral = Dihedral;
    s->Sweep = Sweep;
    s->SweepRefPoint = SweepRefPoint;
    s->SpanwisePanels = SpanwisePanels;
    s->FlapChordLeft = FlapChordLeft;
    s->FlapChordRight = FlapChordRight;
    s->FlapAngle = FlapAngle;
    s->FlapGroup = FlapGroup;
    s->FlapInverse = FlapInverse;
    s->Distribution = Distribution;
    s->ManualCoefficients = ManualCoefficients;
    s->Alfa0Manual = Alfa0Manual;
    s->Cm0Manual = Cm0Manual;
    // The clone's profile is its own object from the constructor; Assign fills it from this one.
    s->Profile->Assign(Profile.get());
    return s;
}
