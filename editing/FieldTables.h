#pragma once
// The table entries of the main window's value fields and spin buttons, and
// the lookup by component name.
#include "FieldCommit.h"

#include <vector>

// Tab "Auslegungsberechnung": flight state, run and drag settings.
const std::vector<TFieldEntry> &CalculationFieldEntries();
const std::vector<TSpinEntry> &CalculationSpinEntries();

// Tab "Flugzeug", group "Aktuelles Flugzeug": names, 3D view and extra mass.
const std::vector<TFieldEntry> &AircraftFieldEntries();
const std::vector<TSpinEntry> &AircraftSpinEntries();

// Tab "Gesamtpolaren berechnen": step count and the angles of the angle sweep.
const std::vector<TFieldEntry> &PolarFieldEntries();
const std::vector<TSpinEntry> &PolarSpinEntries();

// Tab "Flügel", group "Wurzel": the current surface and its root section,
// with the root's typed profile coefficients.
const std::vector<TFieldEntry> &WingRootFieldEntries();
const std::vector<TSpinEntry> &WingRootSpinEntries();

// Tab "Flügel", group "Segment": the current segment, with its typed profile
// coefficients.
const std::vector<TFieldEntry> &SegmentFieldEntries();
const std::vector<TSpinEntry> &SegmentSpinEntries();

// Tab "Flügel", page "Klappen": the flap chords of the current segment, in
// per cent and in metres.
const std::vector<TFieldEntry> &FlapFieldEntries();
const std::vector<TSpinEntry> &FlapSpinEntries();

// Every table of the window.
const std::vector<const std::vector<TFieldEntry> *> &FieldTables();
const std::vector<const std::vector<TSpinEntry> *> &SpinTables();

// The entry of a field or spin button by its component name; nullptr when
// there is none.
const TFieldEntry *FindFieldEntry(const char *field);
const TSpinEntry *FindSpinEntry(const char *upDown);
