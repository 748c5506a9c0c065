/*
 * Geometry variant of the formatted export window, with the "_GEO" ending. Its lines come from the
 * scene's aircraft.
 */
#include "Geometrie_Format_Export_Fenster.h"

#include "T_Szene.h"

TForm17 *Form17 = nullptr;

TForm17::TForm17()
    : TFormattedExportForm(QStringLiteral("Form17"), QStringLiteral("Formatierter Geometrie-Export"),
                           QStringLiteral("_GEO"))
{
}

QStringList TForm17::BuildLines(const TCellFormat &format)
{
    // Without a scene or aircraft, only the head is listed, built with 185 and 0.
    if (!Szene || !Szene->Aircraft)
        return ExportHead(QStringLiteral("F-ANZ"), 185, 0, QDateTime::currentDateTime(), format);
    return GeometryExportLines(*Szene->Aircraft, format, QDateTime::currentDateTime());
}
