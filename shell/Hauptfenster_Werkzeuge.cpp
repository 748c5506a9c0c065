// The main window's outside tools: the tools menu and the tab
// "Hilfsprogramme", the propeller program with its drive-design box, the
// link to the simulation companion and the transfer file.
#include "Hauptfenster.h"

#include "OutsideTools.h"
#include "ProcessStart.h"
#include "T_Szene.h"
#include "TransferFile.h"
#include "Zezizod_Fenster.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>

#include <vector>

namespace {

// Starts a tool quietly: a tool that is not installed or does not start is
// passed over without a word.
void StartQuietly(const QString &program, const QStringList &arguments)
{
    if (!program.isEmpty())
        StartProgramDetached(program, arguments);
}

// The tools started with one empty argument, as their installation expects.
const QStringList OneEmptyArgument{QString()};

}  // namespace

void TForm1::BuildToolsTab()
{
    GroupBox3 = new TGroupBox(TabSheet17, QStringLiteral("GroupBox3"), QStringLiteral("Antriebsauslegung"));
    GroupBox3->setGeometry(8, 8, 340, 180);
    Label42 = new TLabel(GroupBox3, QStringLiteral("Label42"), QStringLiteral("Info !!"));
    Label42->setStyleSheet(QStringLiteral("color: red"));
    // The box keeps its rows in place while the label is hidden.
    QSizePolicy keepPlace = Label42->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    Label42->setSizePolicy(keepPlace);
    Label43 = new TLabel(GroupBox3, QStringLiteral("Label43"), QStringLiteral("gewünschter Steigwinkel in °"));
    Edit54 = new TEdit(GroupBox3, QStringLiteral("Edit54"));
    UpDown49 = new TUpDown(GroupBox3, QStringLiteral("UpDown49"));
    UpDown49->setFixedHeight(Edit54->sizeHint().height());
    Label44 = new TLabel(GroupBox3, QStringLiteral("Label44"), QStringLiteral("benötigte Schubkraft in N"));
    Edit55 = new TEdit(GroupBox3, QStringLiteral("Edit55"));
    Edit55->SetReadOnly(true);
    Button7 = new TButton(GroupBox3, QStringLiteral("Button7"), QStringLiteral("Zezizod starten"));
    auto *drive = new QGridLayout(GroupBox3);
    drive->addWidget(Label42, 0, 0, 1, 3);
    drive->addWidget(Label43, 1, 0);
    drive->addWidget(Edit54, 1, 1);
    drive->addWidget(UpDown49, 1, 2);
    drive->addWidget(Label44, 2, 0);
    drive->addWidget(Edit55, 2, 1);
    drive->addWidget(Button7, 3, 0, 1, 3, Qt::AlignLeft);
    drive->setRowStretch(4, 1);

    auto box = [this](const char *name, const QString &caption, QRect where) {
        auto *g = new TGroupBox(TabSheet17, QString::fromLatin1(name), caption);
        g->setGeometry(where);
        new QGridLayout(g);
        return g;
    };
    auto button = [](TGroupBox *g, const char *name, const QString &caption) {
        auto *b = new TButton(g, QString::fromLatin1(name), caption);
        static_cast<QGridLayout *>(g->layout())->addWidget(b, g->layout()->count(), 0);
        return b;
    };
    GroupBox20 = box("GroupBox20", QStringLiteral("EWD-Rechner"), {356, 8, 180, 62});
    Button41 = button(GroupBox20, "Button41", QStringLiteral("Starten"));
    GroupBox22 = box("GroupBox22", QStringLiteral("Einheiten Zoll / metrisch"), {356, 78, 180, 62});
    Button44 = button(GroupBox22, "Button44", QStringLiteral("Starten"));
    GroupBox21 = box("GroupBox21", QStringLiteral("Simulation"), {544, 8, 180, 62});
    Button43 = button(GroupBox21, "Button43", QStringLiteral("Starten"));
    GroupBox23 = box("GroupBox23", QStringLiteral("Modelleditor"), {544, 78, 180, 92});
    Button45 = button(GroupBox23, "Button45", QStringLiteral("Starten"));
    Button46 = button(GroupBox23, "Button46", QStringLiteral("Manual"));

    SimpleIPCServer1 = new TSimpleIPCServer(this, QStringLiteral("SimpleIPCServer1"));
    SimpleIPCClient1 = new TSimpleIPCClient(this, QStringLiteral("SimpleIPCClient1"));
    SimpleIPCServer1->OnMessage = [this] { SimpleIPCServer1Message(); };

    Edit54->OnExit = [this] { Edit54Exit(); };
    Edit54->OnKeyDown = [this](int &Key, TShiftState Shift) { Edit54KeyDown(Key, Shift); };
    UpDown49->OnClick = [this](TUDBtnType b) { UpDown49Click(b); };
    // Its step, as that of the tables' spin buttons, comes from the step menu.
    UpDown49->PopupMenu = PopupMenu2;
    Button7->OnClick = [this] { Button7Click(); };
    Button41->OnClick = [this] { Button41Click(); };
    Button43->OnClick = [this] { Button43Click(); };
    Button44->OnClick = [this] { Button44Click(); };
    Button45->OnClick = [this] { Button45Click(); };
    Button46->OnClick = [this] { Button46Click(); };
    MenuItem10->OnClick = [this] { MenuItem10Click(); };
    MenuItem11->OnClick = [this] { MenuItem11Click(); };
    MenuItem23->OnClick = [this] { MenuItem23Click(); };
    MenuItem8->OnClick = [this] { MenuItem8Click(); };
    MenuItem16->OnClick = [this] { MenuItem16Click(); };
    MenuItem18->OnClick = [this] { MenuItem18Click(); };
    MenuItem19->OnClick = [this] { MenuItem19Click(); };
    MenuItem22->OnClick = [this] { MenuItem22Click(); };
    MenuItem20->OnClick = [this] { MenuItem20Click(); };
}

// ---------------------------------------------------------------- tools

void TForm1::MenuItem10Click()
{
    StartQuietly(ToolInToolsFolder(ProgramFolder, TOutsideTool::ProfileConverter), OneEmptyArgument);
}

void TForm1::MenuItem11Click()
{
    StartQuietly(ToolInToolsFolder(ProgramFolder, TOutsideTool::HandVectoriser), OneEmptyArgument);
}

void TForm1::MenuItem23Click()
{
    StartQuietly(ToolInToolsFolder(ProgramFolder, TOutsideTool::ModelEditor), OneEmptyArgument);
}

void TForm1::MenuItem8Click()
{
    const QString manual = ModelEditorManualInToolsFolder(ProgramFolder);
    if (!manual.isEmpty())
        OpenDocument(manual);
}

void TForm1::MenuItem18Click()
{
    StartQuietly(ToolInToolsFolder(ProgramFolder, TOutsideTool::UnitConverter), {});
}

void TForm1::MenuItem19Click()
{
    StartQuietly(ToolInToolsFolder(ProgramFolder, TOutsideTool::DecalageCalculator), {});
}

void TForm1::MenuItem22Click()
{
    StartQuietly(ToolInToolsFolder(ProgramFolder, TOutsideTool::AngleOfAttackRange), {});
}

void TForm1::MenuItem20Click()
{
    StartQuietly(ToolInToolsFolder(ProgramFolder, TOutsideTool::StlCentring), {});
}

// The buttons of the tab start the tools found in the program folder, by the
// very path that was tested, so that no program of the same name elsewhere on
// the search path runs instead.
void TForm1::Button41Click()
{
    StartQuietly(ToolInProgramFolder(ProgramFolder, TOutsideTool::DecalageCalculator), OneEmptyArgument);
}

void TForm1::Button44Click()
{
    StartQuietly(ToolInProgramFolder(ProgramFolder, TOutsideTool::UnitConverter), OneEmptyArgument);
}

void TForm1::Button45Click()
{
    StartQuietly(ToolInProgramFolder(ProgramFolder, TOutsideTool::ModelEditor), OneEmptyArgument);
}

void TForm1::Button46Click()
{
    const QString manual = ModelEditorManualInProgramFolder(ProgramFolder);
    if (!manual.isEmpty())
        OpenDocument(manual);
}

// ---------------------------------------------------------------- drive design

void TForm1::Button7Click()
{
    const QString program = ToolInToolsFolder(ProgramFolder, TOutsideTool::PropellerProgram);
    if (program.isEmpty() || !Szene || !Szene->Aircraft)
        return;
    const TFLUGZEUG &a = *Szene->Aircraft;
    StartProgramDetached(program, {HandOverArguments(a.FlightSpeed, a.RequiredThrust)});
}

bool TForm1::Edit54Exit(TEdit *focusBack)
{
    if (!Edit54->Modified())
        return true;
    if (!Szene || !Szene->Aircraft)
        return false;
    const TClimbAngleEntry entry = ReadClimbAngle(Edit54->Text());
    if (entry.Message != 0) {
        ShowTextDialog(entry.Message, focusBack);
        (focusBack ? focusBack : Edit54)->SetFocus();
        return false;
    }
    TFLUGZEUG &a = *Szene->Aircraft;
    a.ClimbAngle = entry.Value;
    a.ComputeRequiredThrust();
    PushUndoSnapshot();
    RefreshControls();
    return true;
}

void TForm1::Edit54KeyDown(int &Key, TShiftState)
{
    if (Key == VK_RETURN)
        Edit54Exit();
}

void TForm1::UpDown49Click(TUDBtnType Button)
{
    RefreshControls();
    double value = 0.0;
    try {
        value = StrToFloatAny(Edit54->Text().toStdString());
    } catch (const EConvertError &) {
        return;  // no climb angle shown: nothing to step
    }
    value = StepClimbAngle(value, Button == TUDBtnType::btNext, SpinStep);
    Edit54->SetText(PlatformNumberText(value));
    Edit54->SetModified(true);
    Edit54Exit();
}

void TForm1::RefreshDriveDesign(int CW)
{
    const TFLUGZEUG *a = SceneAircraft();
    const bool shown = a && CW >= 0 && ResultsValid;
    // While a calculation or sweep runs, the aircraft is in its passing
    // state (a sweep's flap angles): a climb angle committed then would
    // record that state as an undo step, and the program started would get
    // a step's speed. The values stay shown; input waits for the end.
    const bool usable = shown && !CalculationActive();
    const auto fixed = [](double x) { return QString::fromStdString(FloatToStrFixed(x, 0, 5, PlatformDecimalSeparator)); };
    // The main window's box and its twin window show the same.
    struct Box {
        TLabel *Info;
        TEdit *Angle;
        TUpDown *Spin;
        TEdit *Thrust;
        TButton *Start;
    };
    std::vector<Box> boxes{{Label42, Edit54, UpDown49, Edit55, Button7}};
    if (Form24)
        boxes.push_back({Form24->Label42, Form24->Edit54, Form24->UpDown49, Form24->Edit55, Form24->Button7});
    for (const Box &b : boxes) {
        b.Info->SetVisible(!shown);
        b.Info->SetCaption(shown ? QString() : OutputText(80));
        // An angle being typed in the drive window stays until it is left
        // there (this refresh follows work in the main window), also when
        // that work ended the results: the field stays open for it and it
        // is taken when it is left or a calculation starts.
        const bool typed = b.Angle != Edit54 && b.Angle->Modified();
        b.Start->SetEnabled(usable);
        b.Spin->SetEnabled(usable);
        b.Angle->SetEnabled(usable || (typed && !CalculationActive()));
        b.Thrust->SetEnabled(usable);
        if (b.Angle == Edit54)
            b.Angle->SetText(shown ? fixed(a->ClimbAngle) : QString());
        else
            b.Angle->SetTextUnlessTyped(shown ? fixed(a->ClimbAngle) : QString());
        b.Thrust->SetText(shown ? fixed(a->RequiredThrust) : QString());
        b.Angle->update();
        b.Thrust->update();
    }
}

// ---------------------------------------------------------------- simulation companion

QString TForm1::CompanionServerId()
{
    const WId id = winId();
    return QString::number(id != 0 ? quint64(id) : quint64(QCoreApplication::applicationPid()));
}

void TForm1::StartCompanion(const QString &program)
{
    SimpleIPCServer1->StopServer();
    SimpleIPCServer1->ServerID = CompanionServerId();
    // A name another copy of the program serves (on another display, with
    // the same window id) would link the companion to that copy's aircraft.
    if (!SimpleIPCServer1->StartServer())
        return;
    StartQuietly(program, {SimpleIPCServer1->ServerID});
}

void TForm1::MenuItem16Click()
{
    StartCompanion(ToolInToolsFolder(ProgramFolder, TOutsideTool::SimulationCompanion));
}

void TForm1::Button43Click()
{
    StartCompanion(ToolInProgramFolder(ProgramFolder, TOutsideTool::SimulationCompanion));
}

void TForm1::SimpleIPCServer1Message()
{
    const QString message = SimpleIPCServer1->StringMessage;
    // The link is made once the tick's messages are read: of several the
    // last one counts, and each connection may wait up to 100 ms.
    if (message.startsWith(QLatin1String("CLIENT_HANDLE")))
        if (const auto id = CompanionHandle(message))
            FCompanionToLink = *id;
    if (message.startsWith(QLatin1String("CLIENT_CLOSED"))) {
        SimpleIPCServer1->StopServer();
        Button43->SetEnabled(true);
    }
    if (message.startsWith(QLatin1String("CLIENT_ONLINE")))
        Button43->SetEnabled(false);
}

void TForm1::SendCompanionMessage(const QString &Text)
{
    if (SimpleIPCClient1->Active() && SimpleIPCClient1->ServerRunning())
        SimpleIPCClient1->SendStringMessage(Text);
}

void TForm1::Timer3Timer()
{
    // Messages are collected as they arrive; a tick only takes what is there.
    // A burst of link requests made one connection each, and one that could
    // not be made held the window for 100 ms each.
    Timer3->SetEnabled(false);
    while (SimpleIPCServer1->Active() && SimpleIPCServer1->PeekMessage()) {
    }
    if (FCompanionToLink) {
        SimpleIPCClient1->Disconnect();
        SimpleIPCClient1->ServerID = *FCompanionToLink;
        FCompanionToLink.reset();
        SimpleIPCClient1->Connect();
    }
    Timer3->SetEnabled(true);
}

// ---------------------------------------------------------------- transfer file

QString TForm1::WriteTransferFile()
{
    const QStringList lines = Szene && Szene->Aircraft
                                  ? TransferFileLines(*Szene->Aircraft, QDateTime::currentDateTime(), QLocale())
                                  : QStringList();
    if (lines.isEmpty())
        return QString();
    ListBox2->SetItems(lines);
    const QString folder = TransferFileFolder(CurrentProjectFolder, ProjectsFolder, DataFolder);
    try {
        SaveTransferFile(QDir(folder).filePath(TransferFileName), lines);
    } catch (const std::exception &e) {
        // The writer's message names the whole path (the project folder or
        // the program's) and the reason; its advice to save under another
        // name does not apply to a file whose name is fixed.
        QString fault = QString::fromUtf8(e.what());
        fault.remove(QStringLiteral(" Bitte unter einem anderen Namen speichern."));
        StatusBar1->SetPanelText(2, fault);
        return fault;
    }
    return QString();
}
