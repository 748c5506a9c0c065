// The datum-shift window: shows the position of a chosen reference surface
// and moves every surface of the aircraft by the same amount when one of its
// coordinates is changed, so that all surfaces keep their relative positions.
#pragma once

#include "Forms.h"

#include <QStringList>

class TFLAECHE;
class TFLUGZEUG;

// The list text of surface i: i, ") " and the surface's name. The list holds
// one entry per surface of every kind, entry i for surface i, so that its
// count equals the surface count.
QStringList DatumShiftEntries(const TFLUGZEUG &aircraft);

// Adds delta to coordinate `axis` (0 x, 1 y, 2 z) of every surface's position.
void ShiftAllSurfaces(TFLUGZEUG &aircraft, int axis, double delta);

class TForm11 : public TForm {
    Q_OBJECT
public:
    TForm11();

    TLabel *Label1;  // "Bezugs-Fläche"
    TComboBox *ComboBox1;
    TLabel *Label2;  // "Vektor zur Bezugs-Fläche"
    TLabel *Label3, *Label4, *Label5;  // " X ", " Y ", " Z "
    TEdit *Edit1, *Edit2, *Edit3;
    TUpDown *UpDown1, *UpDown2, *UpDown3;
    TButton *Button1;  // "Schließen"

    // The reference surface; nil when none is chosen. Not owned: it is
    // checked against the aircraft's surfaces before each use, because new,
    // open, undo and redo replace the aircraft.
    TFLAECHE *ReferenceWing = nullptr;

    // The main window's refresh of this window: closes it without surfaces,
    // keeps the list equal to the surfaces, chooses the first entry when none
    // is chosen and shows the reference surface's position.
    void RefreshFromModel();

    void ComboBox1Change();
    void Edit1Exit() { CommitCoordinate(0); }
    void Edit2Exit() { CommitCoordinate(1); }
    void Edit3Exit() { CommitCoordinate(2); }
    void UpDown1Click(TUDBtnType b) { SpinCoordinate(0, b); }
    void UpDown2Click(TUDBtnType b) { SpinCoordinate(1, b); }
    void UpDown3Click(TUDBtnType b) { SpinCoordinate(2, b); }
    void Button1Click();
    void FormShow();
    void FormKeyDown(int &Key, TShiftState Shift);
    void FormMouseEnter();
    void FormMouseMove();
    bool CommitTypedEntry() override;

protected:
    void enterEvent(QEnterEvent *e) override;

private:
    TEdit *CoordinateEdit(int axis) const;
    // The reference surface when it still belongs to the current aircraft.
    TFLAECHE *CurrentReference();
    // Without a reference surface, chooses the first wing again, also over a
    // text typed into the list's box that names no surface.
    void ChooseReferenceAgain(TFLUGZEUG &a);
    // False when the typed text is no number.
    bool CommitCoordinate(int axis);
    void SpinCoordinate(int axis, TUDBtnType b);
    // Prepares the panel system, writes the undo snapshot, refreshes and redraws.
    void AfterShift();
    bool FRefreshing = false;
};

extern TForm11 *Form11;
