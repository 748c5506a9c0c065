// The colour chooser of flap groups and total polars: the numbers 0 to 99
// with their colours. It edits the flap-group colours, the total-polar
// colours, or gives the flap-group manager's marked row a free number.
#pragma once

#include "Forms.h"

#include <functional>
#include <optional>

class QPainter;

class TForm10 : public TForm {
    Q_OBJECT
public:
    TForm10();
    // "zuordnen" (flap-group colours), "gesamtpolaren_zuordnen" (total-polar
    // colours) or "waehlen_klappengruppen_manager" (a number for the
    // manager's marked row); set by the caller before the window is shown.
    QString Mode;
    // In the manager's mode: whether choosing a number writes the undo
    // snapshot. Off while the manager renumbers a group, which writes it once
    // the flaps and the name have moved along.
    bool PushesUndoSnapshot = true;

    TStringGrid *StringGrid1;  // column 0 the number, column 1 its colour; row r is number r - 1
    TLabel *Label1, *Label2;   // the colour-editing hint
    TButton *Button1;          // closes the window

    // Whether a manager row carries the number (group 0's entry included).
    static bool NumberInUse(int number);
    // The hint for a grid row in manager mode.
    static QString RowHint(int row);

    void FormShow();
    void StringGrid1DrawCell(QPainter &p, int col, int row, const QRect &rect);
    void StringGrid1Click(int row);
    void StringGrid1DblClick(int row);
    void StringGrid1MouseMove(int row, const QPoint &globalPos);
    void Button1Click();

    // The colour dialog; tests answer it. nullopt when cancelled.
    std::function<std::optional<TColor>(TColor current)> ChooseColour;
};

extern TForm10 *Form10;
