/*
 * The formatted-export window for the computed values, which builds its lines from the scene
 * aircraft with ValuesExportLines.
 */
#include "Export_Berechnete_Daten_Formatiert.h"

#include "CalcObserver.h"
#include "T_Szene.h"

TForm18 *Form18 = nullptr;

TForm18::TForm18()
    : TFormattedExportForm(QStringLiteral("Form18"), QStringLiteral("Formatierter Export, Berechnete Werte"),
                           QStringLiteral("_BW"))
{
}

QStringList TForm18::BuildLines(const TCellFormat &format)
{
    // Without a scene aircraft, only the head is written, with a count of 0.
    if (!Szene || !Szene->Aircraft)
        return ExportHead(QStringLiteral("BW-F-ANZ"), 185, 0, QDateTime::currentDateTime(), format);
    return ValuesExportLines(*Szene->Aircraft, ResultsValid, format, QDateTime::currentDateTime());
}
