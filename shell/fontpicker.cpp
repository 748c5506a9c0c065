#include "fontpicker.h"

#include "AtomicFile.h"
#include "Dialogs.h"
#include "FormPositionStore.h"
#include "Globalfont.h"
#include "Hauptfenster.h"
#include "ProgramFolders.h"

#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

TForm23 *Form23 = nullptr;

TForm23::TForm23() : TForm(QStringLiteral("Form23"))
{
    SetCaption(QStringLiteral("Font Picker"));
    resize(460, 360);
    ListBox1 = new TListBox(this, QStringLiteral("ListBox1"));
    ColorListBox1 = new TColorListBox(this, QStringLiteral("ColorListBox1"));
    Label1 = new TLabel(this, QStringLiteral("Label1"), QStringLiteral("Size"));
    Edit1 = new TEdit(this, QStringLiteral("Edit1"));
    Edit1->SetReadOnly(true);
    Edit1->setFixedWidth(50);
    UpDown1 = new TUpDown(this, QStringLiteral("UpDown1"));
    UpDown1->setFixedHeight(Edit1->sizeHint().height());
    Button1 = new TButton(this, QStringLiteral("Button1"), QStringLiteral("OK , Font übernehmen"));
    Button2 = new TButton(this, QStringLiteral("Button2"), QStringLiteral("Abbruch"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(ListBox1, 0, 0, 2, 1);
    grid->addWidget(ColorListBox1, 0, 1);
    auto *size = new QHBoxLayout();
    size->addWidget(Label1);
    size->addWidget(Edit1);
    size->addWidget(UpDown1);
    size->addStretch(1);
    grid->addLayout(size, 1, 1);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    UsePositionStorage(FormPositionFile);

    OnShow = [this] { FormShow(); };
    ListBox1->OnClick = [this] { ListBox1Click(); };
    UpDown1->OnClick = [this](TUDBtnType b) { UpDown1Click(b); };
    ColorListBox1->OnSelectionChange = [this] { ColorListBox1SelectionChange(); };
    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    // The size field is read-only: the arrow keys step it as its spin
    // button does, so that every setting can be made without the mouse.
    Edit1->OnKeyDown = [this](int &Key, TShiftState) {
        if (Key == VK_UP || Key == VK_DOWN) {
            UpDown1Click(Key == VK_UP ? TUDBtnType::btNext : TUDBtnType::btPrev);
            Key = 0;
        }
    };
    SetEscapeAction([this] { Button2Click(); });  // "Abbruch"
    // Any close but "OK" (the window manager's too) is "Abbruch": the font
    // shown goes back to the one saved, rather than staying for the session
    // without being written.
    OnClose = [this] {
        if (!FAccepted)
            RestoreSavedFont();
    };
}

void TForm23::ShowSize()
{
    const QString s = QString::number(CurrentGuiFont.Size);
    if (Edit1->Text() != s)
        Edit1->SetText(s);
}

void TForm23::FormShow()
{
    FAccepted = false;
    const QString program = ProgramFolder.isEmpty() ? ExecutableFolder() : ProgramFolder;
    SettingsReadPath = ReadableDataFile(program, QStringLiteral("Zavidedu"), FontSettingsFile);
    SettingsWritePath = WritableDataFile(program, QStringLiteral("Zavidedu"), FontSettingsFile);

    const QFont mainFont = Form1 ? Form1->font() : font();
    SavedGuiFont.Name = mainFont.family();
    SavedGuiFont.Size = mainFont.pointSize();
    SavedGuiFont.Color = Form1 ? TColorFromQColor(Form1->palette().color(QPalette::WindowText)) : 0;

    ListBox1->SetItems(QFontDatabase::families());
    const auto found = ListBox1->findItems(mainFont.family(), Qt::MatchExactly);
    if (!found.isEmpty()) {
        ListBox1->setCurrentItem(found.first());
        ListBox1->scrollToItem(found.first());
        // A font sized in pixels has no point size (-1).
        CurrentGuiFont.Size = std::clamp(mainFont.pointSize(), MinFontSize, MaxFontSize);
    } else if (CurrentGuiFont.Size == 0 && mainFont.pointSize() > 0) {
        // A font not installed at its designed size (0): the size shown and
        // stepped from is the one the windows have, not 0, whose first step
        // up gave a 2-point interface.
        CurrentGuiFont.Size = std::clamp(mainFont.pointSize(), MinFontSize, MaxFontSize);
    }
    // The colour list marks the colour shown (none when it is not in the
    // list), so that choosing an earlier pick again takes effect.
    int colour = -1;
    for (int i = 0; i < ColorListBox1->count() && colour < 0; ++i)
        if (ColorListBox1->Colors(i) == SavedGuiFont.Color)
            colour = i;
    {
        const QSignalBlocker quiet(ColorListBox1);
        ColorListBox1->SetItemIndex(colour);
    }
    // Shown here and after each change, not while painting.
    ShowSize();
}

void TForm23::ListBox1Click()
{
    if (ListBox1->ItemIndex() < 0)
        return;
    CurrentGuiFont.Name = ListBox1->currentItem()->text();
    ApplyGlobalFont(Form23);
}

void TForm23::UpDown1Click(TUDBtnType Button)
{
    if (Button == TUDBtnType::btPrev) {
        CurrentGuiFont.Size -= 1;
        if (CurrentGuiFont.Size < 2)
            CurrentGuiFont.Size = 2;
    } else {
        // From the designed size (0) or a file's 1 point the step goes to 2,
        // the smallest size the picker gives.
        CurrentGuiFont.Size = std::max(CurrentGuiFont.Size + 1, 2);
        if (CurrentGuiFont.Size > 99)
            CurrentGuiFont.Size = 100;
    }
    ApplyGlobalFont(Form23);
    ShowSize();
}

void TForm23::ColorListBox1SelectionChange()
{
    if (ColorListBox1->ItemIndex() < 0)
        return;
    CurrentGuiFont.Color = ColorListBox1->Selected();
    ApplyGlobalFont(Form23);
}

QString RewriteFontSettingsFile(const QString &readPath, const QString &writePath)
{
    QStringList lines;
    if (!QFile::exists(readPath) || !ReadFontSettingsLines(readPath, lines))
        return QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden.").arg(QDir::toNativeSeparators(readPath));
    const QStringList out = RewriteGlobalFontLines(lines, CurrentGuiFont);
    QByteArray bytes;
    for (const QString &line : out)
        bytes += line.toUtf8() + "\r\n";
    try {
        WriteFileAtomically(writePath.toStdString(), std::string_view(bytes.constData(), size_t(bytes.size())));
    } catch (const EFileWriteError &e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

void TForm23::Button1Click()
{
    if (const QString fault = RewriteFontSettingsFile(SettingsReadPath, SettingsWritePath); !fault.isEmpty()) {
        // The picker stays open with the chosen font applied.
        MessageDlg(fault, TMsgDlgType::mtError, mbOK);
        return;
    }
    FAccepted = true;
    Close();
}

void TForm23::Button2Click()
{
    Close(); // restores the font
}

void TForm23::RestoreSavedFont()
{
    CurrentGuiFont.Name = SavedGuiFont.Name;
    CurrentGuiFont.Color = SavedGuiFont.Color;
    CurrentGuiFont.Size = SavedGuiFont.Size;
    ApplyGlobalFont(Form23);
}
