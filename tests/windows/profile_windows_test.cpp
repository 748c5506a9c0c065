// The profile choice, profile check and coefficient windows against the real
// main window: what they read, what they change, and what they refuse.
#include "shell_fixture.h"

#include "Globalfont.h"
#include "Hauptfenster.h"
#include "NumberedTexts.h"
#include "ProfilbearbeitungsFenster.h"
#include "Profilauswahl.h"
#include "SettingsFile.h"
#include "T_FLAECHE.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"
#include "ProfileChecks.h"
#include "XFoil_unit1.h"
#include "aircraft_fixture.h"

#include <QFile>
#include <QApplication>
#include <QSpontaneKeyEvent>
#include <QHideEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TProfil Naca()
{
    TProfil p;
    p.SetDefaultProfile();
    p.Name = "NACA 0010";
    // A closed trailing edge: the file keeps 7 characters per number, and
    // "-0.0010" against "0.00105" would not average to 0.
    p.Points.front().Z = p.Points.back().Z = 0.0;
    return p;
}

// Writes a profile file into the folder and returns its full name.
QString WriteProfile(const QTemporaryDir &dir, const char *name, TProfil p)
{
    const QString file = dir.filePath(QString::fromUtf8(name));
    p.SaveToFile(file.toStdString());
    return file;
}

// A wing of two segments per half and a tail, the wing current.
struct ProfileWindows {
    ProfileWindows()
    {
        EnsureAllForms();
        Form1->LoadLanguage();
        auto a = std::make_unique<TFLUGZEUG>();
        a->AddWing(RealSurface(0, 0.6, 0.2, 0.15, 2, 2, {}));
        a->AddWing(RealSurface(0, 0.2, 0.1, 0.08, 2, 2, {0.6, 0, 0}));
        a->CurrentWing = 0;
        a->GetWing(0)->CurrentSegment = 1;
        a->PreparePanelSystem();
        Szene->Aircraft = std::move(a);
        Form1->CheckBox2->SetChecked(false);
        Form1->RefreshControls();
        Form5->ShowError = [this](const QString &t) { Errors << t; };
        Form15->ShowError = [this](const QString &t) { Errors << t; };
        Form4->ShowError = [this](const QString &t) { Errors << t; };
    }
    ~ProfileWindows()
    {
        Form5->Hide();
        Form15->Hide();
        Form1->CheckBox2->SetChecked(false);
        LastProfileFolder.clear();
    }
    TFLUGZEUG &Aircraft() { return *Szene->Aircraft; }
    int UndoPosition() { return Form1->Project->Ring.UndoPosition; }
    // Shows the choice window in `folder` and selects `file` there.
    void Choose(const QString &folder, const QString &file)
    {
        LastProfileFolder = folder;
        Form5->Show();
        const QStringList files = ProfileFilesIn(folder);
        Form5->ShellListView1->SetItemIndex(static_cast<int>(files.indexOf(QFileInfo(file).fileName())));
    }
    QStringList Errors;
    QTemporaryDir Dir;
};

}  // namespace


TEST(ProfileChoice, StartsInTheLastFolderElseTheProfilesFolderElseTheProgramFolder)
{
    ProfileWindows t;
    QTemporaryDir profiles;
    const QString savedProfiles = ProfilesFolder;
    ProfilesFolder = profiles.path();
    LastProfileFolder = t.Dir.path() + "/weg/";
    Form5->Show();
    EXPECT_EQ(Form5->CurrentFolder(), profiles.path());
    Form5->Hide();
    ProfilesFolder = profiles.path() + "/weg";
    LastProfileFolder.clear();
    Form5->Show();
    EXPECT_EQ(QDir::cleanPath(Form5->CurrentFolder()), QDir::cleanPath(ProgramFolder));
    // The folder shown becomes the last profile folder.
    EXPECT_EQ(QDir::cleanPath(LastProfileFolder), QDir::cleanPath(ProgramFolder));
    ProfilesFolder = savedProfiles;
}

TEST(ProfileChoice, TheFolderTreeIsReadOnlyWhileShown)
{
    // Every change in a busy folder the tree had read made it read again:
    // an idle program used a third of a processor, the window long closed.
    ProfileWindows t;
    for (int round = 0; round < 2; ++round) {
        Form5->Show();
        ASSERT_NE(Form5->findChild<QFileSystemModel *>(), nullptr);
        EXPECT_EQ(Form5->ShellTreeView1->model(), Form5->findChild<QFileSystemModel *>());
        // The shown folder is marked in the tree once it is read.
        EXPECT_TRUE(QTest::qWaitFor([] {
            const auto *m = Form5->findChild<QFileSystemModel *>();
            return m && QDir::cleanPath(m->filePath(Form5->ShellTreeView1->currentIndex())) ==
                            QDir::cleanPath(Form5->CurrentFolder());
        }, 5000));
        // Minimised and restored, the window keeps its tree as it was.
        QFileSystemModel *kept = Form5->findChild<QFileSystemModel *>();
        QHideEvent minimised;
        QSpontaneKeyEvent::setSpontaneous(&minimised);
        qApp->notify(Form5, &minimised);
        EXPECT_EQ(Form5->findChild<QFileSystemModel *>(), kept);
        Form5->Close();
        EXPECT_EQ(Form5->findChild<QFileSystemModel *>(), nullptr);
    }
}

TEST(ProfileChoice, PreviewListsValuesAndFailedChecks)
{
    ProfileWindows t;
    WriteProfile(t.Dir, "clean.dat", Naca());
    TProfil doubled = Naca();
    doubled.InsertPoint(doubled.NoseIndex() + 1, {0.0, 0.0, -0.001});  // a second point at x = 0
    const QString twice = WriteProfile(t.Dir, "twice.DAT", doubled);

    t.Choose(t.Dir.path(), t.Dir.filePath("clean.dat"));
    EXPECT_EQ(Form5->ShellListView1->Items(), (QStringList{"clean.dat", "twice.DAT"}));
    ASSERT_EQ(Form5->ListBox1->count(), 13);
    EXPECT_EQ(Form5->ListBox1->item(0)->text(), "clean.dat");
    EXPECT_EQ(Form5->ListBox1->item(2)->text(), NumberedOutputText(160) + " = 35");
    EXPECT_EQ(Form5->ListBox2->count(), 0);

    // The faults are red, also after the program's font colour went over
    // every control.
    TGlobalfont black;
    black.Name = Form5->font().family();
    ApplyFontToWidget(Form5, black);
    t.Choose(t.Dir.path(), twice);
    EXPECT_EQ(Form5->ListBox2->Items(), QStringList{NumberedOutputText(159)});
    EXPECT_EQ(Form5->ListBox2->palette().color(QPalette::Active, QPalette::Text), QColor(255, 0, 0));
    UseDesignedFonts();

    // Clearing the selection empties the faults but keeps the values.
    Form5->ShellListView1->SetItemIndex(-1);
    EXPECT_EQ(Form5->ListBox2->count(), 0);
    EXPECT_EQ(Form5->ListBox1->item(0)->text(), "twice.DAT");
    EXPECT_EQ(Form5->PreviewProfile->PointCount(), 0);
}

TEST(ProfileChoice, TakingAProfileRebuildsMirrorsAndWritesOneUndoStep)
{
    ProfileWindows t;
    TProfil thick = Naca();
    for (TKoordinate &p : thick.Points)
        p.Z *= 1.5;
    thick.Name = "dick";
    const QString file = WriteProfile(t.Dir, "dick.dat", thick);
    Form1->CheckBox2->SetChecked(true);
    const int undo = t.UndoPosition();
    Form5->TargetProfile = ProfileTargetAt(&t.Aircraft(), 0, 1);  // the wing's first right segment
    t.Choose(t.Dir.path(), file);
    // Meanwhile the user went on to the other half: the mirror still keeps
    // the half that took the profile.
    t.Aircraft().GetWing(0)->CurrentSegment = 0;
    Form5->Button1->Click();
    EXPECT_FALSE(Form5->isVisible());
    EXPECT_EQ(t.UndoPosition(), undo + 1);
    TFLAECHE *wing = t.Aircraft().GetWing(0);
    ASSERT_EQ(wing->SegmentCount(), 2);
    EXPECT_EQ(wing->GetSegment(1)->Profile->FileName, "dick.dat");
    // The mirrored left half carries the new profile too.
    EXPECT_EQ(wing->GetSegment(0)->Profile->FileName, "dick.dat");
    EXPECT_EQ(wing->RootProfile->PointCount(), 35);
    EXPECT_FALSE(ResultsValid);
}

TEST(ProfileChoice, AProfileWhoseSurfaceIsGoneIsNotWrittenAnywhere)
{
    ProfileWindows t;
    const QString file = WriteProfile(t.Dir, "a.dat", Naca());
    Form5->TargetProfile = ProfileTargetAt(&t.Aircraft(), 1, 1);
    t.Choose(t.Dir.path(), file);
    // Undo, new or open replaced the aircraft: now it has one surface.
    auto a = std::make_unique<TFLUGZEUG>();
    a->AddWing(RealSurface(0, 0.6, 0.2, 0.15, 2, 2, {}));
    Szene->Aircraft = std::move(a);
    const int undo = t.UndoPosition();
    Form5->Button1->Click();
    EXPECT_EQ(t.Errors.size(), 1);
    EXPECT_FALSE(Form5->isVisible());
    EXPECT_EQ(t.UndoPosition(), undo);
    TProfileTarget root = ProfileTargetAt(&t.Aircraft(), 0, -1);
    EXPECT_EQ(ResolveProfileTarget(&t.Aircraft(), root), t.Aircraft().GetWing(0)->RootProfile.get());
    TProfileTarget none = ProfileTargetAt(&t.Aircraft(), 0, 2);
    EXPECT_EQ(ResolveProfileTarget(&t.Aircraft(), none), nullptr);
    EXPECT_EQ(ResolveProfileTarget(nullptr, root), nullptr);
}

TEST(ProfileChoice, TheChosenProfileIsFoundWhereverItMovedAndNotTakenForAnother)
{
    ProfileWindows t;
    const QString file = WriteProfile(t.Dir, "a.dat", Naca());
    TFLUGZEUG &a = t.Aircraft();
    ASSERT_EQ(a.GetWing(1)->SegmentCount(), 2);
    // Wing 1's right segment, chosen; then a wing before it and a segment
    // before it are added, so that the old indices name another profile.
    Form5->TargetProfile = ProfileTargetAt(&a, 1, 1);
    TProfil *chosen = a.GetWing(1)->GetSegment(1)->Profile.get();
    auto *outer = new TSEGMENT();
    outer->Width = -0.1;
    outer->Chord = 0.08;
    *outer->Profile = *a.GetWing(1)->GetSegment(0)->Profile;
    a.GetWing(1)->InsertSegment(0, outer);
    a.AddWing(RealSurface(0, 0.6, 0.2, 0.15, 2, 2, {}));
    std::swap(a.Wings[1], a.Wings[2]);
    TProfileTarget target = Form5->TargetProfile;
    EXPECT_EQ(ResolveProfileTarget(&a, target), chosen);
    EXPECT_EQ(target.Wing, 2);
    EXPECT_EQ(target.Segment, 2);
    t.Choose(t.Dir.path(), file);
    Form5->Button1->Click();
    EXPECT_TRUE(t.Errors.empty());
    EXPECT_EQ(chosen->FileName, "a.dat");
    EXPECT_NE(a.GetWing(1)->GetSegment(1)->Profile->FileName, "a.dat");

    // Moved and made another section (a split of a left segment gives its
    // object the new middle section, a blended one): not taken for it.
    Form5->TargetProfile = ProfileTargetAt(&a, 2, 1);
    a.GetWing(2)->InsertSegment(0, new TSEGMENT());
    a.GetWing(2)->GetSegment(2)->Profile->FileName = "strak";
    target = Form5->TargetProfile;
    EXPECT_EQ(ResolveProfileTarget(&a, target), nullptr);
    a.GetWing(2)->DeleteSegment(0);

    // A chosen segment deleted: a copy of the wing in its place does not take
    // the file.
    Form5->TargetProfile = ProfileTargetAt(&a, 0, 1);
    a.Wings[0].reset(a.GetWing(0)->Clone());
    const int undo = t.UndoPosition();
    t.Choose(t.Dir.path(), file);
    Form5->Button1->Click();
    EXPECT_EQ(t.Errors.size(), 1);
    EXPECT_EQ(t.UndoPosition(), undo);
    EXPECT_NE(a.GetWing(0)->GetSegment(1)->Profile->FileName, "a.dat");
}

TEST(ProfileChoice, NothingSelectedOrAnUnreadableFileChangesNothing)
{
    ProfileWindows t;
    QFile bad(t.Dir.filePath("ganz  leer.dat"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("nur ein Name\r\n");
    bad.close();
    Form5->TargetProfile = ProfileTargetAt(&t.Aircraft(), 0, -1);
    LastProfileFolder = t.Dir.path();
    Form5->Show();
    Form5->ShellListView1->SetItemIndex(-1);
    const int undo = t.UndoPosition();
    Form5->Button1->Click();
    EXPECT_TRUE(Form5->isVisible());
    t.Choose(t.Dir.path(), t.Dir.filePath("ganz  leer.dat"));
    EXPECT_EQ(Form5->PreviewProfile->PointCount(), 0);
    EXPECT_EQ(Form5->ListBox2->count(), 0);
    // The reason takes the values' place, broken into lines the list shows
    // whole, each break in place of one space (the name keeps its two).
    QString reason;
    try {
        TProfil().LoadFromFile(t.Dir.filePath("ganz  leer.dat").toStdString());
    } catch (const EProfilFileError &e) {
        reason = QString::fromStdString(e.what());
    }
    const QStringList shown = Form5->ListBox1->Items().mid(2);
    EXPECT_GT(shown.size(), 1);
    EXPECT_EQ(shown.join(' '), reason);
    for (const QString &line : shown)
        EXPECT_LE(Form5->ListBox1->fontMetrics().horizontalAdvance(line), Form5->ListBox1->viewport()->width()) << line.toStdString();
    Form5->Button1->Click();
    EXPECT_EQ(t.Errors.size(), 1);
    EXPECT_TRUE(Form5->isVisible());
    EXPECT_EQ(t.UndoPosition(), undo);
    EXPECT_EQ(t.Aircraft().GetWing(0)->RootProfile->PointCount(), 35);

    // Esc is "Abbruch", from the file list too.
    Form5->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form5));
    Form5->ShellListView1->setFocus();
    QTest::keyClick(Form5->ShellListView1, Qt::Key_Escape);
    EXPECT_FALSE(Form5->isVisible());
    EXPECT_EQ(t.UndoPosition(), undo);
}

TEST(ProfileCheck, ShowsTheFaultsRepairsTheNoseAndSavesUnderModName)
{
    ProfileWindows t;
    TProfil p = Naca();
    p.Points[p.NoseIndex()].Z = 0.001;
    const QString file = WriteProfile(t.Dir, "naca.dat", p);

    // The choice window's hidden button opens the check window.
    t.Choose(t.Dir.path(), file);
    Form5->Button3->Click();
    ASSERT_TRUE(Form15->isVisible());
    EXPECT_EQ(Form15->Caption(), "Profilbearbeitung " + file);
    EXPECT_EQ(Form15->ListBox1->item(0)->text(), "naca.dat");
    ASSERT_GE(Form15->ListBox2->count(), 1);
    EXPECT_EQ(Form15->ListBox2->item(0)->text(), "Die Z-Koordinate der Nase ist nicht 0 !  ");

    Form15->Button1->Click();
    const TKoordinate &nose = Form15->Profile->Points[Form15->Profile->NoseIndex()];
    EXPECT_EQ(nose.X, 0.0);
    EXPECT_EQ(nose.Z, 0.0);
    EXPECT_DOUBLE_EQ(Form15->Profile->Points.front().X, 1.0);
    for (int i = 0; i < Form15->ListBox2->count(); ++i)
        EXPECT_NE(Form15->ListBox2->item(i)->text(), "Die Z-Koordinate der Nase ist nicht 0 !  ");

    QString folder, proposed;
    const QString target = t.Dir.filePath("naca_mod.dat");
    Form15->AskSaveFileName = [&](const QString &f, const QString &p) {
        folder = f;
        proposed = p;
        return target;
    };
    Form15->Profilspeichernunter1->trigger();
    EXPECT_EQ(folder, t.Dir.path());
    EXPECT_EQ(proposed, "naca_mod.dat");
    TProfil saved;
    saved.LoadFromFile(target.toStdString());
    EXPECT_EQ(saved.PointCount(), Form15->Profile->PointCount());
    EXPECT_EQ(LastProfileFolder, t.Dir.path() + "/");

    // A file that cannot be written: a message, and nothing is left behind.
    Form15->AskSaveFileName = [&](const QString &, const QString &) { return t.Dir.filePath("weg/x.dat"); };
    Form15->Profilspeichernunter1->trigger();
    EXPECT_EQ(t.Errors.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(t.Dir.filePath("weg")));
}

TEST(ProfileCheck, ASecondNosePointIsListedAndKept)
{
    ProfileWindows t;
    TProfil p = Naca();
    p.InsertPoint(p.NoseIndex() + 1, {0.0, 0.0, -0.001});
    Form15->ProfileFileName = WriteProfile(t.Dir, "doppelt.dat", p);
    Form15->FormShow();
    EXPECT_EQ(Form15->ListBox2->Items(), QStringList{"Es gibt mehrere X 0 Koordinaten !"});
    Form15->Button1->Click();
    EXPECT_EQ(Form15->Profile->CountZeroXPoints(), 2);
    // A file that is gone leaves the profile shown.
    Form15->ProfileFileName = t.Dir.filePath("fehlt.dat");
    Form15->FormShow();
    EXPECT_EQ(Form15->Profile->PointCount(), 36);
}

TEST(CoefficientWindow, InvertsEveryFlagOnItsOwnInOneUndoStep)
{
    ProfileWindows t;
    TFLAECHE *wing = t.Aircraft().GetWing(0);
    wing->ManualCoefficients = false;
    wing->GetSegment(0)->ManualCoefficients = true;
    wing->GetSegment(1)->ManualCoefficients = false;
    const int undo = t.UndoPosition();
    Form4->Edit1->SetText("0");
    Form4->Button2->Click();
    EXPECT_TRUE(wing->ManualCoefficients);
    EXPECT_FALSE(wing->GetSegment(0)->ManualCoefficients);
    EXPECT_TRUE(wing->GetSegment(1)->ManualCoefficients);
    EXPECT_EQ(t.UndoPosition(), undo + 1);
}

TEST(CoefficientWindow, CopiesTheMeanLineCoefficientsAndKeepsTheFlags)
{
    ProfileWindows t;
    TFLAECHE *wing = t.Aircraft().GetWing(1);
    TProfil cambered = Naca();
    for (TKoordinate &p : cambered.Points)
        p.Z += 0.02 * std::sin(M_PI * p.X);
    wing->GetSegment(1)->Profile->Assign(&cambered);
    TProfil expected = cambered;
    expected.ComputeProfileData();
    const int undo = t.UndoPosition();
    Form4->Edit1->SetText("1");
    Form4->Button3->Click();
    EXPECT_DOUBLE_EQ(wing->GetSegment(1)->Alfa0Manual, expected.GetCoefficient(4));
    EXPECT_DOUBLE_EQ(wing->GetSegment(1)->Cm0Manual, expected.GetCoefficient(5));
    EXPECT_LT(expected.GetCoefficient(4), 0.0);
    EXPECT_DOUBLE_EQ(wing->Alfa0Manual, 0.0);  // the symmetric root
    EXPECT_FALSE(wing->ManualCoefficients);
    EXPECT_EQ(t.UndoPosition(), undo + 1);
}

TEST(CoefficientWindow, ASurfaceNumberThatNamesNoSurfaceChangesNothing)
{
    ProfileWindows t;
    const int undo = t.UndoPosition();
    for (const char *text : {"x", "1.5", "2", "-1", ""}) {
        t.Errors.clear();
        Form4->Edit1->SetText(QString::fromUtf8(text));
        Form4->Button2->Click();
        EXPECT_EQ(t.Errors.size(), 1) << text;
    }
    EXPECT_FALSE(t.Aircraft().GetWing(0)->ManualCoefficients);
    EXPECT_EQ(t.UndoPosition(), undo);
}
