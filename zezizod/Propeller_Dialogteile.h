#pragma once
// What the propeller program's windows share: the pictures (drawn here, no
// picture files), the white picture panel at the top of the dialogs, the
// keyboard's default button and the information message box.
#include "Forms.h"

#include <QPixmap>
#include <QString>

// A two-bladed propeller seen from the front, square, transparent background.
QPixmap PropellerPicture(int size);
// Half a spinner seen from the side, standing on its axis: width × 2 width.
QPixmap SpinnerPicture(int width);
// One blade seen from the front, root on the left, tip on the right.
QPixmap BladePicture(int width, int height);

// A white panel across the top of `form` with the propeller picture at its left.
TPanel *AddPicturePanel(TForm *form, int height, int pictureSize);

// The large heading on a dialog's picture panel, right of the picture.
TLabel *AddHeading(TPanel *panel, const QString &name, const QString &text);

// Enter presses the focused button, or `defaultButton` when the focus is
// elsewhere; the default button is drawn as such. Esc presses
// `cancelButton` when the dialog has one ("&Abbruch").
void UseDefaultButton(TForm *form, TButton *defaultButton, TButton *cancelButton = nullptr);

// A modal message box with the information icon and the given title.
void InformationBox(const QString &title, const QString &text);

// Places the window in the middle of the screen.
void CenterOnScreen(QWidget *window);

// The program's window font (the windows are laid out for it).
QFont WindowFont();
