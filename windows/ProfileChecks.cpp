/*
 * Holds the window-free logic of the profile windows. ProfileFaults checks a profile against the
 * normalised form, and RepairProfile calls it again on every pass to decide whether to go on. The
 * naming helpers split a path into its folder text and its file name so that dots in folders are
 * never read as an extension. ProfileFilesIn lists the candidate files of a folder.
 */
#include "ProfileChecks.h"

#include "T_Profil.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>

std::vector<TProfileFault> ProfileFaults(const TProfil &profile)
{
    std::vector<TProfileFault> faults;
    // Because of this early return, RepairProfile leaves an empty profile at once.
    if (profile.PointCount() == 0)
        return faults;
    if (!profile.NoseZIsZero())
        faults.push_back(TProfileFault::NoseZ);
    if (!profile.TrailingEdgeZIsZero())
        faults.push_back(TProfileFault::TrailingEdgeZ);
    if (!profile.NoseXIsZero())
        faults.push_back(TProfileFault::NoseX);
    if (!profile.FirstPointAtTE())
        faults.push_back(TProfileFault::FirstPointX);
    if (!profile.LastPointAtTE())
        faults.push_back(TProfileFault::LastPointX);
    // Exactly one point at x 0 passes. Zero such points gives NoZeroX and two or more give
    // SeveralZeroX, never both.
    const int zeroX = profile.CountZeroXPoints();
    if (zeroX == 0)
        faults.push_back(TProfileFault::NoZeroX);
    else if (zeroX > 1)
        faults.push_back(TProfileFault::SeveralZeroX);
    return faults;
}

QString ProfileFaultText(TProfileFault fault)
{
    switch (fault) {
    case TProfileFault::NoseZ:
        return QStringLiteral("Die Z-Koordinate der Nase ist nicht 0 !  ");
    case TProfileFault::TrailingEdgeZ:
        return QStringLiteral("Die gemittelte Z-Koordinate der Endleiste ist nicht 0 !");
    case TProfileFault::NoseX:
        return QStringLiteral("Die X-Koordinate der Nase ist nicht 0 !");
    case TProfileFault::FirstPointX:
        return QStringLiteral("Die X-Koordinate der Endleiste oben ist nicht 1 !");
    case TProfileFault::LastPointX:
        return QStringLiteral("Die X-Koordinate der Endleiste unten ist nicht 1 !");
    case TProfileFault::NoZeroX:
        return QStringLiteral("Es gibt keine X 0 Koordinate !");
    case TProfileFault::SeveralZeroX:
        return QStringLiteral("Es gibt mehrere X 0 Koordinaten !");
    }
    // This is reached only for a value outside the enumerators, which gets an empty line.
    return {};
}

int ProfileFaultTextNumber(TProfileFault fault)
{
    // This depends on the enumerator order, from NoseZ 0 giving 153 to SeveralZeroX 6 giving 159,
    // so reordering the enum shifts the texts.
    return 153 + static_cast<int>(fault);
}

void RepairProfile(TProfil &profile)
{
    // Each pass checks the profile again. The loop stops when nothing fails or no z fault is left,
    // and after 21 passes it returns with whatever faults remain.
    for (int pass = 0; pass < 21; ++pass) {
        const std::vector<TProfileFault> faults = ProfileFaults(profile);
        if (faults.empty())
            return;
        const bool offChord = std::find(faults.begin(), faults.end(), TProfileFault::NoseZ) != faults.end() ||
                              std::find(faults.begin(), faults.end(), TProfileFault::TrailingEdgeZ) != faults.end();
        if (!offChord)
            return;
        // Normalize turns the chord level and moves the nose to the origin
        // but keeps the size; the chord is then scaled to 1 at the trailing edge.
        profile.Normalize();
        // When the first point's x is 0 or negative the pass only normalises and does not scale.
        if (profile.PointCount() > 0 && profile.Points.front().X > 0.0)
            profile.ScaleToUnitChord();
    }
}

QString ProfileSaveName(const QString &chosen)
{
    const QFileInfo info(chosen);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The folder part is kept as written and is not rebuilt by QFileInfo.
    const QString folderPart = chosen.left(chosen.size() - name.size());
    // For example, "a/b.c/prof" has no dot in "prof" and gives "a/b.c/prof.dat", while "x.DAT" is
    // not ".dat" and gives "x.dat".
    if (dot < 0)
        return chosen + QStringLiteral(".dat");
    if (name.mid(dot) == QLatin1String(".dat"))
        return chosen;
    return folderPart + name.left(dot) + QStringLiteral(".dat");
}

QString ModifiedProfileName(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString folderPart = fileName.left(fileName.size() - name.size());
    // Only the last extension is cut, so "p/a.b.dat" gives "p/a.b_mod.dat" and "p/naca" gives
    // "p/naca_mod.dat".
    return folderPart + (dot < 0 ? name : name.left(dot)) + QStringLiteral("_mod.dat");
}

QString StartProfileFolder(const QString &lastFolder, const QString &profilesFolder, const QString &programFolder)
{
    // The program folder is the last fallback and is returned without a check.
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir())
        return lastFolder;
    if (!profilesFolder.isEmpty() && QFileInfo(profilesFolder).isDir())
        return profilesFolder;
    return programFolder;
}

QStringList ProfileFilesIn(const QString &folder)
{
    // An empty path would make QDir list the current directory, so it returns nothing instead.
    if (folder.isEmpty())
        return {};
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.dat")});
    dir.setFilter(QDir::Files);  // QDir matches name filters without regard to case
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    // QDir keeps a link whatever it leads to; a link to a pipe or a device
    // is no profile file.
    QStringList files;
    for (const QFileInfo &entry : dir.entryInfoList())
        if (entry.isFile())
            files << entry.fileName();
    return files;
}
