// The form-position store: keeps chosen properties of one window (by default
// "Left;Top") in an ini file, restored when the window is created and saved
// when it is destroyed. One section per window, named after the window.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

class TIniPropStorage : public QObject {
    Q_OBJECT
public:
    // iniFileName is a path; a bare name is taken in the current folder.
    TIniPropStorage(QWidget *form, const QString &iniFileName, const QString &storedValues);
    QString IniFileName() const { return FIniFileName; }
    void SetIniFileName(const QString &f) { FIniFileName = f; }
    QStringList StoredValues() const { return FStored; }

    void Restore();
    void Save();

private:
    QWidget *FForm;
    QString FIniFileName;
    QStringList FStored;
};

// Where the program keeps its window positions: the file name that the
// windows use (in the writable program folder, see ProgramFolders.h).
extern QString FormPositionFile;
