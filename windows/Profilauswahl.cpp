#include "Profilauswahl.h"

#include "Dialogs.h"
#include "FormPositionStore.h"
#include "Hauptfenster.h"
#include "NumberedTexts.h"
#include "PolarSweep.h"
#include "ProfilbearbeitungsFenster.h"
#include "ProfileChecks.h"
#include "ProfileDrawing.h"
#include "SettingsFile.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_Profil.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>

#include <functional>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

TForm5 *Form5 = nullptr;
QString LastProfileFolder;

namespace {

TProfil *ProfileAt(TFLUGZEUG *aircraft, int wingIndex, int segment)
{
    TFLAECHE *wing = aircraft ? aircraft->GetWing(wingIndex) : nullptr;
    if (!wing)
        return nullptr;
    if (segment < 0)
        return wing->RootProfile.get();
    TSEGMENT *s = wing->GetSegment(segment);
    return s ? s->Profile.get() : nullptr;
}

} // namespace

TProfileTarget ProfileTargetAt(TFLUGZEUG *aircraft, int wing, int segment)
{
    const TProfil *p = ProfileAt(aircraft, wing, segment);
    return {wing, segment, p ? p->Identity.Value() : 0, p ? p->FileName : std::string()};
}

TProfil *ResolveProfileTarget(TFLUGZEUG *aircraft, TProfileTarget &target)
{
    if (!aircraft || target.Profile == 0)
        return nullptr;
    if (TProfil *p = ProfileAt(aircraft, target.Wing, target.Segment); p && p->Identity.Value() == target.Profile)
        return p;
    for (int w = 0; w < aircraft->WingCount(); ++w)
        for (int k = -1; k < aircraft->GetWing(w)->SegmentCount(); ++k)
            if (TProfil *p = ProfileAt(aircraft, w, k);
                p && p->Identity.Value() == target.Profile && p->FileName == target.FileName) {
                target.Wing = w;
                target.Segment = k;
                return p;
            }
    return nullptr;
}

QStringList ProfileReportLines(TProfil &profile)
{
    profile.ComputeProfileData();
    std::vector<std::string> report;
    profile.WriteDataReport(report, [](int n) { return NumberedOutputText(n).toStdString(); });
    QStringList lines;
    for (const std::string &l : report)
        lines << QString::fromStdString(l);
    return lines;
}

QString AskProfileFileToSave(QWidget *parent, const QString &folder, const QString &proposedName)
{
    QFileDialog d(parent, QStringLiteral("Profil speichern unter"), folder, QStringLiteral("Profildateien (*dat)"));
    d.setObjectName(QStringLiteral("SaveDialog1"));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.selectFile(proposedName);
    return ExecDialog(d) == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().front() : QString();
}

namespace {

// Breaks `text` at spaces into lines no wider than `width`, so that a long
// reason in a list is read whole rather than behind its horizontal scroll bar.
// Each break takes the place of one space and nothing else changes (a file
// name quoted in the text keeps its runs of spaces); a single word wider than
// that stays on a line of its own.
QStringList LinesWithin(const QString &text, const QFontMetrics &fm, int width)
{
    const QStringList words = text.split(QLatin1Char(' '));
    QStringList lines;
    QString line = words.first();
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString longer = line + QLatin1Char(' ') + words[i];
        if (!words[i].isEmpty() && !line.trimmed().isEmpty() && fm.horizontalAdvance(longer) > width) {
            lines << line;
            line = words[i];
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines;
}

QString Clean(const QString &folder)
{
    return QDir::cleanPath(folder);
}

// Calls `shown` and `hidden` as the window is shown and hidden.
class TShowWatch final : public QObject {
public:
    TShowWatch(QWidget *window, std::function<void()> shown, std::function<void()> hidden)
        : QObject(window), FShown(std::move(shown)), FHidden(std::move(hidden))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // The window system's own (minimised, restored, another desktop)
        // leave the window as it is: its tree kept its folders open.
        if (e->spontaneous())
            return false;
        if (e->type() == QEvent::Show)
            FShown();
        else if (e->type() == QEvent::Hide)
            FHidden();
        return false;
    }

private:
    std::function<void()> FShown, FHidden;
};

}  // namespace

void TForm5::AttachFolderModel()
{
    if (FFolders)
        return;
    FFolders = new QFileSystemModel(this);
    FFolders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    FFolders->setReadOnly(true);
    FFolders->setRootPath(QStringLiteral("/"));
    ShellTreeView1->setModel(FFolders);
    ShellTreeView1->setRootIndex(FFolders->index(QStringLiteral("/")));
    for (int c = 1; c < FFolders->columnCount(); ++c)
        ShellTreeView1->hideColumn(c);
    // The tree reads folders in the background: once the shown folder's
    // parent is read, mark and reveal the folder.
    connect(FFolders, &QFileSystemModel::directoryLoaded, this, [this](const QString &loaded) {
        const QString folder = Clean(CurrentFolder());
        if (!folder.startsWith(Clean(loaded)))
            return;
        const QModelIndex index = FFolders->index(folder);
        if (!index.isValid())
            return;
        FSettingFolder = true;
        ShellTreeView1->setCurrentIndex(index);
        ShellTreeView1->scrollTo(index, QAbstractItemView::PositionAtCenter);
        FSettingFolder = false;
    });
    connect(ShellTreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ShellTreeView1SelectionChanged(); });
}

TForm5::TForm5() : TForm(QStringLiteral("Form5")), PreviewProfile(std::make_unique<TProfil>())
{
    SetCaption(QStringLiteral("Profilauswahl"));

    Label1 = new TLabel(this, QStringLiteral("Label1"), QStringLiteral("Aktueller Profilordner"));
    DirectoryEdit1 = new TDirectoryEdit(this, QStringLiteral("DirectoryEdit1"));
    DirectoryEdit1->BrowseButton()->setToolTip(QStringLiteral("Ordner suchen"));
    Label2 = new TLabel(this, QStringLiteral("Label2"), QStringLiteral("Verzeichnis / Ordner"));
    ShellTreeView1 = new TShellTreeView(this, QStringLiteral("ShellTreeView1"));
    ShellTreeView1->header()->hide();
    Label3 = new TLabel(this, QStringLiteral("Label3"), QStringLiteral("Profile_File"));
    ShellListView1 = new TListBox(this, QStringLiteral("ShellListView1"));
    Label4 = new TLabel(this, QStringLiteral("Label4"), QStringLiteral("Beiwerte des gewählten Profiles"));
    ListBox1 = new TListBox(this, QStringLiteral("ListBox1"));
    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Box);
    PaintBox1 = new TPaintBox(Panel1, QStringLiteral("PaintBox1"));
    auto *panelBox = new QVBoxLayout(Panel1);
    panelBox->setContentsMargins(0, 0, 0, 0);
    panelBox->addWidget(PaintBox1);
    Label5 = new TLabel(this, QStringLiteral("Label5"), QStringLiteral("Fehlerliste"));
    ListBox2 = new TListBox(this, QStringLiteral("ListBox2"));
    Button1 = new TButton(this, QStringLiteral("Button1"), QStringLiteral("Profil übernehmen"));
    Button2 = new TButton(this, QStringLiteral("Button2"), QStringLiteral("Abbruch"));
    Button3 = new TButton(this, QStringLiteral("Button3"), QStringLiteral("Profil berarbeiten"));
    Button3->setVisible(false);

    // Left: folder, tree and files; right: values, preview and faults.
    auto *grid = new QGridLayout(this);
    auto *left = new QVBoxLayout();
    left->addWidget(Label1);
    left->addWidget(DirectoryEdit1);
    left->addWidget(Label2);
    left->addWidget(ShellTreeView1, 3);
    left->addWidget(Label3);
    left->addWidget(ShellListView1, 2);
    auto *right = new QVBoxLayout();
    right->addWidget(Label4);
    right->addWidget(ListBox1, 3);
    right->addWidget(Panel1, 2);
    right->addWidget(Label5);
    right->addWidget(ListBox2, 1);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(Button3);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->addLayout(buttons, 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    resize(820, 620);

    OnShow = [this] { FormShow(); };
    connect(DirectoryEdit1->Edit(), &QLineEdit::textChanged, this, [this] { DirectoryEdit1Change(); });
    // The folder tree watches the folders it has read, and every change in
    // one of them makes it read again: with a busy folder among them an idle
    // program used a third of a processor, also after the window was closed.
    // The tree is read afresh at each showing and let go when hidden (a
    // model only stops watching for good).
    new TShowWatch(
        this, [this] { AttachFolderModel(); },
        [this] {
            QFileSystemModel *old = FFolders;
            FFolders = nullptr;
            ShellTreeView1->setModel(nullptr);
            delete old;
        });
    ShellListView1->OnSelectionChange = [this] {
        if (ShellListView1->ItemIndex() >= 0)
            ShellListView1SelectItem();
        else
            ShellListView1Change();
    };
    PaintBox1->OnPaint = [this](QPainter &p) { PaintBox1Paint(p); };
    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    Button3->OnClick = [this] { Button3Click(); };
    SetEscapeAction([this] { Button2Click(); });  // "Abbruch"
    ShowError = [](const QString &text) { MessageDlg(text, TMsgDlgType::mtError, mbOK); };
    UsePositionStorage(FormPositionFile);
}

TForm5::~TForm5() = default;

QString TForm5::CurrentFolder() const
{
    return DirectoryEdit1->Directory();
}

QString TForm5::SelectedFile() const
{
    const int i = ShellListView1->ItemIndex();
    if (i < 0)
        return {};
    return QDir(CurrentFolder()).filePath(ShellListView1->item(i)->text());
}

void TForm5::FormShow()
{
    AttachFolderModel();
    const QString folder = StartProfileFolder(LastProfileFolder, ProfilesFolder, ProgramFolder);
    if (Clean(folder) != Clean(CurrentFolder()))
        DirectoryEdit1->SetDirectory(Clean(folder));
    else
        DirectoryEdit1Change();  // the files may have changed since
    ShellListView1->setFocus();
}

void TForm5::DirectoryEdit1Change()
{
    const QString folder = CurrentFolder();
    LastProfileFolder = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    const QModelIndex index = FFolders ? FFolders->index(Clean(folder)) : QModelIndex();
    if (index.isValid() && ShellTreeView1->currentIndex() != index) {
        FSettingFolder = true;
        ShellTreeView1->setCurrentIndex(index);
        ShellTreeView1->scrollTo(index);
        FSettingFolder = false;
    }
    ShellListView1->SetItems(ProfileFilesIn(folder));
    ShellListView1Change();
}

void TForm5::ShellTreeView1SelectionChanged()
{
    if (FSettingFolder || !FFolders)
        return;
    const QString path = FFolders->filePath(ShellTreeView1->currentIndex());
    if (!path.isEmpty() && Clean(path) != Clean(CurrentFolder()))
        DirectoryEdit1->SetDirectory(path);
}

void TForm5::ShellListView1SelectItem()
{
    const QString file = SelectedFile();
    auto preview = std::make_unique<TProfil>();
    QStringList values;
    try {
        preview->LoadFromFile(file.toStdString());
        values = ProfileReportLines(*preview);
    } catch (const EProfilFileError &e) {
        // No profile: nothing to preview; the reason takes the values' place.
        preview = std::make_unique<TProfil>();
        values << QFileInfo(file).fileName() << QString()
               << LinesWithin(QString::fromStdString(e.what()), ListBox1->fontMetrics(),
                              ListBox1->viewport()->width() - 2 * ListBox1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) - 4);
    }
    PreviewProfile = std::move(preview);
    ListBox1->SetItems(values);
    QStringList faults;
    for (TProfileFault f : ProfileFaults(*PreviewProfile))
        faults << NumberedOutputText(ProfileFaultTextNumber(f));
    // Red whatever font colour the settings gave every control.
    ListBox2->SetFontColor(QColor(255, 0, 0));
    ListBox2->SetItems(faults);
    PaintBox1->update();
}

void TForm5::ShellListView1Change()
{
    if (ShellListView1->ItemIndex() >= 0)
        return;
    // The values stay; the preview and the faults go.
    PreviewProfile = std::make_unique<TProfil>();
    ListBox2->clear();
    PaintBox1->update();
}

void TForm5::PaintBox1Paint(QPainter &p)
{
    DrawProfile(p, *PreviewProfile, PaintBox1->width(), PaintBox1->height(), Qt::black, true, true);
}

void TForm5::Button1Click()
{
    const QString file = SelectedFile();
    if (file.isEmpty())
        return;
    TFLUGZEUG *a = SceneAircraft();
    TProfil *target = ResolveProfileTarget(a, TargetProfile);
    if (!target) {
        // Undo, redo and open replace every profile, so the one chosen for
        // cannot be told from another at the same place any more.
        ShowError(QStringLiteral("Die Flugszene wurde geändert, seit dieses Fenster geöffnet wurde (etwa durch "
                                 "Undo, Redo, „Flugzeug laden“ oder Löschen); das Profil, das ersetzt werden "
                                 "sollte, gibt es so nicht mehr. Bitte das Profil erneut wählen."));
        Close();
        return;
    }
    try {
        target->LoadFromFile(file.toStdString());
    } catch (const EProfilFileError &e) {
        // The reader leaves the profile as it was.
        ShowError(QString::fromStdString(e.what()));
        return;
    }
    TFLAECHE *wing = a->GetWing(TargetProfile.Wing);
    wing->RebuildGeometry();
    bool segmentChanged = false;
    if (Form1 && Form1->CheckBox2->Checked() && Form1->MirrorFits(*wing)) {
        // The mirror keeps the half of the current segment: the one whose
        // profile was just taken, even when the user went on to the other
        // half while the window was open.
        if (TargetProfile.Segment >= 0 && wing->CurrentSegment != TargetProfile.Segment) {
            wing->CurrentSegment = TargetProfile.Segment;
            segmentChanged = true;
        }
        MirrorSurface(*a, *wing);
    }
    a->PreparePanelSystem();
    if (Form1) {
        // The marker stands on the current segment.
        if (segmentChanged)
            Form1->CenterMarkerOnSegment();
        Form1->PushUndoSnapshot();
        Form1->RefreshControls();
        Form1->RedrawViews();
    }
    Close();
}

void TForm5::Button2Click()
{
    Close();
}

void TForm5::Button3Click()
{
    const QString file = SelectedFile();
    if (file.isEmpty() || !QFileInfo(file).isFile() || !Form15)
        return;
    Form15->ProfileFileName = file;
    Form15->FormShow();
    Form15->Show();
    Form15->PaintBox1->update();
}
