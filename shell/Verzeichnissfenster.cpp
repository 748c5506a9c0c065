/*
 * Edits the global projects and profiles folders. On each show the two directory fields load
 * ProjectsFolder and ProfilesFolder. On close they write back whatever the fields hold. Button2
 * only calls Close, so its path also ends in FormClose.
 */
#include "Verzeichnissfenster.h"

#include "FormPositionStore.h"
#include "Hauptfenster.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TForm3 *Form3 = nullptr;

TForm3::TForm3() : TForm(QStringLiteral("Form3"))
{
    SetCaption(QStringLiteral("Verzeichnisse"));
    SetBorderIcons(true);
    resize(520, 170);
    Label1 = new TLabel(this, QStringLiteral("Label1"), QStringLiteral("Verzeichnis für die Flugszenen"));
    DirectoryEdit1 = new TDirectoryEdit(this, QStringLiteral("DirectoryEdit1"));
    Label2 = new TLabel(this, QStringLiteral("Label2"), QStringLiteral("Verzeichnis für die Profildaten"));
    DirectoryEdit2 = new TDirectoryEdit(this, QStringLiteral("DirectoryEdit2"));
    Button2 = new TButton(this, QStringLiteral("Button2"), QStringLiteral("Schließen"));
    auto *box = new QVBoxLayout(this);
    box->addWidget(Label1);
    box->addWidget(DirectoryEdit1);
    box->addSpacing(6);
    box->addWidget(Label2);
    box->addWidget(DirectoryEdit2);
    box->addStretch(1);
    auto *row = new QHBoxLayout();
    row->addStretch(1);
    row->addWidget(Button2);
    box->addLayout(row);
    UsePositionStorage(FormPositionFile);

    OnShow = [this] { FormShow(); };
    OnClose = [this] { FormClose(); };
    Button2->OnClick = [this] { Button2Click(); };
}

void TForm3::FormShow()
{
    // Loaded on every show, so a folder changed elsewhere while the window was hidden appears
    // here.
    DirectoryEdit1->SetDirectory(ProjectsFolder);
    DirectoryEdit2->SetDirectory(ProfilesFolder);
}

void TForm3::Button2Click()
{
    Close();
}

void TForm3::FormClose()
{
    // The folders are taken as typed; the settings file stores them on exit.
    CurrentProjectFolder.clear();
    // CurrentProjectFolder was cleared just above. A lookup such as TransferFileFolder, which
    // prefers the current project folder, therefore falls to this projects folder next. An empty
    // field is stored as empty, and that lookup then skips it.
    ProjectsFolder = DirectoryEdit1->Directory();
    ProfilesFolder = DirectoryEdit2->Directory();
}
