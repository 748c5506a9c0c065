// The computed-values lists: the aircraft's and each surface's input and
// result values as readable lines, and the values file ".ZorOut" made of them.
#pragma once

#include <QString>
#include <QStringList>

class TFLUGZEUG;

// Brings the aircraft's derived sums up to date before they are shown: total
// mass and reference values while the results are not valid, the wing
// loading always. An aircraft without surfaces keeps zero sums (no reference
// surface, no division by zero).
void UpdateAircraftSums(TFLUGZEUG &aircraft, bool resultsValid);

// The list of tab `tab`: 0 the aircraft (56 lines), i >= 1 surface i - 1 with
// its strip table; empty for a tab without an object. Result values are left
// out while resultsValid is not set. Numbers use the platform's separator.
QStringList ValueListLines(TFLUGZEUG &aircraft, int tab, bool resultsValid);

// The values file: one section per tab, each closed and followed by an empty
// line.
QStringList ValuesFileLines(TFLUGZEUG &aircraft, bool resultsValid);

// The name a values file is saved under: ".ZorOut" in place of any other
// extension, appended to a name without one.
QString ValuesFileName(const QString &chosen);
