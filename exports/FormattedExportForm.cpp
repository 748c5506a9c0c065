/*
 * Builds the window shared by the formatted exports. Three radio groups pick the decimal
 * separator, the cell separator and the file extension, and the list shows the lines that the
 * subclass's BuildLines produces. Showing the window and clicking any separator button both
 * rebuild the list through Button1Click, which reads the separators via CellFormat. Saving writes
 * exactly the listed lines, each ended by CR LF, as UTF-8 with BOM to a file chosen through
 * AskSaveFileName. Failures are reported through ShowError, and both callbacks are set here so
 * they can be replaced.
 */
#include "FormattedExportForm.h"

#include "Dialogs.h"
#include "FormPositionStore.h"
#include "Hauptfenster.h"
#include "ProjectCommands.h"
#include "Routinen.h"
#include "T_Szene.h"
#include "TextFiles.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

TFormattedExportForm::TFormattedExportForm(const QString &name, const QString &caption, const QString &ending)
    : TForm(name), FEnding(ending)
{
    SetCaption(caption);
    resize(760, 520);
    GroupBox1 = new TGroupBox(this, QStringLiteral("GroupBox1"), QStringLiteral("Dezimalseparator"));
    GroupBox1->SetHint(QStringLiteral("Einstellen des Dezimaltrennzeichens"));
    RadioButton1 = new TRadioButton(GroupBox1, QStringLiteral("RadioButton1"), QStringLiteral("Komma ','"));
    RadioButton2 = new TRadioButton(GroupBox1, QStringLiteral("RadioButton2"), QStringLiteral("Punkt '.'"));
    RadioButton3 = new TRadioButton(GroupBox1, QStringLiteral("RadioButton3"), QStringLiteral("Länderspezifisch"));
    GroupBox2 = new TGroupBox(this, QStringLiteral("GroupBox2"), QStringLiteral("Zellenseparator"));
    GroupBox2->SetHint(QStringLiteral("Einstellen des Zellentrennzeichens"));
    RadioButton4 = new TRadioButton(GroupBox2, QStringLiteral("RadioButton4"), QStringLiteral("Komma ','"));
    RadioButton5 = new TRadioButton(GroupBox2, QStringLiteral("RadioButton5"), QStringLiteral("Semikolon ';'"));
    GroupBox3 = new TGroupBox(this, QStringLiteral("GroupBox3"), QStringLiteral("Dateiendung"));
    GroupBox3->SetHint(QStringLiteral("Einstellen der Dateiendung"));
    RadioButton6 = new TRadioButton(GroupBox3, QStringLiteral("RadioButton6"), QStringLiteral("*.CSV"));
    RadioButton7 = new TRadioButton(GroupBox3, QStringLiteral("RadioButton7"), QStringLiteral("*.TXT"));
    // Defaults are the platform's decimal separator, semicolon cells and the .CSV extension.
    RadioButton3->SetChecked(true);
    RadioButton5->SetChecked(true);
    RadioButton6->SetChecked(true);
    ListBox1 = new TListBox(this, QStringLiteral("ListBox1"));
    Button1 = new TButton(this, QStringLiteral("Button1"), QStringLiteral("Text erzeugen"));
    // The button stays hidden because the list is rebuilt on show and on separator clicks instead.
    Button1->setVisible(false);
    Button2 = new TButton(this, QStringLiteral("Button2"), QStringLiteral("Fenster schließen"));
    Button3 = new TButton(this, QStringLiteral("Button3"), QStringLiteral("Speichern unter"));

    auto *options = new QHBoxLayout();
    const std::pair<TGroupBox *, std::vector<TRadioButton *>> groups[] = {
        {GroupBox1, {RadioButton1, RadioButton2, RadioButton3}},
        {GroupBox2, {RadioButton4, RadioButton5}},
        {GroupBox3, {RadioButton6, RadioButton7}}};
    for (const auto &[box, buttons] : groups) {
        auto *v = new QVBoxLayout(box);
        for (TRadioButton *b : buttons)
            v->addWidget(b);
        v->addStretch(1);
        options->addWidget(box);
    }
    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(Button3);
    buttons->addWidget(Button2);
    auto *box = new QVBoxLayout(this);
    box->addLayout(options);
    box->addWidget(ListBox1, 1);
    box->addLayout(buttons);
    // Tab takes the buttons from left to right, as they stand.
    SetTabOrder({GroupBox1, GroupBox2, GroupBox3, ListBox1, Button3, Button2});
    UsePositionStorage(FormPositionFile);

    OnShow = [this] { FormShow(); };
    // The extension buttons are left out because the extension changes only the file name in
    // Button3Click, not the lines.
    for (TRadioButton *b : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5})
        b->OnClick = [this] { Button1Click(); };
    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    Button3->OnClick = [this] { Button3Click(); };

    AskSaveFileName = [this](const QString &folder, const QString &proposed, const QString &extension) {
        QFileDialog d(this, QStringLiteral("Speichern unter"), folder,
                      QStringLiteral("Formatierte Files (*%1 *%2)").arg(extension, extension.toLower()));
        d.setObjectName(QStringLiteral("SaveDialog1"));
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.selectFile(proposed);
        // An empty string stands for a cancelled dialog or no selection, and Button3Click stops on
        // it.
        return ExecDialog(d) == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().front() : QString();
    };
    ShowError = [](const QString &text) { MessageDlg(text, TMsgDlgType::mtError, mbOK); };
}

TCellFormat TFormattedExportForm::CellFormat() const
{
    TCellFormat f;
    f.Cell = RadioButton5->Checked() ? ';' : ',';
    // Any state other than RadioButton1 or RadioButton2 checked falls through to
    // PlatformDecimalSeparator.
    f.Decimal = RadioButton1->Checked() ? ',' : RadioButton2->Checked() ? '.' : PlatformDecimalSeparator;
    return f;
}

void TFormattedExportForm::FormShow()
{
    // Each time the window appears, the list is rebuilt for the current scene with the separators
    // last chosen.
    Button1Click();
}

void TFormattedExportForm::Button1Click()
{
    // The list is replaced as a whole, not appended to, so regenerating it never doubles lines.
    const QStringList lines = BuildLines(CellFormat());
    ListBox1->clear();
    ListBox1->addItems(lines);
}

void TFormattedExportForm::Button2Click()
{
    Close();
}

void TFormattedExportForm::Button3Click()
{
    // The proposed name is scene name + ending + extension, for example "Alpha" + "_GEO" + ".CSV".
    // Without a scene it is just "_GEO.CSV".
    const QString extension = RadioButton7->Checked() ? QStringLiteral(".TXT") : QStringLiteral(".CSV");
    const QString folder = QString::fromStdString(ProjectFolderChoice(
        CurrentProjectFolder.toStdString(), ProjectsFolder.toStdString(), ProgramFolder.toStdString()));
    const QString scene = Szene ? QString::fromStdString(Szene->Name) : QString();
    const QString chosen = AskSaveFileName(folder, scene + FEnding + extension, extension);
    if (chosen.isEmpty())
        return;
    // The written name is derived from the chosen one and the extension, and the save goes on only
    // if ConfirmReplaceOfChangedName agrees for that pair.
    const QString target = ExportFileName(chosen, extension);
    if (!ConfirmReplaceOfChangedName(chosen, target))
        return;
    std::string text;
    // The list as shown is saved, not freshly built lines, so the file holds what the user saw.
    for (int i = 0; i < ListBox1->count(); ++i)
        text += ListBox1->item(i)->text().toStdString() + "\r\n";
    try {
        // A write error is reported and not rethrown, so the window stays open for another try.
        SaveTextEncoded(std::filesystem::path(target.toStdString()), text, "utf8bom");
    } catch (const std::exception &e) {
        ShowError(QStringLiteral("Die Datei %1 konnte nicht gespeichert werden.\n%2")
                      .arg(target, QString::fromStdString(ExceptionText(e))));
    }
}
