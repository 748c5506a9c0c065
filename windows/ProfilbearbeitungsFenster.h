// The profile check window: loads one profile file, draws it, lists its
// values and the checks of the normalised form, repairs a profile off its
// chord line and saves the result under a new name.
#pragma once

#include "Forms.h"

#include <functional>
#include <memory>

class TProfil;

class TForm15 : public TForm {
    Q_OBJECT
public:
    TForm15();
    ~TForm15() override;

    TPaintBox *PaintBox1;
    TLabel *Label1;  // "Beiwerte des Profiles"
    TListBox *ListBox1;
    TPageControl *PageControl1;
    TTabSheet *TabSheet1;  // "Fehlerbehebung"
    TLabel *Label2;        // "Fehlerliste"
    TListBox *ListBox2;
    TButton *Button1;  // "Macken beheben"
    TMainMenu *MainMenu1;
    TMenuItem *Datei1, *Profilladen1, *Profilspeichernunter1, *Fensterschlieen1;

    // The profile shown and tested; the window's own copy.
    std::unique_ptr<TProfil> Profile;
    // Full name of the profile file; set by the opener before showing.
    QString ProfileFileName;

    // Reads ProfileFileName when that file exists; otherwise the profile
    // shown stays.
    void FormShow();
    void PaintBox1Paint(QPainter &p);
    void Button1Click();
    void Profilspeichernunter1Click();
    void Fensterschlieen1Click();

    // The save dialog (folder, proposed name); empty when cancelled. Tests
    // put their own answer in.
    std::function<QString(const QString &folder, const QString &proposedName)> AskSaveFileName;
    std::function<void(const QString &text)> ShowError;

private:
    // The value report and the check lines of the profile, written whenever
    // the profile changed (not while painting).
    void UpdateLists();
};

extern TForm15 *Form15;
