#include "FormPositionStore.h"

#include <algorithm>
#include <utility>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QWidget>

QString FormPositionFile = QStringLiteral("Vedevade_Razuzo_Vod.ini");

TIniPropStorage::TIniPropStorage(QWidget *form, const QString &iniFileName, const QString &storedValues)
    : QObject(form), FForm(form), FIniFileName(iniFileName),
      FStored(storedValues.split(QLatin1Char(';'), Qt::SkipEmptyParts))
{
    setObjectName(QStringLiteral("IniPropStorage1"));
}

namespace {
// Whether a window of the given size at (left, top) shows enough of itself on
// one of the screens to be grabbed and moved: a position stored while another
// monitor was attached can lie beyond every screen there is now.
bool ReachableOnAScreen(int left, int top, QSize size)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return true; // nothing to judge by
    const QRect frame(QPoint(left, top), size.expandedTo(QSize(1, 1)));
    const int needWidth = std::min(frame.width(), 100), needHeight = std::min(frame.height(), 50);
    for (const QScreen *screen : screens) {
        const QRect seen = frame.intersected(screen->availableGeometry());
        if (seen.width() >= needWidth && seen.height() >= needHeight)
            return true;
    }
    return false;
}
} // namespace

void TIniPropStorage::Restore()
{
    QSettings ini(FIniFileName, QSettings::IniFormat);
    ini.beginGroup(FForm->objectName());
    QList<std::pair<QString, int>> values;
    for (const QString &prop : FStored) {
        const QVariant v = ini.value(prop);
        bool ok = false;
        const int n = v.toInt(&ok);
        if (v.isValid() && ok)
            values.append({prop, n});
    }
    // A stored position that would put the window out of sight keeps the
    // window where it would open without one.
    int left = FForm->x(), top = FForm->y();
    for (const auto &[prop, n] : values) {
        if (prop == QLatin1String("Left"))
            left = n;
        else if (prop == QLatin1String("Top"))
            top = n;
    }
    const bool placeable = ReachableOnAScreen(left, top, FForm->size());
    for (const auto &[prop, n] : values) {
        if (!placeable && (prop == QLatin1String("Left") || prop == QLatin1String("Top")))
            continue;
        FForm->setProperty(prop.toLatin1().constData(), n);
    }
}

void TIniPropStorage::Save()
{
    QSettings ini(FIniFileName, QSettings::IniFormat);
    ini.beginGroup(FForm->objectName());
    for (const QString &prop : FStored) {
        const QVariant v = FForm->property(prop.toLatin1().constData());
        if (v.isValid())
            ini.setValue(prop, v.toInt());
    }
    ini.endGroup();
    ini.sync();
}
