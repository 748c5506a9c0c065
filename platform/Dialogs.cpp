#include "Dialogs.h"

#include "Controls.h"
#include "Forms.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, TMsgDlgButtons defaultButton)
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
    for (const Map &m : maps)
        if (defaultButton == m.Flag && (std & m.Button))
            box.setDefaultButton(m.Button);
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

QString ReplaceQuestion(const QString &file)
{
    return QStringLiteral("Die Datei \"%1\" existiert bereits.\nSoll sie ersetzt werden?").arg(file);
}

namespace {

// Asks before the file is replaced; Enter keeps it.
bool AskToReplace(const QString &file)
{
    return MessageDlg(ReplaceQuestion(file), TMsgDlgType::mtConfirmation, mbYes | mbNo, mbNo) == mrYes;
}

} // namespace

bool ConfirmReplaceOfChangedName(const QString &typed, const QString &final)
{
    // A folder of that name is no file to replace: the write then says so.
    if (final == typed || !QFileInfo(final).isFile())
        return true;
    return AskToReplace(final);
}

int ExecDialog(QDialog &dialog)
{
    KeepAboveStayOnTopWindows(&dialog);
    auto *files = qobject_cast<QFileDialog *>(&dialog);
    const bool saving = files && files->acceptMode() == QFileDialog::AcceptSave;
    const QLineEdit *typed = files ? files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
    // Qt's file dialog reads a typed name with double quotes as a list of
    // quoted names ("a" "b") and gives only the quoted part, in the dialog's
    // folder: the file opened or written would not be the one named, and Qt's
    // own question about replacing an existing file would be about that other
    // file. So the name is checked first, and the question asked here, about
    // the name chosen (a caller that then gives it another extension asks
    // about that file itself).
    const bool askBeforeReplacing = saving && !files->testOption(QFileDialog::DontConfirmOverwrite);
    if (askBeforeReplacing)
        files->setOption(QFileDialog::DontConfirmOverwrite);
    for (bool again = false;; again = true) {
        // Shown again where it was: the window manager would place it anew,
        // by its frame, lower each time.
        if (again)
            dialog.move(dialog.pos());
        const int result = dialog.exec();
        if (result != QDialog::Accepted || !files)
            return result;
        const QStringList chosen = files->selectedFiles();
        // A name with quotes that is the file chosen (picked in the list) is
        // taken as it is. The whole path counts: a path typed through a
        // folder with a quote in its name came back as its last part in
        // another folder (from "/a/q\"/p.dat" the file "/p.dat").
        if (typed && typed->text().contains(QLatin1Char('"')) &&
            (chosen.size() != 1 ||
             QDir::cleanPath(files->directory().absoluteFilePath(typed->text())) != QDir::cleanPath(chosen.front()))) {
            MessageDlg(QStringLiteral("Der Dateiname \"%1\" enthält ein Anführungszeichen (\"); so kann die "
                                      "Datei hier nicht gewählt werden.\nBitte einen Namen ohne "
                                      "Anführungszeichen eingeben oder die Datei in der Liste anklicken.")
                           .arg(typed->text()),
                       TMsgDlgType::mtWarning, mbOK);
            continue;
        }
        if (askBeforeReplacing && !chosen.isEmpty() && QFileInfo(chosen.front()).isFile() &&
            !AskToReplace(chosen.front()))
            continue;
        return result;
    }
}
