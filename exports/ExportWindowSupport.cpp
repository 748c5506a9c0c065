/*
 * Provides the steps the export windows share. The surface list shows only Kind 0 wings and stores
 * each wing's index in its item's Qt::UserRole, which StoreExportSurfaceChecks uses to map rows
 * back to wings. The field readers return std::nullopt after a message and put focus back on the
 * field. RunExportFrame wraps a run in the point-count and decimal-point scopes, and
 * MakeExportFile disables the window and turns the progress timer on while the work runs.
 */
#include "ExportWindowSupport.h"

#include "Dialogs.h"
#include "ExportRun.h"
#include "Forms.h"
#include "Hauptfenster.h"
#include "Routinen.h"
#include "T_FLAECHE.h"
#include "T_FLUGZEUG.h"
#include "T_Szene.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {


}  // namespace

void FillExportSurfaceList(TCheckListBox *list, TButton *runButton, TExportFlag flag)
{
    list->clear();
    const TFLUGZEUG *a = SceneAircraft();
    if (!a || a->WingCount() == 0) {
        runButton->setEnabled(false);
        return;
    }
    runButton->setEnabled(true);
    for (int i = 0; i < a->WingCount(); ++i) {
        const TFLAECHE *f = a->GetWing(i);
        // Skipped wings make row numbers differ from wing indexes, which is why the index goes
        // into the UserRole data below.
        if (f->Kind != 0)
            continue;
        list->AddItem(QString::number(i) + QStringLiteral(") ") + QString::fromStdString(f->Name), f->*flag);
        list->item(list->count() - 1)->setData(Qt::UserRole, i);
    }
}

void StoreExportSurfaceChecks(const TCheckListBox *list, TExportFlag flag)
{
    const TFLUGZEUG *a = SceneAircraft();
    if (!a)
        return;
    for (int row = 0; row < list->count(); ++row)
        if (TFLAECHE *f = a->GetWing(list->item(row)->data(Qt::UserRole).toInt()))
            f->*flag = list->Checked(row);
}

std::optional<int> ReadExportPointCount(TEdit *edit)
{
    int count = 0;
    // Each failure shows its own message, then falls through to focusing the field.
    switch (CheckExportPointCount(edit->Text().toStdString(), count)) {
    case TPointCountCheck::Ok:
        return count;
    case TPointCountCheck::NotInteger:
        edit->SetText(QStringLiteral("30"));
        Form1->ShowTextDialog(46, edit);
        break;
    case TPointCountCheck::TooFew:
        Form1->ShowTextDialog(45, edit);
        break;
    case TPointCountCheck::TooMany:
        ShowMessage(QStringLiteral("Die Anzahl der Profilpunkte darf höchstens %1 sein.").arg(MaxExportPointCount));
        break;
    }
    edit->SetFocus();
    return std::nullopt;
}

std::optional<double> ReadExportReal(TEdit *edit)
{
    try {
        // Only EConvertError is turned into a message; other exceptions reach the caller.
        return StrToFloatAny(edit->Text().toStdString());
    } catch (const EConvertError &) {
        Form1->ShowTextDialog(2, edit);
        edit->SetFocus();
        return std::nullopt;
    }
}

double ExportUnitFactor(const QRadioButton *metre, const QRadioButton *millimetre, const QRadioButton *inch)
{
    // The buttons are tested in order, and the first checked one wins.
    if (metre->isChecked())
        return 1.0;
    if (millimetre->isChecked())
        return 1000.0;
    if (inch->isChecked())
        return 39.37007874015748;
    return 1.0;
}

QRadioButton *NewRadioButton(QWidget *parent, const QString &name, const QString &caption)
{
    return new TRadioButton(parent, name, caption);
}

std::optional<QString> ChooseExportFile(TForm *parent, const QString &ext)
{
    // Takes the first non-empty of the project folder, the projects folder, the program folder and
    // the working directory.
    QString folder = CurrentProjectFolder;
    if (folder.isEmpty())
        folder = ProjectsFolder;
    if (folder.isEmpty())
        folder = ProgramFolder;
    if (folder.isEmpty())
        folder = QDir::currentPath();
    // Both cases of the extension, as a case-blind file system would show them.
    const QString filter =
        ext.mid(1) + QStringLiteral("-Files (*") + ext + QStringLiteral(" *") + ext.toLower() + QStringLiteral(")");
    // For ".STL" the filter is "STL-Files (*.STL *.stl)", since mid(1) drops the dot.
    QFileDialog dialog(parent, QStringLiteral("Speichern unter"), folder, filter);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(QString::fromStdString(Szene ? Szene->Name : std::string()) + ext);
    if (ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().front();
    // The fixed name can differ from the chosen one, e.g. "wing.txt" becomes "wing.STL";
    // ConfirmReplaceOfChangedName gets both, and a false answer yields no file.
    const QString name = QString::fromStdString(FixExportExtension(chosen.toStdString(), ext.toStdString()));
    if (!ConfirmReplaceOfChangedName(chosen, name))
        return std::nullopt;
    return name;
}

void RunExportFrame(TForm *window, TFLUGZEUG *aircraft, int pointCount, const std::function<void()> &run)
{
    auto refresh = [] {
        Application().ProcessMessagesThrottled();
        Form1->RefreshControls();
        Form1->RedrawViews();
    };
    try {
        // If a rebuild throws here, the scope has already restored the counts and the outer catch
        // reports the error.
        TExportPointCountScope points(aircraft, pointCount, refresh);
        {
            // The inner block ends the decimal scope before the window closes and the counts are
            // restored.
            TDecimalPointScope decimalPoint;
            try {
                // Run errors are reported here, so the window still closes and the counts are
                // still restored.
                run();
            } catch (const std::exception &e) {
                ShowMessage(QString::fromStdString(ExceptionText(e)));
            }
        }
        window->Close();
        // Called explicitly so that a restoring error reaches the outer catch; the destructor
        // would swallow it.
        points.Restore();
    } catch (const std::exception &e) {
        // A rebuild failed; the scope has put back what it could.
        ShowMessage(QString::fromStdString(ExceptionText(e)));
        window->Close();
    }
}

void MakeExportFile(TForm *window, TTimer *timer, TProgressBar *bar, bool &busy, const std::function<void()> &work)
{
    // The guard's destructor undoes the busy state however the work ends, including by an
    // exception.
    struct Restore {
        TForm *Window;
        TTimer *Timer;
        TProgressBar *Bar;
        bool &Busy;
        ~Restore()
        {
            Busy = false;
            Window->SetEnabled(true);
            Timer->SetEnabled(false);
            Bar->SetPosition(0);
        }
    } restore{window, timer, bar, busy};
    timer->SetEnabled(true);
    window->SetEnabled(false);
    busy = true;
    work();
}

void AdvanceExportProgress(TProgressBar *bar)
{
    // Position 99 advances to 0, so the bar cycles through 0 to 99.
    const int p = bar->Position() + 1;
    bar->SetPosition(p >= 100 ? 0 : p);
}
