// The flap-group manager: one row per flap group in use, to name a group,
// give it a number and colour, set the deflection of all its flaps at once,
// reset or delete it and order the rows. The row order is part of the
// project: the project writer stores the group names in it and the main
// window fills its flap-group lists from it.
#pragma once

#include "Forms.h"
#include "MoreControls.h"

#include <QScrollArea>

#include <vector>

class TForm12;

// The number-and-colour button of a row: its colour filled in, the group
// number written over it.
class TGroupButton : public TSpeedButton {
    Q_OBJECT
public:
    TGroupButton(QWidget *parent, const QString &name);
    TColor Color = 0xFFFFFF;
    int Number = -1;

protected:
    void paintEvent(QPaintEvent *e) override;
};

// One row of the manager.
class Tpanel : public TPanel {
    Q_OBJECT
public:
    Tpanel(QWidget *parent, const QString &name);
    bool Marked = false;  // the row under the pointer, target of the number choice
    int GroupNumber = -1; // 0..99; -1 while not yet assigned

    TGroupButton *SpeedButton4 = nullptr;  // colour and number
    TEdit *Edit1 = nullptr;                // name
    TEdit *Edit2 = nullptr;                // deflection [°]
    TSpeedButton *up = nullptr, *down = nullptr;
    TScrollBar *ScrollBar1 = nullptr;      // deflection in whole degrees
    TButton *Button2 = nullptr;            // "Reset ,0°"
    TSpeedButton *SpeedButton3 = nullptr;  // delete
    TSpeedButton *SpeedButton1 = nullptr;  // move up
    TSpeedButton *SpeedButton2 = nullptr;  // move down

    TNotifyEvent OnMouseEnter, OnMouseLeave;

protected:
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
};

// The first child of `parent` whose upper-cased name begins with `name`
// upper-cased; nullptr when none.
QWidget *FindChildByName(QWidget *parent, const QString &name);

class TForm12 : public TForm {
    Q_OBJECT
public:
    TForm12();
    ~TForm12() override;

    static constexpr int RowHeight = 50;
    static constexpr int MaxItems = 100;

    TLabel *Label1, *Label2, *Label3, *Label4, *Label5;  // column titles
    QScrollArea *ScrollBox1;
    QWidget *RowArea;  // the rows' parent inside the scroll box
    QObject *RowBarFilter = nullptr;  // the angle bars' presses and wheel
    TButton *Button1;  // "Neue Klappengruppe"
    TButton *Button3;  // "Alle Klappen neutral"
    TButton *Button4;  // "Sortieren nach Name"
    TButton *Button6;  // "Sortieren nach Nummer"
    TButton *Button5;  // "Fenster schließen"

    // The rows in display order. Item 0 is the hidden entry of group 0; items
    // 1..n-1 are the visible rows; at most MaxItems items.
    std::vector<Tpanel *> GroupPanels;

    // Frees every row but item 0, then refreshes.
    void ClearGroupPanels();
    // Adds a row for the group when no row carries it, then refreshes.
    void EnsureGroupPanel(int GroupNumber);
    // Brings every row up to date from the model.
    void RefreshGroupPanels();
    // Tab goes through the rows as they stand, then the buttons below them.
    void OrderTabs();
    // The group numbers of the rows in display order (item 0 included), and
    // the rows rebuilt from such a list (a project just read).
    std::vector<int> GroupNumbers() const;
    void SetGroupNumbers(const std::vector<int> &numbers);

    // Window buttons.
    void Button1Click();
    void Button3Click();
    void Button4Click();
    void Button6Click();
    void Button5Click();
    // Row handlers; the row is the control's parent.
    void Edit1Exit(Tpanel *row);
    // False when the typed angle was refused.
    bool Edit2Exit(Tpanel *row);
    bool CommitTypedEntry() override;
    void upClick(Tpanel *row);
    void downClick(Tpanel *row);
    void ScrollBar1Change(Tpanel *row);
    void ScrollBar1Released(Tpanel *row);
    void Button2Click(Tpanel *row);
    void SpeedButton1Click(Tpanel *row);
    void SpeedButton2Click(Tpanel *row);
    void SpeedButton3Click(Tpanel *row);
    void SpeedButton4Click(Tpanel *row);
    void musterpanelMouseEnter(Tpanel *row);
    void musterpanelMouseLeave(Tpanel *row);

    // The delete question; tests answer it. True for Yes.
    std::function<bool(const QString &text)> AskDelete;

    // The hidden row every row copies its captions and hints from; after a
    // language file changed the template, the rows take its texts again.
    Tpanel *musterpanel = nullptr;
    void TemplateTextsChanged();

private:
    // A row's controls, named with `serial` after their template names.
    static Tpanel *MakeRowControls(QWidget *parent, const QString &serial);
    Tpanel *NewRow(int number);
    void CopyTemplateTexts(Tpanel *row);
    void UpdateAll();
    void RefreshRow(int index);
    void CommitAngle(Tpanel *row, double value);
    // The angle field stepped by delta (limited to -45..45) and committed.
    void StepAngle(Tpanel *row, double delta);
    // The row's angle text as a number; message 2 and the focus back otherwise.
    bool ReadRowAngle(Tpanel *row, double &v);
    void MoveRow(Tpanel *row, int delta);
    void AfterReorder();
    int FRowSerial = 0;
    bool FRefreshing = false;
    std::vector<Tpanel *> FTabbedRows; // the rows in the order Tab last got
    bool FDragPending = false;  // a scroll-bar drag changed flaps; one undo snapshot at its end
};

extern TForm12 *Form12;
