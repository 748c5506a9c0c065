// The tab "Flügel": the wing list, the wing and wing-half commands, the
// segment commands, the elliptic wing and the wing import. The handlers ask
// the questions and run the closing steps; the changes themselves are the
// plain functions of WingCommands.h and WingImport.h.
#include "Hauptfenster.h"

#include "Dialogs.h"
#include "Eingabeformular.h"
#include "Klappengruppen_Manager_Fenster.h"
#include "PolarSweep.h"
#include "ProjectFile.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_SEGMENT.h"
#include "T_Szene.h"
#include "WingCommands.h"
#include "WingImport.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>
#include <QFileDialog>

namespace {

TSEGMENT *CurrentSegmentOf(TFLAECHE *w) { return w ? w->GetSegment(w->CurrentSegment) : nullptr; }

constexpr int kAnswerNo = 7;
constexpr int kAnswerCancel = 2;

}  // namespace

void TForm1::BuildWingCommands()
{
    PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
    MenuItem2 = new TMenuItem(this, QStringLiteral("MenuItem2"), QStringLiteral("Kopie"));
    MenuItem3 = new TMenuItem(this, QStringLiteral("MenuItem3"), QStringLiteral("Spiegeln über die XZ-Ebene"));
    PopupMenu1->Add(MenuItem2);
    PopupMenu1->Add(MenuItem3);
    Button42->SetHint(QStringLiteral("elliptischen Flügel erzeugen"));

    CheckListBox1->OnClickCheck = [this] { CheckListBox1ClickCheck(); };
    // A click on an entry and a move with the keys both choose the wing.
    CheckListBox1->OnClick = [this] { CheckListBox1MouseUp(); };
    Button11->OnClick = [this] { Button11Click(); };
    Button26->OnClick = [this] { Button26Click(); };
    Button16->OnClick = [this] { Button16Click(); };
    Button31->OnClick = [this] { Button31Click(); };
    MenuItem2->OnClick = [this] { MenuItem2Click(); };
    MenuItem3->OnClick = [this] { MenuItem3Click(); };
    Button14->OnClick = [this] { Button14Click(); };
    Button19->OnClick = [this] { Button19Click(); };
    Button23->OnClick = [this] { Button23Click(); };
    // The user's click by mouse or by the space bar; a right click leaves the
    // box as it is and mirrors nothing.
    connect(CheckBox2, &QAbstractButton::clicked, this, [this] { CheckBox2MouseUp(); });
    PageControl1->OnChange = [this] { PageControl1Change(); };
    Button17->OnClick = [this] { Button17Click(); };
    Button8->OnClick = [this] { Button8Click(); };
    Button1->OnClick = [this] { Button1Click(); };
    Button18->OnClick = [this] { Button18Click(); };
    Button12->OnClick = [this] { Button12Click(); };
    Button13->OnClick = [this] { Button13Click(); };
    Button4->OnClick = [this] { Button4Click(); };
    Button40->OnClick = [this] { Button40Click(); };
    Button42->OnClick = [this] { Button42Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    ChooseImportFile = [this](const QString &folder) {
        QFileDialog d(this, QStringLiteral("Import"), folder,
                      QStringLiteral("*.FLG,*.Da4,*.WL4,*.ZOR (*.flg *.da4 *.wl4 *.zor);;"
                                     "Nurflügelfile (*.FLG) (*.flg);;WinLaengs4 (*.Da4) (*.da4);;"
                                     "WinLaengs4_3xxx (*.WL4) (*.wl4);;Zavidedu (*.ZOR) (*.ZOR)"));
        d.setObjectName(QStringLiteral("OpenDialog1"));
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setFileMode(QFileDialog::ExistingFile);
        d.setAcceptMode(QFileDialog::AcceptOpen);
        // The patterns match names in either letter case: files of other
        // programs come with either.
        return ExecDialog(d) == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().front() : QString();
    };
}

// ---------------------------------------------------------------- wing list

void TForm1::CheckListBox1ClickCheck()
{
    TFLUGZEUG *a = SceneAircraft();
    if (!a || a->WingCount() == 0)
        return;
    // Entry i stands for surface i; only the toggled entry differs from its
    // surface.
    for (int row = 0; row < CheckListBox1->count(); ++row)
        if (TFLAECHE *w = a->GetWing(row))
            w->Visible = CheckListBox1->Checked(row);
    RunClosingSteps("CFDW");
}

void TForm1::CheckListBox1MouseUp()
{
    TFLUGZEUG *a = SceneAircraft();
    if (!a || a->WingCount() == 0)
        return;
    const int wing = CheckListBox1->ItemIndex();
    if (wing >= 0 && wing < a->WingCount())
        a->CurrentWing = wing;
    RunClosingSteps("CFDW");
}

void TForm1::CheckListBox1KeyUp() { CheckListBox1MouseUp(); }

void TForm1::Button26Click()
{
    TFLUGZEUG *a = SceneAircraft();
    if (a && a->CurrentWing < a->WingCount() - 1)
        ++a->CurrentWing;
    RunClosingSteps("CFDW");
}

void TForm1::Button11Click()
{
    TFLUGZEUG *a = SceneAircraft();
    if (a && a->CurrentWing > 0)
        --a->CurrentWing;
    RunClosingSteps("CFDW");
}

// ---------------------------------------------------------------- wing commands

void TForm1::Button16Click()
{
    TFLUGZEUG *a = SceneAircraft();
    if (!a)
        return;
    std::unique_ptr<TFLAECHE> w(CreateDefaultWing());
    if (!PanelTotalFits(LatticePanelCount(*w), "Mit dem neuen Flügel"))
        return;
    w->RebuildGeometry();
    AddAsNewestWing(*a, w.release());
    RunClosingSteps("PUSCFD");
}

void TForm1::Button31Click()
{
    const QPoint at = QCursor::pos();
    PopupMenu1->Popup(at.x(), at.y());
}

void TForm1::MenuItem2Click()
{
    TFLUGZEUG *a = SceneAircraft();
    TFLAECHE *current = SceneCurrentWing();
    if (!current)
        return;
    if (!PanelTotalFits(LatticePanelCount(*current), "Mit der Kopie des Flügels"))
        return;
    TFLAECHE *copy = CreateCopyBehindRearmost(*a, *current);
    copy->RebuildGeometry();
    a->CurrentWing = a->AddWing(copy);
    RunClosingSteps("PUCFD");
}

void TForm1::MenuItem3Click()
{
    TFLUGZEUG *a = SceneAircraft();
    TFLAECHE *current = SceneCurrentWing();
    if (!current)
        return;
    // A fin on the centre line would get a copy in its own place (all of it,
    // or its upright root with a canted tip): one surface twice, which no
    // calculation can solve.
    if (HasPanelInXZPlane(*current)) {
        QApplication::beep();
        return;
    }
    if (CrossesXZPlane(*current) && ShowTextDialog(49) == kAnswerNo)
        return;
    if (!PanelTotalFits(LatticePanelCount(*current), "Mit der gespiegelten Kopie des Flügels"))
        return;
    TFLAECHE *mirrored = CreateMirrorCopy(*current);
    mirrored->RebuildGeometry();
    a->CurrentWing = a->AddWing(mirrored);
    RunClosingSteps("PUCFD");
}

void TForm1::Button19Click()
{
    TFLAECHE *w = SceneCurrentWing();
    if (!CurrentSegmentOf(w))
        return;
    if (!MirrorFits(*w))
        return;
    MirrorSurface(*SceneAircraft(), *w);
    RunClosingSteps("PUCFD");
}

void TForm1::CheckBox2MouseUp()
{
    if (CheckBox2->Checked())
        Button19->Click();
    else
        RunClosingSteps("CFD");
}

void TForm1::Button14Click()
{
    TFLUGZEUG *a = SceneAircraft();
    if (!SceneCurrentWing())
        return;
    const int answer = ShowTextDialog(7);
    if (answer == kAnswerNo || answer == kAnswerCancel)
        return;
    DeleteWingAt(*a, a->CurrentWing);
    RunClosingSteps("UPCFD");
}

void TForm1::Button23Click()
{
    TFLUGZEUG *a = SceneAircraft();
    if (!CurrentSegmentOf(SceneCurrentWing()))
        return;
    const int answer = ShowTextDialog(12);
    if (answer == kAnswerNo || answer == kAnswerCancel)
        return;
    if (DeleteHalfOfCurrentSegment(*a) == THalfDeleted::Segments) {
        PolarRowsAfterDeletion(*a);
        RunClosingSteps("R");
    }
    RunClosingSteps("PUCFD");
}

void TForm1::PageControl1Change() { RunClosingSteps("FD"); }

// ---------------------------------------------------------------- segment commands

namespace {

// Moves the current segment one place and keeps the marker where it was on
// the screen: when it would leave the plan view, the view pans under it.
void StepSegment(TForm1 &f, int step)
{
    TFLAECHE *w = SceneCurrentWing();
    if (w) {
        const int next = w->CurrentSegment + step;
        if (next >= 0 && next < w->SegmentCount())
            w->CurrentSegment = next;
        const int before = MarkerX;
        f.CenterMarkerOnSegment();
        const bool outside = step < 0 ? MarkerX < w->ViewMargin
                                      : MarkerX > f.PaintBox2->width() - w->ViewMargin;
        if (outside) {
            w->ViewOffsetX += before - MarkerX;
            f.CenterMarkerOnSegment();
        }
    }
    f.RunClosingSteps("DF");
}

// "Neu L" and "Neu R": the new segment has one strip.
void InsertSegment(TForm1 &f, bool left)
{
    TFLAECHE *w = SceneCurrentWing();
    if (!CurrentSegmentOf(w) || !f.PanelTotalFits(w->ChordwisePanels, "Mit dem neuen Segment"))
        return;
    if (InsertSegmentBeside(*w, left))
        f.RunClosingSteps("RMPUCFD");
}

}  // namespace

void TForm1::Button17Click() { StepSegment(*this, -1); }

void TForm1::Button8Click() { StepSegment(*this, +1); }

void TForm1::Button1Click() { InsertSegment(*this, true); }

void TForm1::Button18Click() { InsertSegment(*this, false); }

void TForm1::Button12Click()
{
    TFLUGZEUG *a = SceneAircraft();
    TFLAECHE *w = SceneCurrentWing();
    if (!CurrentSegmentOf(w))
        return;
    const int answer = ShowTextDialog(8);
    if (answer == kAnswerNo || answer == kAnswerCancel)
        return;
    if (DeleteCurrentSegment(*w) == 0)
        DeleteWingAt(*a, a->CurrentWing);
    else {
        PolarRowsAfterDeletion(*a);
        RunClosingSteps("RM");
    }
    RunClosingSteps("PUCFD");
}

void TForm1::Button13Click()
{
    TFLAECHE *w = SceneCurrentWing();
    if (!CurrentSegmentOf(w))
        return;
    const std::optional<double> count = AutoSpanwiseCount(*w, w->CurrentSegment);
    if (!count)
        return;
    TSEGMENT *s = w->GetSegment(w->CurrentSegment);
    // A segment of extreme proportions would get more strips than any
    // calculation can take (and more than a project may hold to open again).
    if (!PanelTotalFits(w->ChordwisePanels * (*count - BuiltStrips(s->SpanwisePanels)),
                        "Die Panelautomatik gäbe diesem Segment " + PanelCountText(*count) +
                            " Panels in Spannweitenrichtung. Damit"))
        return;
    s->SpanwisePanels = static_cast<int>(*count);
    RunClosingSteps("RMPUFD");
}

namespace {

// Each part of a split segment gets half its strips, at least one: a
// segment of one strip (or none) becomes two.
bool SplitFits(TForm1 &f, const TFLAECHE &w)
{
    const int n = w.GetSegment(w.CurrentSegment)->SpanwisePanels;
    const long long added = static_cast<long long>(w.ChordwisePanels) * (2 * std::max(1, n / 2) - n);
    return added <= 0 || f.PanelTotalFits(added, "Mit dem geteilten Segment");
}

// Both parts at least as wide as the segment width field accepts
// (0.00001 m): a narrower part was written to the project file and the undo
// snapshots as 0, its side lost, and the wing that came back (after a
// reopen, or undo and redo) had a half folded over the other.
bool SplitPartsWideEnough(const TFLAECHE &w, double h, double k)
{
    const double width = std::fabs(w.GetSegment(w.CurrentSegment)->Width);
    if (width * h >= 0.00001 && width * k >= 0.00001)
        return true;
    MessageDlg(QStringLiteral("Ein Teil des geteilten Segments wäre schmaler als 0,00001 m, die kleinste "
                              "Segmentbreite. Das Segment wird nicht geteilt."),
               TMsgDlgType::mtError, mbOK);
    return false;
}

TFLAECHE::TSplitChord SplitChordRule(const TForm1 &f)
{
    if (f.RadioButton6->Checked())
        return TFLAECHE::TSplitChord::Linear;
    if (f.RadioButton7->Checked())
        return TFLAECHE::TSplitChord::StraightTrailingEdge;
    return TFLAECHE::TSplitChord::Fixed;
}

}  // namespace

void TForm1::Button4Click()
{
    TFLAECHE *w = SceneCurrentWing();
    if (!CurrentSegmentOf(w) || !SplitPartsWideEnough(*w, 0.5, 0.5) || !SplitFits(*this, *w))
        return;
    w->SplitSegment(w->CurrentSegment, 0.5, 0.5, SplitChordRule(*this));
    RunClosingSteps("RMPUFD");
}

void TForm1::Button40Click()
{
    TFLAECHE *w = SceneCurrentWing();
    if (!CurrentSegmentOf(w))
        return;
    double h, k;
    if (!MarkerSplitFractions(*w, w->CurrentSegment, w->MarkerPosition, h, k)) {
        QApplication::beep();
        return;
    }
    if (!SplitPartsWideEnough(*w, h, k) || !SplitFits(*this, *w))
        return;
    w->SplitSegment(w->CurrentSegment, h, k, SplitChordRule(*this));
    RunClosingSteps("RMPUFD");
}

// ---------------------------------------------------------------- elliptic wing

void TForm1::Button42Click()
{
    TFLUGZEUG *a = SceneAircraft();
    if (!a)
        return;
    int n = 0;
    for (;;) {
        Form6->SetCaption(OutputText(229));
        Form6->Edit1->SetText(QStringLiteral("15"));
        Form6->ShowModal();
        if (Form6->Cancelled)
            return;
        const QString text = Form6->Edit1->Text().trimmed();
        bool ok = false;
        const qlonglong typed = text.toLongLong(&ok);
        // Digits beyond the number range are a count too large, not a text
        // that is no whole number.
        const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        if (ok ? typed < 1 : !digits) {
            ShowTextDialog(11);
            continue;
        }
        if (const int most = MaxEllipticSegments(); !ok || typed > most) {
            MessageDlg(QStringLiteral("Mit %1 Segmenten je Flügelhälfte wären die äußersten Segmente schmaler als "
                                      "0,00001 m, die kleinste Segmentbreite. Bitte höchstens %2 Segmente wählen.")
                           .arg(text)
                           .arg(most),
                       TMsgDlgType::mtError, mbOK);
            continue;
        }
        n = static_cast<int>(typed);
        // Each segment of either half is one strip of 4 panels; a count
        // beyond what a calculation can take is asked again before the
        // segments are made.
        if (PanelTotalFits(8.0 * n, "Mit " + std::to_string(n) + " Segmenten je Flügelhälfte"))
            break;
    }
    TFLAECHE *w = CreateEllipticWing(n);
    AddAsNewestWing(*a, w);
    RunClosingSteps("PUSCFD");
}

// ---------------------------------------------------------------- import

void TForm1::Button2Click()
{
    TFLUGZEUG *a = SceneAircraft();
    if (!a)
        return;
    const QString fileName = ChooseImportFile(ProgramFolder);
    if (fileName.isEmpty())
        return;
    std::string message;
    // Imported segments may carry flap groups the manager has no row for
    // (a file's group names are not imported); each such group gets a row,
    // as when a project is read, so that its flaps can be moved and swept
    // before the project is saved and opened again.
    const auto afterRecord = [this, a] {
        // The current wing stays; after every wing was deleted there is none,
        // and the first imported one becomes current.
        if (a->CurrentWing < 0 && a->WingCount() > 0)
            a->CurrentWing = 0;
        for (const auto &w : a->Wings)
            for (int k = 0; k < w->SegmentCount(); ++k)
                if (const int group = w->GetSegment(k)->FlapGroup; group > 0) {
                    if (Form12)
                        Form12->EnsureGroupPanel(group);
                    else
                        SceneControls.EnsureGroupPanel(group);
                }
        RunClosingSteps("PUSCFD");
    };
    const TImportResult result = ImportWingFile(*a, fileName.toStdString(), afterRecord, message);
    if (result == TImportResult::Refused)
        MessageDlg(QString::fromStdString(message), TMsgDlgType::mtError, mbOK);
}
