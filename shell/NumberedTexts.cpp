/*
 * Looks up numbered texts in the loaded language files and turns them into modal dialogs.
 * ForEachBlockLine hands over the lines of each block with a given number, and LookupOutputText
 * and LookupDialogText read the TEXT= and BUTTON= lines among them. DialogContentFor merges that
 * result with the wording in kBuiltInTexts: the built-in wording fills in whenever the language
 * gives no text, and it fixes the buttons of the guarding questions even when the language has its
 * own text. LoadNumberedTexts fills the shared lists ErrorTexts and OutputTexts, which
 * NumberedOutputText and ShowNumberedTextDialog read, so it must run before any language text can
 * be found.
 */
#include "NumberedTexts.h"

#include "Dialogs.h"
#include "TextFiles.h"

#include <QMessageBox>
#include <QPushButton>


QString CurrentLanguage = QStringLiteral("DEUTSCH");
QStringList ErrorTexts;
QStringList OutputTexts;
bool MessageShown = false;

namespace {

bool StartsWith(QStringView line, QLatin1StringView key)
{
    return line.startsWith(key);
}

// Walks every block `number` of the list and hands each of its lines to visit.
// A block runs up to and including "[ENDE]" or the last line.
template <class Visit>
void ForEachBlockLine(const QStringList &lines, int number, Visit visit)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!OpensTextBlock(lines[i], number))
            continue;
        // Only "[ENDE]" ends a block: a following "[m]" line is handed to visit like any other
        // line, so a block without "[ENDE]" runs on into the next blocks up to the next "[ENDE]"
        // or the end of the list.
        qsizetype k = i + 1;
        for (; k < lines.size(); ++k) {
            if (lines[k] == QLatin1StringView("[ENDE]"))
                break;
            visit(lines[k]);
        }
        // Resuming at k lets the loop's ++i step past the "[ENDE]" line. Every block with the
        // number is walked, so a number opened twice yields the lines of both blocks.
        i = k;
    }
}

QString ValueAfterEquals(const QString &line)
{
    // The lookups call this only for lines that start with a key ending in '=', so the first '='
    // is the key's and the value may contain more: "TEXT=a=b" gives "a=b".
    return line.mid(line.indexOf(QLatin1Char('=')) + 1);
}

// Text uses '\r' as its line break, the same form LookupDialogText builds, so both fill Message
// alike.
struct TBuiltIn {
    int Number;
    bool Guarding; // a question whose answer guards data: its buttons are fixed
    TMsgDlgButtons Buttons;
    const char *Text;
};

// Built-in wording of the guarding questions and of the messages that report
// a failed read (used when the language has no text for them).
constexpr TBuiltIn kBuiltInTexts[] = {
    {6, true, mbYes | mbNo | mbAbort,
     "Die Flugszene wurde geändert und ist noch nicht gespeichert.\rÄnderungen jetzt speichern?\r"},
    {7, true, mbYes | mbNo, "Den aktuellen Flügel mit allen Segmenten wirklich löschen?\r"},
    {8, true, mbYes | mbNo, "Das aktuelle Segment wirklich löschen?\r"},
    {12, true, mbYes | mbNo, "Die Flügelhälfte des aktuellen Segments wirklich löschen?\r"},
    {42, true, mbYes | mbNo,
     "Bei der Berechnung dieses Polarenpunktes gab es eine Meldung.\rGesamtpolarenberechnung fortsetzen? "
     "(Ja: Punkt wird als Fehlberechnung markiert, Nein: Abbruch)\r"},
    {48, true, mbYes | mbNo,
     "Das vorgegebene Stabilitätsmaß liegt unter dem erreichbaren Grenzwert; eventuell wird keine Lösung "
     "gefunden.\rTrotzdem weiterrechnen?\r"},
    {49, true, mbYes | mbNo,
     "Der Flügel liegt auf beiden Seiten der XZ-Ebene.\rTrotzdem eine gespiegelte Kopie erzeugen?\r"},
    {50, false, mbOK,
     "Der Bearbeitungsschritt konnte nicht wiederhergestellt werden, weil seine Sicherungsdatei nicht lesbar "
     "ist.\rDie aktuelle Flugszene bleibt unverändert.\r"},
    {51, false, mbOK, "Die Projektdatei konnte nicht gelesen werden.\rDie aktuelle Flugszene bleibt unverändert.\r"},
    // Newer than the language files the user may have installed.
    {34, false, mbOK,
     "Auslegungs-CA vorgegeben: Innerhalb der max. Iterationszahl wurde keine Lösung gefunden.\rDie vorherigen "
     "Werte wurden wiederhergestellt. Bitte \"Max. Iteration\" erhöhen oder die Vorgabe ändern.\r"},
};

const TBuiltIn *FindBuiltIn(int number)
{
    // Linear search in which the first entry with the number wins; an unlisted number gives null,
    // which the callers read as "no built-in text".
    for (const auto &q : kBuiltInTexts)
        if (q.Number == number)
            return &q;
    return nullptr;
}

} // namespace

bool OpensTextBlock(QStringView line, int number)
{
    // A negative number never matches, so no line opens a block for it.
    if (line.isEmpty() || line[0] != QLatin1Char('[') || number < 0)
        return false;
    const qsizetype close = line.indexOf(QLatin1Char(']'));
    // close < 2 rejects "[]" and lines without ']', for which indexOf gives -1.
    if (close < 2)
        return false;
    const QStringView digits = line.mid(1, close - 1);
    // Leading zeros are refused, so "[07]" does not open block 7 although toInt would read 7. A
    // lone "[0]" still opens block 0.
    if (digits.size() > 1 && digits[0] == QLatin1Char('0'))
        return false;
    // Only ASCII digits are allowed, so "[+7]" and "[-1]" open nothing. Text after ']' is not
    // looked at: "[12] Speichern" opens block 12.
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    bool ok = false;
    // ok is false when the digits overflow int, so a very long number opens no block.
    const int value = digits.toInt(&ok);
    return ok && value == number;
}

QString LookupOutputText(const QStringList &lines, int number)
{
    QString result;
    ForEachBlockLine(lines, number, [&](const QString &line) {
        // Each TEXT= line overwrites result, so the last one in the last matching block counts.
        if (StartsWith(line, QLatin1StringView("TEXT=")))
            result = ValueAfterEquals(line);
    });
    return result;
}

TTextDialogContent LookupDialogText(const QStringList &lines, int number)
{
    TTextDialogContent content;
    ForEachBlockLine(lines, number, [&](const QString &line) {
        if (StartsWith(line, QLatin1StringView("TEXT="))) {
            // Block 7 with "TEXT=A" and "TEXT=B" gives "A\rB\r". ExecTextDialog later removes the
            // final '\r'.
            content.Message += ValueAfterEquals(line);
            content.Message += QLatin1Char('\r');
        } else if (StartsWith(line, QLatin1StringView("BUTTON="))) {
            const QString value = ValueAfterEquals(line);
            // Values are compared exactly, so "yes" or "YES " adds no button. Repeating a BUTTON=
            // line only sets the same flag again.
            if (value == "YES")
                content.Buttons |= mbYes;
            else if (value == "NO")
                content.Buttons |= mbNo;
            else if (value == "OK")
                content.Buttons |= mbOK;
            else if (value == "ABORT")
                content.Buttons |= mbAbort;
        }
    });
    return content;
}

bool IsGuardingQuestion(int number)
{
    const TBuiltIn *q = FindBuiltIn(number);
    return q && q->Guarding;
}

TTextDialogContent BuiltInText(int number)
{
    const TBuiltIn *q = FindBuiltIn(number);
    if (!q)
        return {};
    // An unlisted number gives an empty Message and no buttons.
    return {QString::fromUtf8(q->Text), q->Buttons};
}

TTextDialogContent DialogContentFor(const QStringList &lines, int number)
{
    // With no lines loaded the lookup is skipped, and the built-in text below can still fill the
    // content.
    TTextDialogContent content = lines.isEmpty() ? TTextDialogContent{} : LookupDialogText(lines, number);
    if (const TBuiltIn *q = FindBuiltIn(number)) {
        // The built-in text replaces the language's only when the language gave no TEXT= line. A
        // language block with text but no buttons keeps zero buttons, which ExecTextDialog shows
        // as OK.
        if (content.Message.isEmpty()) {
            content.Message = QString::fromUtf8(q->Text);
            content.Buttons = q->Buttons;
        }
        // For a guarding number this also overrides language text: a file that names only OK for
        // question 7 still gets Yes and No.
        if (q->Guarding)
            content.Buttons = q->Buttons;
    }
    return content;
}

int ExecTextDialog(const TTextDialogContent &content, QWidget *parent)
{
    QString text = content.Message;
    // Trailing carriage returns are removed so the box does not end with empty lines; the
    // remaining ones become the '\n' breaks that QMessageBox draws.
    while (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QMessageBox box(QMessageBox::Information, QStringLiteral("Zavidedu"), text, QMessageBox::NoButton, parent);
    // A message under a tool window that stays on top could be neither seen
    // nor answered, and the program would seem to hang.
    KeepAboveStayOnTopWindows(&box);
    QMessageBox::StandardButtons buttons;
    if (content.Buttons & mbYes)
        buttons |= QMessageBox::Yes;
    if (content.Buttons & mbNo)
        buttons |= QMessageBox::No;
    if (content.Buttons & mbOK)
        buttons |= QMessageBox::Ok;
    if (content.Buttons & mbAbort)
        buttons |= QMessageBox::Abort;
    // When no known button is set, OK is shown so that the box can always be answered.
    if (buttons == QMessageBox::NoButton)
        buttons = QMessageBox::Ok;
    box.setStandardButtons(buttons);
    box.exec();

    // clickedButton() is null when the box closed without a button. standardButton then returns
    // NoButton, and the default branch answers.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
        return mrYes;
    case QMessageBox::No:
        return mrNo;
    case QMessageBox::Ok:
        return mrOK;
    case QMessageBox::Abort:
        return mrAbort;
    default:
        // A box with only OK counts any close as OK; every other box answers Cancel, which matches
        // none of its own buttons.
        return buttons == QMessageBox::Ok ? mrOK : mrCancel;
    }
}

QString LanguageFilePath(const QString &programFolder, const QString &language, const QString &subFolder,
                         const QString &fileName)
{
    QString folder = programFolder;
    // A separator is added only when it is missing, and never to an empty folder, which leaves the
    // path relative. For example, "/opt/z" and "DEUTSCH" give "/opt/z/" + LanguageFolderName +
    // "/DEUTSCH/Fehlertexte/Fehlertexte.txt".
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QLatin1StringView(LanguageFolderName) + QLatin1Char('/') + language + QLatin1Char('/') +
           subFolder + QLatin1Char('/') + fileName;
}

void LoadNumberedTexts(const QString &programFolder, const QString &language)
{
    // Both lists are replaced, so the texts of the previous language never mix with those of the
    // new one.
    ErrorTexts = ReadTextLines(LanguageFilePath(programFolder, language, QStringLiteral("Fehlertexte"),
                                                QStringLiteral("Fehlertexte.txt")));
    OutputTexts = ReadTextLines(LanguageFilePath(programFolder, language, QStringLiteral("Ausgabetexte"),
                                                 QStringLiteral("Ausgabetexte.txt")));
}

QString NumberedOutputText(int number)
{
    // There are no built-in output texts here, so without a loaded output file the answer is
    // empty.
    if (OutputTexts.isEmpty())
        return {};
    return LookupOutputText(OutputTexts, number);
}

int ShowNumberedTextDialog(int number, QWidget *parent)
{
    // The flag is set before the lookup, so a number without any text still counts as shown.
    MessageShown = true;
    const TTextDialogContent content = DialogContentFor(ErrorTexts, number);
    // When there is neither a language text nor a built-in one, no dialog appears and the result
    // is mrNone.
    if (content.Message.isEmpty())
        return mrNone;
    return ExecTextDialog(content, parent);
}
