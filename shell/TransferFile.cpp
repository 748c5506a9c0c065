#include "TransferFile.h"

#include "AtomicFile.h"
#include "Routinen.h"
#include "T_FLUGZEUG.h"

#include <QDir>
#include <QFileInfo>

const QString TransferFileName = QStringLiteral("transfer.txt");

QStringList TransferFileLines(const TFLUGZEUG &a, const QDateTime &now, const QLocale &locale)
{
    auto line = [](const char *key, const QString &value) { return QString::fromLatin1(key) + '\t' + value; };
    auto number = [](double x) { return QString::fromStdString(FloatToStrFixed(x, 0, 5, '.')); };
    QString date = locale.toString(now.date(), QLocale::ShortFormat);
    date.replace(QLatin1Char(','), QLatin1Char('.'));
    // Hours, minutes and seconds only: the locale's long time format would
    // add the time zone.
    const QString time = now.time().toString(QStringLiteral("HH.mm.ss"));
    return {
        line("DATUM", date),
        line("ZEIT", time),
        line("RHO", number(a.AirDensity)),
        line("W[N]", number(a.DragForce)),
        line("v[m/s]", number(a.FlightSpeed)),
        line("CW_GES", number(a.CW)),
        line("F_GES[m^2]", number(a.TotalArea)),
        line("GESAMTMASSE[kg]", number(a.TotalMass)),
    };
}

QString TransferFileFolder(const QString &currentProjectFolder, const QString &projectsFolder,
                           const QString &programFolder)
{
    QString folder = !currentProjectFolder.isEmpty() ? currentProjectFolder
                     : !projectsFolder.isEmpty()     ? projectsFolder
                                                     : programFolder;
    if (!QFileInfo(folder).isDir())
        folder = programFolder;
    return folder;
}

void SaveTransferFile(const QString &fileName, const QStringList &lines)
{
    const QByteArray bytes = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    // Written by the program itself into the project's folder: a link of
    // that name is replaced, not followed to a file elsewhere.
    WriteFileAtomically(fileName.toStdString(), std::string_view(bytes.constData(), size_t(bytes.size())),
                        TLinkHandling::ReplaceLink);
}
