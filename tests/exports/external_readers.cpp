/*
 * Runs outside checkers as child processes and turns what they print into values the tests can
 * use. Run waits up to 60 seconds and returns nothing on a timeout. RunScript hands a script from
 * the source tree to python3 in isolated mode and parses standard output as JSON. AdmeshCount
 * pulls single numbers out of admesh's text report.
 */
#include "external_readers.h"

#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>

namespace {

QByteArray Run(const QString &program, const QStringList &args, bool withErrors)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {};
    // The scripts' standard error is left out so warnings cannot break the JSON. The admesh check
    // appends it after standard output.
    return withErrors ? p.readAllStandardOutput() + p.readAllStandardError() : p.readAllStandardOutput();
}

QJsonObject RunScript(const char *script, const QString &file)
{
    const QByteArray out = Run(QStringLiteral("/usr/bin/python3"),
                               {QStringLiteral("-I"), QStringLiteral(ZAV_SOURCE_DIR "/tests/exports/") + script, file},
                               false);
    return QJsonDocument::fromJson(out).object();
}

}  // namespace

QJsonObject ReadDxfWithEzdxf(const QString &file) { return RunScript("read_dxf.py", file); }
QJsonObject ReadStlWithNumpyStl(const QString &file) { return RunScript("read_stl.py", file); }

QString CheckStlWithAdmesh(const QString &file)
{
    return QString::fromLocal8Bit(Run(QStringLiteral("/usr/bin/admesh"), {QStringLiteral("--exact"), file}, true));
}

int AdmeshCount(const QString &report, const QString &label)
{
    // The label is escaped, so a report line "Facets : 12" read with label "Facets" yields 12;
    // with no match the result is -1.
    const QRegularExpression re(QRegularExpression::escape(label) + QStringLiteral("\\s*:\\s*(\\d+)"));
    const auto m = re.match(report);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}
