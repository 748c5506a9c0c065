// Runs the Debian readers of DXF and STL files on a file and returns what
// they report (see read_dxf.py, read_stl.py, and admesh's check).
#pragma once

#include <QJsonObject>
#include <QString>

// Debian's own python3, not another one that may come first on the PATH.
QJsonObject ReadDxfWithEzdxf(const QString &file);
QJsonObject ReadStlWithNumpyStl(const QString &file);
// admesh's report of the file.
QString CheckStlWithAdmesh(const QString &file);
// A number from a line "label : number" of admesh's report; -1 when missing.
int AdmeshCount(const QString &report, const QString &label);
