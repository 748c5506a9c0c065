/*
 * The formatted-export window for the total polars; its lines come from Form9's polar groups, or
 * from an empty list when Form9 doesn't exist.
 */
#include "Export_Gesamtpolaren_Formatiert.h"

#include "Gesamtpolarfenster.h"

TForm19 *Form19 = nullptr;

TForm19::TForm19()
    : TFormattedExportForm(QStringLiteral("Form19"), QStringLiteral("Formatierter Export, Gesamtpolaren"),
                           QStringLiteral("_POL"))
{
}

QStringList TForm19::BuildLines(const TCellFormat &format)
{
    return PolarExportLines(Form9 ? Form9->PolarGroups : TPolarList(), format, QDateTime::currentDateTime());
}
