/*
 * Finds program files in a folder, starts programs detached by their absolute path, and opens
 * documents through the desktop's default handler.
 */
#include "ProcessStart.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

QString FindProgram(const QString &folder, const QString &name)
{
    // The bare name is tried first, so it wins when both files exist.
    for (const QString &candidate : {name, name + QStringLiteral(".exe")}) {
        const QFileInfo info(QDir(folder).filePath(candidate));
        if (info.isFile() && info.isExecutable())
            return info.absoluteFilePath();
    }
    return {};
}

bool StartProgramDetached(const QString &program, const QStringList &arguments)
{
    if (program.isEmpty() || !QDir::isAbsolutePath(program))
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    return process.startDetached();
}

bool OpenDocument(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    // The file is checked first, so a missing file gives false without asking the desktop to open
    // it.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}
