/*
 * The information window: a read-only memo inside a vertical layout, filled with the version text
 * and the disclaimer when the form is created and filled again each time it is shown.
 */
#include "Infofenster.h"

#include "FormPositionStore.h"
#include "Hauptfenster.h"

#include <QVBoxLayout>

TForm2 *Form2 = nullptr;

TForm2::TForm2() : TForm(QStringLiteral("Form2"))
{
    SetCaption(QStringLiteral("Information"));
    resize(460, 260);
    Memo1 = new TMemo(this, QStringLiteral("Memo1"));
    Memo1->SetReadOnly(true);
    auto *box = new QVBoxLayout(this);
    box->addWidget(Memo1);
    UsePositionStorage(FormPositionFile);
    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
}

void TForm2::FormCreate()
{
    Memo1->SetText(VersionText + QStringLiteral("\r\n") + DisclaimerText);
}

void TForm2::FormShow()
{
    // Refilling on every show makes the memo show the current values of VersionText and
    // DisclaimerText.
    FormCreate();
}
