// The texts of the stored total polars: the polar file ".ALVPOL" (written and
// read), the window's table text and the polar tables ".CSV" read back from
// it, the description of one point, and the chart titles.
#pragma once

#include "PolarStore.h"

#include <QString>
#include <QStringList>

// The lines of the polar file for every polar of the list, in list order.
// Numbers with the given decimal separator (PolarNumberText); names and
// remarks are written on one line.
QStringList PolarFileLines(const TPolarList &polars, char separator);

// Reads polar-file lines and appends every polar found to `polars`. A line
// counts by the key it starts with (after leading blanks), so a name or a
// remark holding a key or a marker changes nothing. Returns an empty text on
// success; otherwise a German message naming the line that could not be read:
// the polars completed before that line are appended, the one being read and
// all later ones are not. A file name given is named in the message.
QString ReadPolarFileLines(const QStringList &lines, TPolarList &polars, const QString &fileName = {});

// The window's table text of every polar (tab-separated, the current
// language's headings).
QStringList PolarTableLines(const TPolarList &polars);

// Reads the lines of a polar table (the window's table text saved as ".CSV")
// and appends one polar per block. Lines of a block are found by what they
// hold, so a block without a fixed-quantity line loses nothing. The long
// info texts go back to info codes; CM is not read. Returns an empty text on
// success, otherwise a German message naming the line, with the polars
// completed before it appended (and names a file name given).
QString ImportPolarTableLines(const QStringList &lines, TPolarList &polars, const QString &fileName = {});

// A flap-group slot from its text in the file or table ("7 Querruder 2"):
// the number from the text before the first blank (only its digits and
// minus signs, trailing minus signs dropped, nothing left gives 0), the name
// after it. False when the number does not read.
bool ReadPolarGroupSlot(const QString &value, TPolarGroupSlot &slot);

// The description of row `row` of a polar as the window's "Polarinfo" shows it.
QStringList PolarPointDescription(const TPolargruppe &polar, int row);

// The title of polar number n in the chart and in its series list.
QString PolarSeriesTitle(const TPolargruppe &polar, int n);

// The file a polar file is saved to when the user chose `chosen`: ".ALVPOL"
// appended to a name without extension, any other extension (".alvpol"
// too) replaced by it. The folder part is never touched.
QString PolarSaveFileName(const QString &chosen);

// The upper-cased extension of a file name, without the dot ("" for none).
QString UpperExtension(const QString &fileName);
