/*
 * The check window works on its own TProfil. When shown, it reads the file named in
 * ProfileFileName, then draws the profile and fills the value report and the fault list. The
 * repair button and the save menu change or write that profile, and each then calls UpdateLists
 * and repaints. The lists are filled only after a change, never in the paint handler. The save
 * dialog and the error display are std::function members set here, so a caller can replace them.
 */
#include "ProfilbearbeitungsFenster.h"

#include "Dialogs.h"
#include "FormPositionStore.h"
#include "Hauptfenster.h"
#include "NumberedTexts.h"
#include "Profilauswahl.h"
#include "ProfileChecks.h"
#include "ProfileDrawing.h"
#include "T_Profil.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

TForm15 *Form15 = nullptr;

// The profile starts empty, so the picture shows no contour and the lists stay blank until a file
// with points is read.
TForm15::TForm15() : TForm(QStringLiteral("Form15")), Profile(std::make_unique<TProfil>())
{
    SetCaption(QStringLiteral("Profilbearbeitung"));

    MainMenu1 = new TMainMenu(this, QStringLiteral("MainMenu1"));
    Datei1 = new TMenuItem(this, QStringLiteral("Datei1"), QStringLiteral("Datei"));
    Profilladen1 = new TMenuItem(this, QStringLiteral("Profilladen1"), QStringLiteral("Profil laden"));
    Profilspeichernunter1 =
        new TMenuItem(this, QStringLiteral("Profilspeichernunter1"), QStringLiteral("Profil speichern unter"));
    Fensterschlieen1 = new TMenuItem(this, QStringLiteral("Fensterschlieen1"), QStringLiteral("Fenster schließen"));
    Datei1->Add(Profilladen1);
    Datei1->Add(Profilspeichernunter1);
    Datei1->Add(Fensterschlieen1);
    MainMenu1->Add(Datei1);

    PaintBox1 = new TPaintBox(this, QStringLiteral("PaintBox1"));
    PaintBox1->setFixedSize(681, 289);
    Label1 = new TLabel(this, QStringLiteral("Label1"), QStringLiteral("Beiwerte des Profiles"));
    ListBox1 = new TListBox(this, QStringLiteral("ListBox1"));
    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    TabSheet1 = new TTabSheet(PageControl1, QStringLiteral("TabSheet1"), QStringLiteral("Fehlerbehebung"));
    Label2 = new TLabel(TabSheet1, QStringLiteral("Label2"), QStringLiteral("Fehlerliste"));
    ListBox2 = new TListBox(TabSheet1, QStringLiteral("ListBox2"));
    Button1 = new TButton(TabSheet1, QStringLiteral("Button1"), QStringLiteral("Macken beheben"));

    auto *page = new QVBoxLayout(TabSheet1);
    page->addWidget(Label2);
    page->addWidget(ListBox2, 1);
    auto *repairRow = new QHBoxLayout();
    repairRow->addWidget(Button1);
    repairRow->addStretch(1);
    page->addLayout(repairRow);

    auto *box = new QVBoxLayout(this);
    box->setMenuBar(MainMenu1);
    box->addWidget(PaintBox1);
    auto *lower = new QHBoxLayout();
    auto *values = new QVBoxLayout();
    values->addWidget(Label1);
    values->addWidget(ListBox1, 1);
    lower->addLayout(values, 2);
    lower->addWidget(PageControl1, 3);
    box->addLayout(lower, 1);
    resize(705, 600);

    PaintBox1->OnPaint = [this](QPainter &p) { PaintBox1Paint(p); };
    Button1->OnClick = [this] { Button1Click(); };
    Profilspeichernunter1->OnClick = [this] { Profilspeichernunter1Click(); };
    Fensterschlieen1->OnClick = [this] { Fensterschlieen1Click(); };
    // "Profil laden" has no action.

    AskSaveFileName = [this](const QString &folder, const QString &proposed) {
        return AskProfileFileToSave(this, folder, proposed);
    };
    ShowError = [](const QString &text) { MessageDlg(text, TMsgDlgType::mtError, mbOK); };
    UsePositionStorage(FormPositionFile);
}

TForm15::~TForm15() = default;

void TForm15::FormShow()
{
    // The caption is set before the existence check, so a missing file still shows its name.
    SetCaption(QStringLiteral("Profilbearbeitung ") + ProfileFileName);
    // With no such file the method returns before UpdateLists, and the lists and picture keep the
    // profile shown before.
    if (!QFileInfo(ProfileFileName).isFile())
        return;
    try {
        Profile->LoadFromFile(ProfileFileName.toStdString());
    } catch (const EProfilFileError &e) {
        // The reader leaves the profile as it was.
        ShowError(QString::fromStdString(e.what()));
    }
    // This also runs after a failed read, and it shows the profile that was left unchanged.
    UpdateLists();
    PaintBox1->update();
}

void TForm15::UpdateLists()
{
    // Without points the lists keep what they showed.
    if (Profile->PointCount() == 0)
        return;
    ListBox1->SetItems(ProfileReportLines(*Profile));
    QStringList faults;
    // The faults come in ProfileFaults' fixed order, and an empty list leaves ListBox2 empty.
    for (TProfileFault f : ProfileFaults(*Profile))
        faults << ProfileFaultText(f);
    // Red whatever font colour the settings gave every control.
    ListBox2->SetFontColor(QColor(255, 0, 0));
    ListBox2->SetItems(faults);
}

void TForm15::PaintBox1Paint(QPainter &p)
{
    // Both clear and frame are set. For the fixed 681 x 289 box the chord of 1 spans 661 pixels
    // from x 10, and the chord line lies at y 144.
    DrawProfile(p, *Profile, PaintBox1->width(), PaintBox1->height(), Qt::black, true, true);
}

void TForm15::Button1Click()
{
    // The repair acts only on a nose or trailing edge off z 0, so faults that are only in x stay
    // in the list afterwards.
    RepairProfile(*Profile);
    UpdateLists();
    PaintBox1->update();
}

void TForm15::Profilspeichernunter1Click()
{
    const QFileInfo source(ProfileFileName);
    // An empty ProfileFileName falls back to ProgramFolder even though the folder of an empty name
    // may exist. For example, "C:/p/naca.dat" opens "C:/p".
    const QString folder = source.dir().exists() && !ProfileFileName.isEmpty() ? source.absolutePath() : ProgramFolder;
    // Only the file part of the proposal is passed, for example "naca_mod.dat", because the folder
    // goes separately.
    const QString chosen = AskSaveFileName(folder, QFileInfo(ModifiedProfileName(ProfileFileName)).fileName());
    if (chosen.isEmpty())
        return;
    try {
        Profile->SaveToFile(chosen.toStdString());
    } catch (const EProfilFileError &e) {
        // The file is written under a temporary name first: nothing partial is left.
        ShowError(QString::fromStdString(e.what()));
        return;
    }
    // The folder is remembered only after a successful write, with the trailing '/' that
    // LastProfileFolder keeps.
    LastProfileFolder = QFileInfo(chosen).absolutePath() + QLatin1Char('/');
    UpdateLists();
    PaintBox1->update();
}

void TForm15::Fensterschlieen1Click()
{
    Close();
}
