#include "Dialogs.h"

#include "Controls.h"
#include "Forms.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    QMessageBox box(QApplication::activeWindow());
    KeepAboveStayOnTopWindows(&box);
    box.setWindowTitle(QApplication::applicationDisplayName());
    // Lines separated by a carriage return alone break as well.
    box.setText(WithLineBreaks(text));
    switch (type) {
    case TMsgDlgType::mtInformation: box.setIcon(QMessageBox::Information); break;
    case TMsgDlgType::mtWarning: box.setIcon(QMessageBox::Warning); break;
    case TMsgDlgType::mtError: box.setIcon(QMessageBox::Critical); break;
    case TMsgDlgType::mtConfirmation: box.setIcon(QMessageBox::Question); break;
    }
    struct Map {
        unsigned Flag;
        QMessageBox::StandardButton Button;
        int Result;
    };
    const Map maps[] = {
        {mbYes, QMessageBox::Yes, mrYes},     {mbNo, QMessageBox::No, mrNo},
        {mbOK, QMessageBox::Ok, mrOK},        {mbCancel, QMessageBox::Cancel, mrCancel},
        {mbAbort, QMessageBox::Abort, mrAbort},
    };
    QMessageBox::StandardButtons std;
    for (const Map &m : maps)
        if (buttons & m.Flag)
            std |= m.Button;
    if (!std)
        std = QMessageBox::Ok;
    box.setStandardButtons(std);
    const auto pressed = QMessageBox::StandardButton(box.exec());
    for (const Map &m : maps)
        if (pressed == m.Button)
            return m.Result;
    return mrCancel;
}

bool StayOnTopWindowShown(const QWidget *besides)
{
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w != besides && w->isVisible() && !w->isMinimized() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return true;
    return false;
}

void KeepAboveStayOnTopWindows(QWidget *box)
{
    if (StayOnTopWindowShown(box))
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
}

void ShowMessage(const QString &text)
{
    MessageDlg(text, TMsgDlgType::mtInformation, mbOK);
}

bool ConfirmReplaceOfChangedName(const QString &typed, const QString &final)
{
    // A folder of that name is no file to replace: the write then says so.
    if (final == typed || !QFileInfo(final).isFile())
        return true;
    return MessageDlg(QStringLiteral("Die Datei \"%1\" existiert bereits.\nSoll sie ersetzt werden?").arg(final),
                      TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
}

int ExecDialog(QDialog &dialog)
{
    KeepAboveStayOnTopWindows(&dialog);
    auto *files = qobject_cast<QFileDialog *>(&dialog);
    const bool saving = files && files->acceptMode() == QFileDialog::AcceptSave;
    const QLineEdit *typed = saving ? files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
    // Qt's file dialog reads a name with double quotes as a list of quoted
    // names ("a" "b") and gives only the quoted part, in the dialog's folder:
    // the file written would not be the one named, and Qt's own question
    // about replacing an existing file would be about that other file. So
    // the name is checked first, and the question asked here, about the
    // file that will be written.
    const bool askBeforeReplacing = saving && !files->testOption(QFileDialog::DontConfirmOverwrite);
    if (askBeforeReplacing)
        files->setOption(QFileDialog::DontConfirmOverwrite);
    for (;;) {
        const int result = dialog.exec();
        if (result != QDialog::Accepted || !saving)
            return result;
        if (typed && typed->text().contains(QLatin1Char('"'))) {
            MessageDlg(QStringLiteral("Der Dateiname \"%1\" enthält ein Anführungszeichen (\"); so kann die "
                                      "Datei hier nicht gespeichert werden.\nBitte einen Namen ohne "
                                      "Anführungszeichen wählen.")
                           .arg(typed->text()),
                       TMsgDlgType::mtWarning, mbOK);
            continue;
        }
        const QString chosen = files->selectedFiles().value(0);
        if (askBeforeReplacing && QFileInfo(chosen).isFile() &&
            MessageDlg(QStringLiteral("Die Datei \"%1\" existiert bereits.\nSoll sie ersetzt werden?").arg(chosen),
                       TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
            continue;
        return result;
    }
}
