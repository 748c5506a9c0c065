// The profile choice window: browse folders for profile files, preview the
// selected file with its values and the checks of the normalised form, and
// load it into the root profile of a wing or the profile of a segment.
#pragma once

#include "Forms.h"
#include "MoreControls.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QFileSystemModel;
class TFLUGZEUG;
class TProfil;

// The folder of the last profile file saved or chosen, with a trailing '/';
// empty at start.
extern QString LastProfileFolder;

// Which profile a chosen file goes into: the root profile of wing Wing
// (Segment -1) or the profile of its segment Segment, and that profile's
// identity. Not kept as a pointer: new, open, undo and redo replace the
// aircraft, and wing and segment commands delete or move profiles, while the
// window stays open.
struct TProfileTarget {
    int Wing = -1;
    int Segment = -1;
    std::uint64_t Profile = 0; // TProfil::Identity
    std::string FileName;      // the profile's file name when it was chosen
};
// The target for the profile at those indices now; Profile 0 when there is
// none.
TProfileTarget ProfileTargetAt(TFLUGZEUG *aircraft, int wing, int segment);
// The chosen profile, where it is now: at the target's indices, or, after
// wings or segments before it were added or deleted, wherever it moved with
// its file name (the indices follow). nullptr when it is gone: deleted, the
// aircraft replaced, or moved and made another section (a split gives the
// segment object of a left segment the new middle section).
TProfil *ResolveProfileTarget(TFLUGZEUG *aircraft, TProfileTarget &target);

// The profile's values computed afresh and written as the value report: file
// name, an empty line, the point count and the ten coefficients.
QStringList ProfileReportLines(TProfil &profile);

// The save dialog for profile files ("Profildateien"), which asks before it
// replaces a file; the chosen name, empty when cancelled.
QString AskProfileFileToSave(QWidget *parent, const QString &folder, const QString &proposedName);

class TForm5 : public TForm {
    Q_OBJECT
public:
    TForm5();
    ~TForm5() override;

    TLabel *Label1;  // "Aktueller Profilordner"
    TDirectoryEdit *DirectoryEdit1;
    TLabel *Label2;  // "Verzeichnis / Ordner"
    TShellTreeView *ShellTreeView1;
    TLabel *Label3;  // "Profile_File"
    TListBox *ShellListView1;
    TLabel *Label4;  // "Beiwerte des gewählten Profiles"
    TListBox *ListBox1;
    TPanel *Panel1;
    TPaintBox *PaintBox1;
    TLabel *Label5;  // "Fehlerliste"
    TListBox *ListBox2;
    TButton *Button1;  // "Profil übernehmen"
    TButton *Button2;  // "Abbruch"
    TButton *Button3;  // "Profil berarbeiten", hidden

    // Set by the caller before the window is shown.
    TProfileTarget TargetProfile;
    // The profile of the selected file.
    std::unique_ptr<TProfil> PreviewProfile;

    void FormShow();
    void DirectoryEdit1Change();
    void ShellTreeView1SelectionChanged();
    void ShellListView1SelectItem();
    void ShellListView1Change();
    void PaintBox1Paint(QPainter &p);
    void Button1Click();
    void Button2Click();
    void Button3Click();

    // The folder shown and the full name of the selected file (empty when
    // none is selected).
    QString CurrentFolder() const;
    QString SelectedFile() const;

    std::function<void(const QString &text)> ShowError;

private:
    // The folder tree's model, there only while the window is shown.
    QFileSystemModel *FFolders = nullptr;
    void AttachFolderModel();
    bool FSettingFolder = false;
};

extern TForm5 *Form5;
