#include "FormPositionStore.h"

#include <QSettings>
#include <QWidget>

QString FormPositionFile = QStringLiteral("Vedevade_Razuzo_Vod.ini");

TIniPropStorage::TIniPropStorage(QWidget *form, const QString &iniFileName, const QString &storedValues)
    : QObject(form), FForm(form), FIniFileName(iniFileName),
      FStored(storedValues.split(QLatin1Char(';'), Qt::SkipEmptyParts))
{
    setObjectName(QStringLiteral("IniPropStorage1"));
}

void TIniPropStorage::Restore()
{
    QSettings ini(FIniFileName, QSettings::IniFormat);
    ini.beginGroup(FForm->objectName());
    for (const QString &prop : FStored) {
        const QVariant v = ini.value(prop);
        bool ok = false;
        const int n = v.toInt(&ok);
        if (v.isValid() && ok)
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
