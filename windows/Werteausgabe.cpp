#include "Werteausgabe.h"

#include "CalcObserver.h"
#include "Dialogs.h"
#include "Export_Berechnete_Daten_Formatiert.h"
#include "FormPositionStore.h"
#include "Hauptfenster.h"
#include "NumberedTexts.h"
#include "ProjectCommands.h"
#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_Szene.h"
#include "TextFiles.h"
#include "ValueList.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

TForm8 *Form8 = nullptr;

namespace {


}  // namespace

TForm8::TForm8() : TForm(QStringLiteral("Form8"))
{
    SetCaption(QStringLiteral("Berechnete Werte"));
    SetStayOnTop(true);
    resize(640, 560);
    TabControl1 = new TTabControl(this, QStringLiteral("TabControl1"));
    TabControl1->setExpanding(false);
    Memo1 = new TMemo(this, QStringLiteral("Memo1"));
    Memo1->SetReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Button1 = new TButton(this, QStringLiteral("Button1"), QStringLiteral("Fenster schließen"));
    Button2 = new TButton(this, QStringLiteral("Button2"), QStringLiteral("Speichern unter"));
    Button3 = new TButton(this, QStringLiteral("Button3"), QStringLiteral("Formatierter Export"));

    auto *box = new QVBoxLayout(this);
    box->setSpacing(0);
    box->addWidget(TabControl1);
    box->addWidget(Memo1, 1);
    box->addSpacing(5);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(Button3);
    buttons->addSpacing(6);
    buttons->addWidget(Button2);
    buttons->addSpacing(10);
    buttons->addWidget(Button1);
    buttons->addStretch(1);
    box->addLayout(buttons);
    // Tab takes the buttons from left to right, as they stand.
    SetTabOrder({TabControl1, Memo1, Button3, Button2, Button1});
    UsePositionStorage(FormPositionFile);

    OnShow = [this] { FormShow(); };
    connect(TabControl1, &QTabBar::currentChanged, this, [this] {
        if (!FBuildingTabs)
            TabControl1Change();
    });
    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    Button3->OnClick = [this] { Button3Click(); };
    AskSaveFileName = [this](const QString &folder, const QString &proposed) {
        QFileDialog d(this, QStringLiteral("Speichern unter"), folder,
                      QStringLiteral("Berechnete Werte (*.ZorOut)"));
        d.setObjectName(QStringLiteral("SaveDialog1"));
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.selectFile(proposed);
        return ExecDialog(d) == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().front() : QString();
    };
    ShowError = [](const QString &text) { MessageDlg(text, TMsgDlgType::mtError, mbOK); };
}

namespace {

// "0) name": an ampersand in the name is shown as typed, not taken as the
// tab's shortcut mark.
QString WingTabCaption(const TFLUGZEUG &a, int i)
{
    QString name = QString::fromStdString(a.GetWing(i)->Name);
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    return QStringLiteral("%1) ").arg(i) + name;
}

} // namespace

void TForm8::BuildTabs()
{
    TFLUGZEUG *a = SceneAircraft();
    const int wings = a ? a->WingCount() : 0;
    const int keep = TabControl1->currentIndex();
    FBuildingTabs = true;
    while (TabControl1->count() > wings + 1)
        TabControl1->removeTab(TabControl1->count() - 1);
    while (TabControl1->count() < wings + 1)
        TabControl1->addTab(QString());
    TabControl1->setTabText(0, NumberedOutputText(3));
    for (int i = 0; i < wings; ++i)
        TabControl1->setTabText(i + 1, WingTabCaption(*a, i));
    TabControl1->setCurrentIndex(keep >= 0 && keep <= wings ? keep : 0);
    FBuildingTabs = false;
}

void TForm8::BuildValueList()
{
    TFLUGZEUG *a = SceneAircraft();
    if (!a) {
        Memo1->clear();
        return;
    }
    // Surfaces added or removed while the window was open.
    if (TabControl1->count() != a->WingCount() + 1)
        BuildTabs();
    else
        for (int i = 0; i < a->WingCount(); ++i)
            TabControl1->setTabText(i + 1, WingTabCaption(*a, i));
    if (isVisible())
        Memo1->setFocus();
    Memo1->SetText(ValueListLines(*a, TabControl1->currentIndex(), ResultsValid).join(QLatin1Char('\n')));
}

void TForm8::NoteCurrentWing()
{
    const TFLUGZEUG *a = SceneAircraft();
    FFollowedWing = a ? a->CurrentWing : -1;
}

void TForm8::FollowCurrentWing()
{
    // Wherever the wing changes (the list, the arrows, the number field, a
    // deletion, undo and redo), the window shows its tab: left on another
    // surface's tab, the list selected that surface's line with the number
    // of the strip under the marker.
    const TFLUGZEUG *a = SceneAircraft();
    // By its number: undo, redo and an open bring another aircraft object,
    // and with the same wing current the tab chosen stays.
    if (!a || a->CurrentWing == FFollowedWing)
        return;
    NoteCurrentWing();
    if (TabControl1->count() != a->WingCount() + 1)
        BuildTabs();
    if (a->CurrentWing >= 0 && a->CurrentWing < a->WingCount()) {
        // The wing is current already: the tab's own change handler would
        // only refresh the main window again.
        FBuildingTabs = true;
        TabControl1->setCurrentIndex(a->CurrentWing + 1);
        FBuildingTabs = false;
    }
}

void TForm8::FormShow()
{
    NoteCurrentWing();
    FBuildingTabs = true;
    while (TabControl1->count() > 0)
        TabControl1->removeTab(0);
    FBuildingTabs = false;
    BuildTabs();
    FBuildingTabs = true;
    TabControl1->setCurrentIndex(0);
    FBuildingTabs = false;
    BuildValueList();
}

void TForm8::TabControl1Change()
{
    TFLUGZEUG *a = SceneAircraft();
    const int t = TabControl1->currentIndex();
    const bool wingChanged = a && t > 0 && t <= a->WingCount() && a->CurrentWing != t - 1;
    if (wingChanged)
        a->CurrentWing = t - 1;
    if (Form1) {
        // The marker stands on the current wing's current segment.
        if (wingChanged)
            Form1->CenterMarkerOnSegment();
        Form1->RedrawViews();
        // Rebuilds this list too and selects the strip under the marker.
        Form1->RefreshControls();
    }
    if (!Form1 || !isVisible())
        BuildValueList();
}

void TForm8::Button1Click()
{
    Close();
}

void TForm8::Button2Click()
{
    TFLUGZEUG *a = SceneAircraft();
    if (!ResultsValid || !a)
        return;
    const QString folder = QString::fromStdString(ProjectFolderChoice(
        CurrentProjectFolder.toStdString(), ProjectsFolder.toStdString(), ProgramFolder.toStdString()));
    const QString chosen = AskSaveFileName(folder, QString::fromStdString(Szene->Name) + QStringLiteral(".ZorOut"));
    if (chosen.isEmpty())
        return;
    const QString target = ValuesFileName(chosen);
    if (!ConfirmReplaceOfChangedName(chosen, target))
        return;
    std::string text;
    for (const QString &line : ValuesFileLines(*a, ResultsValid))
        text += line.toStdString() + "\r\n";
    BuildValueList();
    try {
        SaveTextEncoded(std::filesystem::path(target.toStdString()), text, "utf8bom");
    } catch (const std::exception &e) {
        ShowError(QStringLiteral("Die Datei %1 konnte nicht gespeichert werden.\n%2")
                      .arg(target, QString::fromStdString(ExceptionText(e))));
    }
}

void TForm8::Button3Click()
{
    if (Form18)
        Form18->ShowModal();
}
