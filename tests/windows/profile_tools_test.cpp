// What the profile windows compute without a window: save names, the start
// folder, the file list, the checks of the normalised form and the repair.
#include "ProfileChecks.h"
#include "T_Profil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Each test gets its own copy of the default profile, so changes made in one test never reach
// another.
TProfil Naca()
{
    TProfil p;
    p.SetDefaultProfile();
    return p;
}

int NoseOf(const TProfil &p)
{
    return p.NoseIndex();
}

}  // namespace

TEST(ProfileNames, SavedProfilesEndInDat)
{
    // Only the last extension is replaced, in any letter case, and a dot in a folder name is not
    // an extension: "x.y.z" keeps "x.y" and becomes "x.y.dat".
    const struct {
        const char *chosen, *saved;
    } cases[] = {
        {"/p/x.txt", "/p/x.dat"},       {"/p/x.DAT", "/p/x.dat"},   {"/p/x", "/p/x.dat"},
        {"/p/x.dat", "/p/x.dat"},       {"/a.b/x", "/a.b/x.dat"},   {"/a.b/x.txt", "/a.b/x.dat"},
        {"/p/strak", "/p/strak.dat"},   {"x.y.z", "x.y.dat"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProfileSaveName(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.saved)) << c.chosen;
}

TEST(ProfileNames, TheCheckWindowProposesModInTheSameFolder)
{
    EXPECT_EQ(ModifiedProfileName("/p/naca.dat"), "/p/naca_mod.dat");
    EXPECT_EQ(ModifiedProfileName("/a.b/naca.dat"), "/a.b/naca_mod.dat");
    // Without an extension, "_mod" is added and ".dat" appended as well.
    EXPECT_EQ(ModifiedProfileName("/a.b/naca"), "/a.b/naca_mod.dat");
}

TEST(ProfileFolders, StartFolderFallsBackToTheFirstThatExists)
{
    // The three folders exist while the test runs; "gone" is a path below the last folder that is
    // never created.
    QTemporaryDir last, profiles, program;
    const QString gone = last.path() + "/weg";
    EXPECT_EQ(StartProfileFolder(last.path(), profiles.path(), program.path()), last.path());
    EXPECT_EQ(StartProfileFolder(gone, profiles.path(), program.path()), profiles.path());
    EXPECT_EQ(StartProfileFolder("", profiles.path(), program.path()), profiles.path());
    // With both the last and the profiles folder missing, only the program folder is left.
    EXPECT_EQ(StartProfileFolder(gone, profiles.path() + "/weg", program.path()), program.path());
}

TEST(ProfileFolders, FileListTakesDatInAnyLetterCaseAndFilesOnly)
{
    QTemporaryDir dir;
    for (const char *name : {"a.dat", "B.DAT", "c.Dat", "d.txt", "e.dat.bak"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A folder named like a profile must not be listed, because it is not a file.
    QDir(dir.path()).mkdir("ordner.dat");
    // Links: to a file it is one; to a device, a pipe or nothing it is none.
    QFile::link(dir.filePath("a.dat"), dir.filePath("f.dat"));
    QFile::link(QStringLiteral("/dev/zero"), dir.filePath("g.dat"));
    // The pipe is only a link target; mkfifo returns 0 on success.
    ASSERT_EQ(::mkfifo(dir.filePath("pipe").toLocal8Bit().constData(), 0600), 0);
    QFile::link(dir.filePath("pipe"), dir.filePath("h.dat"));
    QFile::link(dir.filePath("nirgends"), dir.filePath("i.dat"));
    EXPECT_EQ(ProfileFilesIn(dir.path()), (QStringList{"a.dat", "B.DAT", "c.Dat", "f.dat"}));
}

TEST(ProfileChecks, FaultsOfTheNormalisedForm)
{
    const TProfil clean = Naca();
    EXPECT_TRUE(ProfileFaults(clean).empty());
    // A profile without points yields no faults at all.
    EXPECT_TRUE(ProfileFaults(TProfil()).empty());

    TProfil doubled = Naca();
    // The inserted origin point sits next to the existing nose, so only the count of points at X =
    // 0 is wrong.
    doubled.InsertPoint(NoseOf(doubled), {0.0, 0.0, 0.0});
    EXPECT_EQ(ProfileFaults(doubled), std::vector<TProfileFault>{TProfileFault::SeveralZeroX});

    TProfil teOff = Naca();
    // The last point misses X = 1 by only 0.00001, and that is still a fault.
    teOff.Points.back().X = 0.99999;
    EXPECT_EQ(ProfileFaults(teOff), std::vector<TProfileFault>{TProfileFault::LastPointX});

    TProfil shifted = Naca();
    // Shifting every point by 0.1 moves the nose, the first and the last point off their X values
    // and leaves no point at X = 0; the faults are expected in exactly this order.
    for (TKoordinate &p : shifted.Points)
        p.X += 0.1;
    EXPECT_EQ(ProfileFaults(shifted), (std::vector<TProfileFault>{TProfileFault::NoseX, TProfileFault::FirstPointX,
                                                                   TProfileFault::LastPointX,
                                                                   TProfileFault::NoZeroX}));
    EXPECT_EQ(ProfileFaultTextNumber(TProfileFault::NoseZ), 153);
    EXPECT_EQ(ProfileFaultTextNumber(TProfileFault::SeveralZeroX), 159);
}

TEST(ProfileRepair, ANoseOffTheChordEndsAtTheOriginWithUnitChord)
{
    TProfil p = Naca();
    // Lifting the nose by 0.001 makes NoseZ the first fault reported.
    p.Points[NoseOf(p)].Z = 0.001;
    ASSERT_EQ(ProfileFaults(p).front(), TProfileFault::NoseZ);
    RepairProfile(p);
    const TKoordinate &nose = p.Points[NoseOf(p)];
    EXPECT_EQ(nose.X, 0.0);
    EXPECT_EQ(nose.Z, 0.0);
    // The turn makes the chord a little longer than 1: it is scaled back.
    EXPECT_DOUBLE_EQ(p.Points.front().X, 1.0);
    EXPECT_NEAR((p.Points.front().Z + p.Points.back().Z) / 2.0, 0.0, 1e-15);
}

TEST(ProfileRepair, FaultsOnlyInXAreLeftAlone)
{
    TProfil p = Naca();
    // The doubled nose point only breaks the X checks, so the repair leaves every coordinate
    // exactly as it was.
    p.InsertPoint(NoseOf(p), {0.0, 0.0, 0.0});
    const std::vector<TKoordinate> before = p.Points;
    RepairProfile(p);
    ASSERT_EQ(p.Points.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(p.Points[i].X, before[i].X);
        EXPECT_EQ(p.Points[i].Z, before[i].Z);
    }
}
