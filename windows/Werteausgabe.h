// The computed-values window: the aircraft's and each surface's values, one
// tab per object, and the values file ".ZorOut".
#pragma once

#include "Forms.h"

#include "MoreControls.h"

#include <functional>

class TForm8 : public TForm {
    Q_OBJECT
public:
    TForm8();

    TTabControl *TabControl1;  // tab 0 the aircraft, tab i surface i - 1
    TMemo *Memo1;
    TButton *Button1;  // "Fenster schließen"
    TButton *Button2;  // "Speichern unter"
    TButton *Button3;  // "Formatierter Export"

    // Memo1 := the list of the selected tab. The tabs follow the surfaces:
    // when their number changed they are built again.
    void BuildValueList();
    // Shows the tab of the main window's current wing once it changed since
    // the last call or the window's show.
    void FollowCurrentWing();
    void FormShow();
    void TabControl1Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    // The file dialog (folder, proposed name); empty when cancelled. Tests
    // put their own answer in.
    std::function<QString(const QString &folder, const QString &proposedName)> AskSaveFileName;
    std::function<void(const QString &text)> ShowError;

private:
    void BuildTabs();
    void NoteCurrentWing();
    bool FBuildingTabs = false;
    // The current wing the tabs last followed.
    int FFollowedWing = -1;
};

extern TForm8 *Form8;
