#include "ProgramFolders.h"

#include "Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

static QString WithSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString ExecutableFolder()
{
    return WithSlash(QCoreApplication::applicationDirPath());
}

bool ExecutableFolderKnown()
{
    return !QCoreApplication::applicationDirPath().isEmpty();
}

bool CheckExecutableFolder()
{
    if (ExecutableFolderKnown())
        return true;
    // The language files lie in that folder too, so the text is built in.
    const QString text = QStringLiteral("Der Ordner des Programms kann nicht gelesen werden: sein Pfad "
                                        "enthält Zeichen, die kein gültiges UTF-8 sind.\n"
                                        "Bitte den Ordner umbenennen oder das Programm in einen anderen "
                                        "Ordner kopieren.");
    MessageDlg(text, TMsgDlgType::mtError, mbOK);
    return false;
}

bool IsFolderWritable(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(WithSlash(folder) + QStringLiteral(".write_probe_XXXXXX"));
    return probe.open();
}

QString PerUserDataFolder(const QString &applicationName)
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    const QString folder = WithSlash(base) + applicationName;
    QDir().mkpath(folder);
    return WithSlash(folder);
}

QString WritableDataFolder(const QString &programFolder, const QString &applicationName)
{
    if (IsFolderWritable(programFolder))
        return WithSlash(programFolder);
    return PerUserDataFolder(applicationName);
}

QString WritableDataFile(const QString &programFolder, const QString &applicationName,
                         const QString &fileName)
{
    return WritableDataFolder(programFolder, applicationName) + fileName;
}

QString ReadableDataFile(const QString &programFolder, const QString &applicationName,
                         const QString &fileName)
{
    const QString own = WithSlash(programFolder) + fileName;
    if (IsFolderWritable(programFolder))
        return own;
    const QString user = PerUserDataFolder(applicationName) + fileName;
    return QFileInfo::exists(user) ? user : own;
}

QString SeededDataFile(const QString &programFolder, const QString &applicationName,
                       const QString &fileName)
{
    const QString own = WithSlash(programFolder) + fileName;
    const QString target = WritableDataFile(programFolder, applicationName, fileName);
    if (target == own || QFileInfo::exists(target) || !QFileInfo(own).isFile())
        return target;
    // Copied by content: QFile::copy would carry over a read-only mode and
    // leave a copy the program cannot write back.
    QFile source(own);
    if (source.open(QIODevice::ReadOnly)) {
        const QByteArray content = source.readAll();
        QSaveFile copy(target);
        if (copy.open(QIODevice::WriteOnly) && copy.write(content) == content.size())
            copy.commit();
    }
    return target;
}

QString AbsolutePathFrom(const QString &baseFolder, const QString &path)
{
    if (path.isEmpty())
        return path;
    const QString joined = QDir(baseFolder).absoluteFilePath(path);
    // ".." after a folder that is a link leads out of the link's target, not
    // back to where the name began: a cleaning by text would name another
    // file. Such a name is resolved as the system resolves it.
    if (QDir::fromNativeSeparators(path).split(QLatin1Char('/')).contains(QStringLiteral(".."))) {
        const QFileInfo file(joined);
        if (const QString resolved = file.canonicalFilePath(); !resolved.isEmpty())
            return resolved;
        // No such file: its folder resolved, where there is one.
        if (const QString folder = QFileInfo(file.path()).canonicalFilePath(); !folder.isEmpty())
            return folder + QLatin1Char('/') + file.fileName();
    }
    return QDir::cleanPath(joined);
}
