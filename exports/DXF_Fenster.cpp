/*
 * Builds the DXF export window and starts the export from it. The window holds the layer check
 * boxes in four groups, each group with its own toggle button, plus the surface check list, the
 * unit radio buttons, three number fields and the strak rib switch. All of these sit in a scroll
 * area above a row with the save button, the progress bar and the close button. When the window is
 * shown, the surface list is filled from each surface's ExportDxf flag, and ticking a surface
 * writes back to that flag. Button1Click reads all the number fields before anything else, then
 * has MakeExportFile draw into DxfWriter and save the file. FRunning blocks a second run, and
 * FDrawing makes the close query refuse while it is set.
 */
#include "DXF_Fenster.h"

#include "Dxfexport.h"
#include "ExportWindowSupport.h"
#include "FormPositionStore.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_Szene.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

// Starts null, and nothing in this file assigns it.
TForm13 *Form13 = nullptr;

namespace {

// "alle an / aus": all off when any is on, else all on.
void ToggleGroup(std::initializer_list<TCheckBox *> boxes)
{
    // any becomes true as soon as one box is checked. With two of three boxes checked, all three
    // end up unchecked. With none checked, all three end up checked.
    bool any = false;
    for (TCheckBox *b : boxes)
        any = any || b->Checked();
    for (TCheckBox *b : boxes)
        b->SetChecked(!any);
}

}  // namespace

TForm13::TForm13() : TForm(QStringLiteral("Form13"))
{
    SetCaption(QStringLiteral("DXF-Export"));
    // Group boxes always belong to the window itself, while check boxes take the parent they are
    // given, usually their group box.
    auto group = [this](const char *name, const QString &caption) {
        return new TGroupBox(this, QString::fromLatin1(name), caption);
    };
    auto box = [](QWidget *parent, const char *name, const QString &caption) {
        return new TCheckBox(parent, QString::fromLatin1(name), caption);
    };
    // One caption is shared by the four toggle buttons; each button toggles only the boxes of its
    // own group.
    const QString allOnOff = QStringLiteral("alle an / aus");

    GroupBox1 = group("GroupBox1", QStringLiteral("3D-Layer"));
    CheckBox1 = box(GroupBox1, "CheckBox1", QStringLiteral("3D-Haut"));
    CheckBox2 = box(GroupBox1, "CheckBox2", QStringLiteral("3D-Profile-Kontur"));
    CheckBox6 = box(GroupBox1, "CheckBox6", QStringLiteral("3D-Profilsehnen"));
    CheckBox5 = box(GroupBox1, "CheckBox5", QStringLiteral("3D-Nasen-Endleiste"));
    CheckBox16 = box(GroupBox1, "CheckBox16", QStringLiteral("3D-Profil-Nummerierung"));
    Button3 = new TButton(GroupBox1, QStringLiteral("Button3"), allOnOff);

    GroupBox2 = group("GroupBox2", QStringLiteral("2D-Layer , reale 3 Seitenansicht"));
    CheckBox4 = box(GroupBox2, "CheckBox4", QStringLiteral("2D-Real-Grundriss (Außenkontur)"));
    CheckBox3 = box(GroupBox2, "CheckBox3", QStringLiteral("2D-Real-Profile"));
    CheckBox14 = box(GroupBox2, "CheckBox14", QStringLiteral("2D-Real-Profilnummerierung "));
    Button4 = new TButton(GroupBox2, QStringLiteral("Button4"), allOnOff);

    GroupBox3 = group("GroupBox3", QStringLiteral("Flächen einzeln Bauplanansicht"));
    CheckBox11 = box(GroupBox3, "CheckBox11", QStringLiteral("2D-Bau-Grundriss (V-Form abgewickelt)"));
    CheckBox13 = box(GroupBox3, "CheckBox13", QStringLiteral("2D-Bau-Profile"));
    CheckBox19 = box(GroupBox3, "CheckBox19", QStringLiteral("2D-Bau-Profilnummerierung (Verwindungsangabe um Nase)"));
    CheckBox20 = box(GroupBox3, "CheckBox20", QStringLiteral("2D-Bau-Beschriftung V-Form (Nase)"));
    Button5 = new TButton(GroupBox3, QStringLiteral("Button5"), allOnOff);

    GroupBox4 = group("GroupBox4", QStringLiteral("Profile-Layer"));
    CheckBox9 = box(GroupBox4, "CheckBox9", QStringLiteral("Profile-Kontur (Profilschnitte normal zur Fläche)"));
    CheckBox10 = box(GroupBox4, "CheckBox10", QStringLiteral("Profile-Sehnen"));
    CheckBox15 = box(GroupBox4, "CheckBox15", QStringLiteral("Profile-Nummerierung"));
    Button6 = new TButton(GroupBox4, QStringLiteral("Button6"), allOnOff);

    GroupBox5 = group("GroupBox5", QStringLiteral("Zu zeichnende Flächen"));
    CheckListBox1 = new TCheckListBox(GroupBox5, QStringLiteral("CheckListBox1"));
    GroupBox6 = group("GroupBox6", QStringLiteral("Ausgabeeinheit"));
    RadioButton1 = NewRadioButton(GroupBox6, QStringLiteral("RadioButton1"), QStringLiteral("Meter [m]  Faktor 1"));
    RadioButton2 =
        NewRadioButton(GroupBox6, QStringLiteral("RadioButton2"), QStringLiteral("Millimeter [mm]  Faktor 1000"));
    RadioButton3 =
        NewRadioButton(GroupBox6, QStringLiteral("RadioButton3"), QStringLiteral("Zoll [inch] Faktor 39,37"));
    // Millimetres are preselected, so the factor 1000 applies unless the user picks another unit.
    RadioButton2->setChecked(true);
    GroupBox7 = group("GroupBox7", QStringLiteral("Anzahl Profilkoordinaten"));
    // The defaults here and below are typed as text, the real numbers with a decimal comma; the
    // ReadExport functions turn them into numbers only when the export runs.
    Edit3 = new TEdit(GroupBox7, QStringLiteral("Edit3"), QStringLiteral("30"));
    GroupBox8 = group("GroupBox8", QStringLiteral("Schrifthöhe [m]"));
    Edit2 = new TEdit(GroupBox8, QStringLiteral("Edit2"), QStringLiteral("0,02"));
    // This box sets Run.Layers.StrakRibs through ChosenLayers; DivideForStrakRibs cuts no segments
    // while it is unchecked.
    CheckBox12 = box(this, "CheckBox12", QStringLiteral("Strakprofile erzeugen"));
    CheckBox12->SetChecked(true);
    GroupBox9 = group("GroupBox9", QStringLiteral("max. Rippenabstand der Strakprofilen [m]"));
    Edit1 = new TEdit(GroupBox9, QStringLiteral("Edit1"), QStringLiteral("0,1"));
    // Handed to MakeExportFile during a run; each tick calls Timer1Timer to advance ProgressBar1.
    Timer1 = new TTimer(this, QStringLiteral("Timer1"), 50, false);

    // Layout: the four layer groups on the left, the settings on the right,
    // the buttons and the progress bar below.
    auto column = [](QWidget *parent, std::initializer_list<QWidget *> widgets) {
        // Gives the parent a vertical layout with the widgets in the order listed, which is also
        // their top-to-bottom order inside the group.
        auto *l = new QVBoxLayout(parent);
        for (QWidget *w : widgets)
            l->addWidget(w);
        return l;
    };
    column(GroupBox1, {CheckBox1, CheckBox2, CheckBox6, CheckBox5, CheckBox16, Button3});
    column(GroupBox2, {CheckBox4, CheckBox3, CheckBox14, Button4});
    column(GroupBox3, {CheckBox11, CheckBox13, CheckBox19, CheckBox20, Button5});
    column(GroupBox4, {CheckBox9, CheckBox10, CheckBox15, Button6});
    column(GroupBox5, {CheckListBox1});
    column(GroupBox6, {RadioButton1, RadioButton2, RadioButton3});
    column(GroupBox7, {Edit3});
    column(GroupBox8, {Edit2});
    column(GroupBox9, {Edit1});
    // Fixed size keeps the toggle buttons from stretching across the full group width.
    for (TButton *b : {Button3, Button4, Button5, Button6})
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // The choices scroll above the buttons: stacked, the layer groups and
    // the settings are taller than a 768-pixel screen at a display scale of
    // 125 %, and the window, which cannot be smaller than its layout, had
    // its buttons below the screen.
    auto *choices = new QWidget();
    // Zero margins keep the two columns flush with the scroll area's edges.
    auto *columns = new QHBoxLayout(choices);
    columns->setContentsMargins(0, 0, 0, 0);
    auto *left = new QVBoxLayout();
    for (QWidget *w : {GroupBox1, GroupBox2, GroupBox3, GroupBox4})
        left->addWidget(w);
    // The stretch takes the spare height, so the four layer groups stay packed at the top of the
    // left column.
    left->addStretch(1);
    auto *right = new QVBoxLayout();
    // Stretch factor 1 gives the surface list all spare height in the right column, while the
    // groups below it keep their natural size.
    right->addWidget(GroupBox5, 1);
    // The casts give the initializer list one element type; mixing TGroupBox and TCheckBox
    // pointers would not deduce otherwise.
    for (QWidget *w : {(QWidget *)GroupBox6, (QWidget *)GroupBox7, (QWidget *)GroupBox8, (QWidget *)CheckBox12,
                       (QWidget *)GroupBox9})
        right->addWidget(w);
    // The left column gets three parts of the width and the right column two.
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    auto *choiceScroll = new QScrollArea(this);
    choiceScroll->setObjectName(QStringLiteral("ChoiceScroll"));
    choiceScroll->setFrameShape(QFrame::NoFrame);
    // With resizing on and the horizontal bar off, the choices always match the scroll area's
    // width, which is why a minimum width is set below.
    choiceScroll->setWidgetResizable(true);
    choiceScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    choiceScroll->setWidget(choices);
    // The scroll area takes no focus of its own, and a choice reached by the
    // keys from the buttons is scrolled into view.
    choiceScroll->setFocusPolicy(Qt::NoFocus);
    // choiceScroll is the context object, so the connection ends when it is destroyed. The
    // isAncestorOf test limits the scrolling to widgets inside the choices.
    connect(qApp, &QApplication::focusChanged, choiceScroll, [choiceScroll, choices](QWidget *, QWidget *now) {
        if (now && choices->isAncestorOf(now))
            choiceScroll->ensureWidgetVisible(now);
    });
    // The minimum width is the choices' minimum width plus a vertical scroll bar's width, so no
    // choice is cut off when the vertical bar appears and no horizontal bar exists.
    choiceScroll->setMinimumWidth(choices->minimumSizeHint().width() +
                                  choiceScroll->verticalScrollBar()->sizeHint().width());
    // Made after the choices went into the scroll area (which put them at
    // the end of the focus chain): the buttons follow them there.
    Button1 = new TButton(this, QStringLiteral("Button1"), QStringLiteral("DXF-Datei speichern unter"));
    Button2 = new TButton(this, QStringLiteral("Button2"), QStringLiteral("Fenster schließen"));
    ProgressBar1 = new TProgressBar(this, QStringLiteral("ProgressBar1"));
    // The progress bar is measured in percent.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->SetPosition(0);
    auto *buttons = new QHBoxLayout();
    buttons->addWidget(Button1);
    buttons->addWidget(ProgressBar1, 1);
    buttons->addWidget(Button2);
    auto *whole = new QVBoxLayout(this);
    // Stretch 1 hands all spare height to the scroll area; the button row keeps its natural
    // height.
    whole->addWidget(choiceScroll, 1);
    whole->addLayout(buttons);
    // Tall enough to show every choice without scrolling where the screen
    // has room (the fitting into the screen makes it smaller elsewhere).
    const QMargins m = whole->contentsMargins();
    // For example, choices 900 high, spacing 6, button row 30 and margins 9 and 9 give a height of
    // 954. The width is always 720.
    resize(720, choices->sizeHint().height() + whole->spacing() + buttons->sizeHint().height() + m.top() + m.bottom());
    UsePositionStorage(FormPositionFile);

    OnShow = [this] { FormShow(); };
    // Closing is refused while FDrawing is set.
    OnCloseQuery = [this](bool &canClose) { canClose = !FDrawing; };
    CheckListBox1->OnClickCheck = [this] { CheckListBox1ClickCheck(); };
    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    Button3->OnClick = [this] { ToggleGroup({CheckBox1, CheckBox2, CheckBox6, CheckBox5, CheckBox16}); };
    Button4->OnClick = [this] { ToggleGroup({CheckBox4, CheckBox3, CheckBox14}); };
    Button5->OnClick = [this] { ToggleGroup({CheckBox11, CheckBox13, CheckBox19, CheckBox20}); };
    Button6->OnClick = [this] { ToggleGroup({CheckBox9, CheckBox10, CheckBox15}); };
    Timer1->OnTimer = [this] { Timer1Timer(); };
}

// Runs on every show, so the list reflects the aircraft's surfaces at that moment; Button1 is
// passed along with the list.
void TForm13::FormShow() { FillExportSurfaceList(CheckListBox1, Button1, &TFLAECHE::ExportDxf); }

// The ticks go straight into each surface's ExportDxf flag, which ForChosenSurfaces in
// DXF_Layer.cpp reads when the drawing is made.
void TForm13::CheckListBox1ClickCheck() { StoreExportSurfaceChecks(CheckListBox1, &TFLAECHE::ExportDxf); }

void TForm13::Button2Click() { Close(); }

void TForm13::Timer1Timer() { AdvanceExportProgress(ProgressBar1); }

// Maps each check box to one layer flag; note that CheckBox3 feeds RealProfiles and CheckBox4
// feeds RealOutline. WriteReal2DLayers returns early when RealProfiles is off, so the outline is
// then skipped as well.
TDxfLayerChoice TForm13::ChosenLayers() const
{
    TDxfLayerChoice c;
    c.Skin = CheckBox1->Checked();
    c.Contours = CheckBox2->Checked();
    c.Chords = CheckBox6->Checked();
    c.Edges = CheckBox5->Checked();
    c.Numbers = CheckBox16->Checked();
    c.RealProfiles = CheckBox3->Checked();
    c.RealOutline = CheckBox4->Checked();
    c.RealNumbers = CheckBox14->Checked();
    c.PlanOutline = CheckBox11->Checked();
    c.PlanProfiles = CheckBox13->Checked();
    c.PlanNumbers = CheckBox19->Checked();
    c.PlanDihedral = CheckBox20->Checked();
    c.SectionContours = CheckBox9->Checked();
    c.SectionChords = CheckBox10->Checked();
    c.SectionNumbers = CheckBox15->Checked();
    c.StrakRibs = CheckBox12->Checked();
    return c;
}

void TForm13::Button1Click()
{
    TFLUGZEUG *aircraft = SceneAircraft();
    // Returns without a message while a run is going, when the scene has no aircraft, or when the
    // aircraft has no wings.
    if (FRunning || !aircraft || aircraft->WingCount() == 0)
        return;
    // Every field is read before any surface is touched.
    const std::optional<int> count = ReadExportPointCount(Edit3);
    // Each failed read returns before FRunning or Run is changed, so an invalid field leaves the
    // last run's values untouched.
    if (!count)
        return;
    const std::optional<double> textHeight = ReadExportReal(Edit2);
    if (!textHeight)
        return;
    const std::optional<double> spacing = ReadExportReal(Edit1);
    if (!spacing)
        return;

    // FRunning stays set until RunExportFrame returns; the point count, text height and rib
    // spacing are fixed here, before the file dialog opens.
    FRunning = true;
    Run.DxfPointCount = *count;
    Run.DxfTextHeight = *textHeight;
    Run.DxfRibSpacing = *spacing;
    // Gives the event loop a chance to run, throttled, whenever the drawing code calls this while
    // it works.
    Run.ProcessMessages = [] { Application().ProcessMessagesThrottled(); };
    RunExportFrame(this, aircraft, *count, [this, aircraft] {
        const std::optional<QString> file = ChooseExportFile(this, QStringLiteral(".DXF"));
        // Cancelling the dialog ends the run and draws nothing.
        if (!file)
            return;
        // The by-reference capture of file is valid because this lambda runs inside the enclosing
        // one.
        MakeExportFile(this, Timer1, ProgressBar1, FDrawing, [&] {
            // Layers and unit are read only at this point, after the file was chosen, so any
            // changes made while the dialog was open still count.
            Run.Layers = ChosenLayers();
            Run.DxfScale = ExportUnitFactor(RadioButton1, RadioButton2, RadioButton3);
            DrawDxfExport(Run, *aircraft, DxfWriter);
            DxfWriter.SaveToFile(file->toStdString());
        });
    });
    FRunning = false;
}
