// The window every formatted export shares: decimal and cell separator,
// file extension, the generated lines in a list, closing and saving.
#pragma once

#include "FormattedExport.h"
#include "Forms.h"
#include "MoreControls.h"

#include <functional>

class TFormattedExportForm : public TForm {
    Q_OBJECT
public:
    // name: "Form17" ...; ending: "_GEO", "_BW" or "_POL".
    TFormattedExportForm(const QString &name, const QString &caption, const QString &ending);

    TGroupBox *GroupBox1;        // "Dezimalseparator"
    TRadioButton *RadioButton1;  // ','
    TRadioButton *RadioButton2;  // '.'
    TRadioButton *RadioButton3;  // the user's own
    TGroupBox *GroupBox2;        // "Zellenseparator"
    TRadioButton *RadioButton4;  // ','
    TRadioButton *RadioButton5;  // ';'
    TGroupBox *GroupBox3;        // "Dateiendung"
    TRadioButton *RadioButton6;  // ".CSV"
    TRadioButton *RadioButton7;  // ".TXT"
    TListBox *ListBox1;
    TButton *Button1;            // "Text erzeugen", hidden
    TButton *Button2;            // "Fenster schließen"
    TButton *Button3;            // "Speichern unter"

    // The separators chosen now.
    TCellFormat CellFormat() const;

    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    // The file dialog (folder, proposed name, extension); empty when
    // cancelled. Tests put their own answer in.
    std::function<QString(const QString &folder, const QString &proposedName, const QString &extension)>
        AskSaveFileName;
    std::function<void(const QString &text)> ShowError;

protected:
    // The export's own lines, head included.
    virtual QStringList BuildLines(const TCellFormat &format) = 0;

private:
    QString FEnding;
};
