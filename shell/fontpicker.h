// The font picker: choose name, size and colour of the user interface's font
// with a live preview on the other windows; "OK" writes them to the font
// settings file, "Abbruch" goes back to the font of the moment it opened.
#pragma once

#include "Forms.h"

class TForm23 : public TForm {
    Q_OBJECT
public:
    TForm23();
    TListBox *ListBox1;
    TColorListBox *ColorListBox1;
    TLabel *Label1;
    TEdit *Edit1;
    TUpDown *UpDown1;
    TButton *Button1;
    TButton *Button2;

    void FormShow();
    void ListBox1Click();
    void UpDown1Click(TUDBtnType Button);
    void ColorListBox1SelectionChange();
    void Button1Click();
    void Button2Click();

    // Where "OK" reads and writes the font settings file (set by FormShow
    // from the program folder).
    QString SettingsReadPath;
    QString SettingsWritePath;

private:
    void ShowSize();
    // Puts back the font of the moment the picker opened.
    void RestoreSavedFont();
    bool FAccepted = false; // closed by "OK"
};

extern TForm23 *Form23;

// Rewrites the font settings file at readPath into writePath (CR LF line
// ends, replaced only when complete). Empty when done; otherwise the message
// for the user: readPath cannot be read, or writePath not written (with the
// reason).
QString RewriteFontSettingsFile(const QString &readPath, const QString &writePath);
