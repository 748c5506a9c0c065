#pragma once
// The table entries of the main window's value fields and spin buttons, and
// the lookup by component name.
#include "FieldCommit.h"

#include <vector>

// Tab "Auslegungsberechnung": flight state, run and drag settings.
const std::vector<TFieldEntry> &CalculationFieldEntries();
const std::vector<TSpinEntry> &CalculationSpinEntries();

// The entry of a field or spin button by its component name; nullptr when
// there is none.
const TFieldEntry *FindFieldEntry(const char *field);
const TSpinEntry *FindSpinEntry(const char *upDown);
