// What the profile windows compute without a window: the checks of the
// normalised profile form, the repair, and the names offered when a profile is
// saved or a profile folder is opened.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class TProfil;

// The failed checks of the normalised form, in this order: nose z not 0,
// trailing-edge z (mean of first and last point) not 0, nose x not 0, first
// point not at x 1, last point not at x 1, no point at x 0, several points at
// x 0. An empty profile fails none.
enum class TProfileFault { NoseZ, TrailingEdgeZ, NoseX, FirstPointX, LastPointX, NoZeroX, SeveralZeroX };
std::vector<TProfileFault> ProfileFaults(const TProfil &profile);

// The check window's line for a fault.
QString ProfileFaultText(TProfileFault fault);
// The choice window's numbered output text for a fault (153 to 159).
int ProfileFaultTextNumber(TProfileFault fault);

// Brings a profile whose nose or trailing edge is off the chord line into the
// normalised form: turned so that the line from the nose to the trailing edge
// is horizontal, nose at (0, 0), chord 1. At most 21 passes; a profile whose
// faults are only in x is left as it is.
void RepairProfile(TProfil &profile);

// The file name a profile is saved under: without an extension ".dat" is
// appended, any other extension than ".dat" (compared exactly) is replaced by
// it. Points in folder names are no extension.
QString ProfileSaveName(const QString &chosen);

// The check window's proposal: the file name without its extension, then
// "_mod.dat", in the same folder.
QString ModifiedProfileName(const QString &fileName);

// The folder the profile choice opens: the last profile folder, else the
// profiles folder, else the program folder (the first that exists).
QString StartProfileFolder(const QString &lastFolder, const QString &profilesFolder, const QString &programFolder);

// The profile files of a folder: "*.dat" in any letter case, files only,
// sorted by name.
QStringList ProfileFilesIn(const QString &folder);
