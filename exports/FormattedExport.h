// The formatted text exports: lines of separated cells (key, description,
// value) for the geometry, the computed values and the stored total polars,
// as a spreadsheet reads them.
#pragma once

#include "PolarStore.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class TFLUGZEUG;

// The separators the user chose.
struct TCellFormat {
    char Decimal = '.';
    char Cell = ';';
};

// The cells of one line joined by the cell separator. A cell that holds the
// cell separator, a line break or starts with a double quote is put in
// double quotes (inner quotes doubled), so that it stays one cell; every
// other cell is written as it is.
QString JoinCells(const QStringList &cells, char cellSeparator);

// A name or remark as a cell: one that a spreadsheet would run as a formula
// (starting with "=", "+", "-", "@", a tab or a carriage return) gets a
// leading apostrophe, which the spreadsheet shows as text. A project file
// from elsewhere could otherwise put a formula into the user's sheet.
QString TextCell(const QString &text);

// A number with exactly `decimals` decimals and the chosen separator.
QString ExportNumber(double x, int decimals, char decimalSeparator);

// The head of every export: the version line, the date and time (short date,
// long time, the user's locale), and the count line.
QStringList ExportHead(const QString &countKey, int countText, int count, const QDateTime &now,
                       const TCellFormat &format);

// The file the export is saved to: the chosen name, with the extension
// (".CSV" or ".TXT") appended when it has none.
QString ExportFileName(const QString &chosen, const QString &extension);

// The geometry export ("F-..."): aircraft, surfaces, segments and their
// profiles' points. Recomputes the profiles' stored data, nothing else.
QStringList GeometryExportLines(TFLUGZEUG &aircraft, const TCellFormat &format, const QDateTime &now);

// The computed-values export ("BW-..."): the aircraft's and each surface's
// values and strip tables; computed values only while resultsValid.
QStringList ValuesExportLines(TFLUGZEUG &aircraft, bool resultsValid, const TCellFormat &format,
                              const QDateTime &now);

// The total-polar export ("POL-..."): a block and a point table per polar.
QStringList PolarExportLines(const TPolarList &polars, const TCellFormat &format, const QDateTime &now);
