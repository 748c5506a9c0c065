// "transfer.txt": the date, the time and six key values of the aircraft,
// written after every design calculation for outside tools to pick up.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

class TFLUGZEUG;

extern const QString TransferFileName;

// The eight lines: key, TAB, value. The date in the locale's short format
// with "," made ".", the time as hours.minutes.seconds, the numbers with five
// decimals and a decimal point.
QStringList TransferFileLines(const TFLUGZEUG &aircraft, const QDateTime &now, const QLocale &locale);

// The folder of the file: the current project's folder, else the projects
// folder, else the program folder; the program folder also when the folder
// chosen does not exist.
QString TransferFileFolder(const QString &currentProjectFolder, const QString &projectsFolder,
                           const QString &programFolder);

// Writes the lines with CR LF, without byte-order mark, replacing the file
// only once the new one is complete. Throws EFileWriteError.
void SaveTransferFile(const QString &fileName, const QStringList &lines);
