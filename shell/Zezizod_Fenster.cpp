#include "Zezizod_Fenster.h"

#include "Hauptfenster.h"

#include <QGridLayout>
#include <QHBoxLayout>

TForm24 *Form24 = nullptr;

TForm24::TForm24() : TForm(QStringLiteral("Form24"))
{
    // The only window without a stored position.
    SetCaption(QStringLiteral("Antriebsauslegung Zezizod"));
    resize(360, 170);
    Label42 = new TLabel(this, QStringLiteral("Label42"), QStringLiteral("Info !!"));
    Label42->setStyleSheet(QStringLiteral("color: red"));
    // The box keeps its rows in place while the label is hidden.
    QSizePolicy keepPlace = Label42->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    Label42->setSizePolicy(keepPlace);
    Label1 = new TLabel(this, QStringLiteral("Label1"), QStringLiteral("gewünschter Steigwinkel in °"));
    Edit54 = new TEdit(this, QStringLiteral("Edit54"));
    UpDown49 = new TUpDown(this, QStringLiteral("UpDown49"));
    UpDown49->setFixedHeight(Edit54->sizeHint().height());
    Label2 = new TLabel(this, QStringLiteral("Label2"), QStringLiteral("benötigte Schubkraft in N"));
    Edit55 = new TEdit(this, QStringLiteral("Edit55"));
    Edit55->SetReadOnly(true);
    Button7 = new TButton(this, QStringLiteral("Button7"), QStringLiteral("Zezizod starten"));
    Button1 = new TButton(this, QStringLiteral("Button1"), QStringLiteral("Fenster schließen"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label42, 0, 0, 1, 3);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Edit54, 1, 1);
    grid->addWidget(UpDown49, 1, 2);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(Edit55, 2, 1);
    auto *row = new QHBoxLayout();
    row->addWidget(Button7);
    row->addStretch(1);
    row->addWidget(Button1);
    grid->addLayout(row, 3, 0, 1, 3);
    grid->setRowStretch(4, 1);

    Edit54->OnExit = [this] { Edit54Exit(); };
    Edit54->OnKeyDown = [this](int &Key, TShiftState Shift) { Edit54KeyDown(Key, Shift); };
    UpDown49->OnClick = [this](TUDBtnType b) { UpDown49Click(b); };
    // Opened again, the window shows the model, not what was typed before.
    OnShow = [this] {
        if (Form1) {
            Edit54->SetText(Form1->Edit54->Text());
            // Left open for an angle typed when the results ended, the
            // field takes the main window's state again with its text.
            Edit54->SetEnabled(Form1->Edit54->isEnabled());
        }
        DropTypedEntries();
    };
    Button7->OnClick = [this] { Button7Click(); };
    Button1->OnClick = [this] { Button1Click(); };
}

bool TForm24::CommitTypedEntry()
{
    return !Edit54->Modified() || Edit54Exit();
}

bool TForm24::Edit54Exit()
{
    // A field left unchanged commits nothing here either; a refused value
    // puts the focus back into this window's field, where it was typed.
    const bool typed = Edit54->Modified();
    const QString modelAngle = Form1->Edit54->Text();
    Form1->Edit54->SetText(Edit54->Text());
    Form1->Edit54->SetModified(typed);
    // The refresh of the commit rewrites this field only once it no longer
    // counts as being typed in; a refused value stays typed.
    Edit54->SetModified(false);
    if (Form1->Edit54Exit(Edit54))
        return true;
    // The main window's field shows the angle in force again: the window
    // opened anew copies it, and showed the refused text as that angle.
    Form1->Edit54->SetText(modelAngle);
    Edit54->SetModified(typed);
    return false;
}

void TForm24::Edit54KeyDown(int &Key, TShiftState)
{
    if (Key == VK_RETURN)
        Edit54Exit();
}

void TForm24::UpDown49Click(TUDBtnType Button)
{
    // An angle typed here commits first, as the main window's own field
    // does; a refused one stops the step.
    if (Edit54->Modified() && !Edit54Exit())
        return;
    Form1->UpDown49Click(Button);
}

void TForm24::Button7Click()
{
    Form1->Button7Click();
}

void TForm24::Button1Click()
{
    Close();
}
