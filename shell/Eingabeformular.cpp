#include "Eingabeformular.h"

#include "FormPositionStore.h"
#include "Hauptfenster.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

TForm6 *Form6 = nullptr;

TForm6::TForm6() : TForm(QStringLiteral("Form6"))
{
    SetCaption(QStringLiteral(" "));
    SetBorderIcons(false);
    resize(320, 90);
    Edit1 = new TEdit(this, QStringLiteral("Edit1"));
    Button1 = new TButton(this, QStringLiteral("Button1"), QStringLiteral("OK"));
    Button2 = new TButton(this, QStringLiteral("Button2"), QStringLiteral("Abbruch"));
    auto *box = new QVBoxLayout(this);
    box->addWidget(Edit1);
    auto *row = new QHBoxLayout();
    row->addStretch(1);
    row->addWidget(Button1);
    row->addWidget(Button2);
    box->addLayout(row);
    UsePositionStorage(FormPositionFile);

    OnShow = [this] { FormShow(); };
    Edit1->OnKeyDown = [this](int &Key, TShiftState Shift) { Edit1KeyDown(Key, Shift); };
    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    // Esc is "Abbruch"; so is any close other than "OK" (a window manager's),
    // so that the caller never takes an unconfirmed text.
    SetEscapeAction([this] { Button2Click(); });
    OnClose = [this] {
        if (!FAccepted)
            Cancelled = true;
    };
}

void TForm6::FormShow()
{
    Cancelled = false;
    FAccepted = false;
    Edit1->SetFocus();
    // The text is selected, so that typing replaces it. Again once the
    // window is up: on a second showing the field loses the selection on
    // the way there.
    QTimer::singleShot(0, Edit1, [this] { Edit1->selectAll(); });
}

void TForm6::Edit1KeyDown(int &Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        Button1->Click();
    }
}

void TForm6::Button1Click()
{
    FAccepted = true;
    Close();
    if (Form1)
        Form1->repaint();
}

void TForm6::Button2Click()
{
    Cancelled = true;
    Close();
}
