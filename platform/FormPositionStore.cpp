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
    // In 64 bits: a stored position near the largest int would wrap the
    // frame's far edge and make it seem to cover every screen.
    const long long width = std::max(size.width(), 1), height = std::max(size.height(), 1);
    const long long needWidth = std::min(width, 100LL), needHeight = std::min(height, 50LL);
    for (const QScreen *screen : screens) {
        const QRect area = screen->availableGeometry();
        const long long areaRight = area.x() + static_cast<long long>(area.width());
        const long long areaBottom = area.y() + static_cast<long long>(area.height());
        const long long seenWidth = std::min(left + width, areaRight) - std::max<long long>(left, area.x());
        const long long seenHeight = std::min(top + height, areaBottom) - std::max<long long>(top, area.y());
        if (seenWidth >= needWidth && seenHeight >= needHeight)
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
