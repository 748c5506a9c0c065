#include "NumberedTexts.h"

#include "TextFiles.h"

#include <QMessageBox>
#include <QPushButton>

#include <charconv>

std::string CurrentLanguage = "DEUTSCH";
std::vector<std::string> ErrorTexts;
std::vector<std::string> OutputTexts;
bool MessageShown = false;

namespace {

bool StartsWith(std::string_view line, std::string_view key)
{
    return line.substr(0, key.size()) == key;
}

// Walks every block `number` of the list and hands each of its lines to visit.
// A block runs up to and including "[ENDE]" or the last line.
template <class Visit>
void ForEachBlockLine(const std::vector<std::string> &lines, int number, Visit visit)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!OpensTextBlock(lines[i], number))
            continue;
        size_t k = i + 1;
        for (; k < lines.size(); ++k) {
            if (lines[k] == "[ENDE]")
                break;
            visit(lines[k]);
        }
        i = k;
    }
}

std::string_view ValueAfterEquals(std::string_view line)
{
    return line.substr(line.find('=') + 1);
}

struct TBuiltIn {
    int Number;
    TMsgDlgButtons Buttons;
    const char *Text;
};

// Built-in wording of the guarding questions (used when the language has none).
constexpr TBuiltIn kBuiltInQuestions[] = {
    {6, mbYes | mbNo | mbAbort,
     "Die Flugszene wurde geändert und ist noch nicht gespeichert.\rÄnderungen jetzt speichern?\r"},
    {7, mbYes | mbNo, "Den aktuellen Flügel mit allen Segmenten wirklich löschen?\r"},
    {8, mbYes | mbNo, "Das aktuelle Segment wirklich löschen?\r"},
    {12, mbYes | mbNo, "Die Flügelhälfte des aktuellen Segments wirklich löschen?\r"},
    {42, mbYes | mbNo,
     "Bei der Berechnung dieses Polarenpunktes gab es eine Meldung.\rGesamtpolarenberechnung fortsetzen? "
     "(Ja: Punkt wird als Fehlberechnung markiert, Nein: Abbruch)\r"},
    {48, mbYes | mbNo,
     "Das vorgegebene Stabilitätsmaß liegt unter dem erreichbaren Grenzwert; eventuell wird keine Lösung "
     "gefunden.\rTrotzdem weiterrechnen?\r"},
    {49, mbYes | mbNo, "Der Flügel liegt auf beiden Seiten der XZ-Ebene.\rTrotzdem eine gespiegelte Kopie erzeugen?\r"},
};

const TBuiltIn *FindBuiltIn(int number)
{
    for (const auto &q : kBuiltInQuestions)
        if (q.Number == number)
            return &q;
    return nullptr;
}

} // namespace

bool OpensTextBlock(std::string_view line, int number)
{
    if (line.empty() || line[0] != '[' || number < 0)
        return false;
    const size_t close = line.find(']');
    if (close == std::string_view::npos || close < 2)
        return false;
    const std::string_view digits = line.substr(1, close - 1);
    if (digits.size() > 1 && digits[0] == '0')
        return false;
    int value = -1;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return ec == std::errc() && end == digits.data() + digits.size() && value == number;
}

std::string LookupOutputText(const std::vector<std::string> &lines, int number)
{
    std::string result;
    ForEachBlockLine(lines, number, [&](const std::string &line) {
        if (StartsWith(line, "TEXT="))
            result = ValueAfterEquals(line);
    });
    return result;
}

TTextDialogContent LookupDialogText(const std::vector<std::string> &lines, int number)
{
    TTextDialogContent content;
    ForEachBlockLine(lines, number, [&](const std::string &line) {
        if (StartsWith(line, "TEXT=")) {
            content.Message += ValueAfterEquals(line);
            content.Message += '\r';
        } else if (StartsWith(line, "BUTTON=")) {
            const std::string_view value = ValueAfterEquals(line);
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
    return FindBuiltIn(number) != nullptr;
}

TTextDialogContent BuiltInQuestion(int number)
{
    const TBuiltIn *q = FindBuiltIn(number);
    if (!q)
        return {};
    return {q->Text, q->Buttons};
}

TTextDialogContent DialogContentFor(const std::vector<std::string> &lines, int number)
{
    TTextDialogContent content = lines.empty() ? TTextDialogContent{} : LookupDialogText(lines, number);
    if (const TBuiltIn *q = FindBuiltIn(number)) {
        if (content.Message.empty())
            content.Message = q->Text;
        content.Buttons = q->Buttons;
    }
    return content;
}

int ExecTextDialog(const TTextDialogContent &content, QWidget *parent)
{
    QString text = QString::fromUtf8(content.Message.data(), static_cast<qsizetype>(content.Message.size()));
    while (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QMessageBox box(QMessageBox::Information, QStringLiteral("Zavidedu"), text, QMessageBox::NoButton, parent);
    QMessageBox::StandardButtons buttons;
    if (content.Buttons & mbYes)
        buttons |= QMessageBox::Yes;
    if (content.Buttons & mbNo)
        buttons |= QMessageBox::No;
    if (content.Buttons & mbOK)
        buttons |= QMessageBox::Ok;
    if (content.Buttons & mbAbort)
        buttons |= QMessageBox::Abort;
    if (buttons == QMessageBox::NoButton)
        buttons = QMessageBox::Ok;
    box.setStandardButtons(buttons);
    box.exec();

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
        return buttons == QMessageBox::Ok ? mrOK : mrCancel;
    }
}

std::filesystem::path LanguageFilePath(const std::filesystem::path &programFolder, const std::string &language,
                                       const std::string &subFolder, const std::string &fileName)
{
    return programFolder / LanguageFolderName / language / subFolder / fileName;
}

void LoadNumberedTexts(const std::filesystem::path &programFolder, const std::string &language)
{
    ErrorTexts.clear();
    OutputTexts.clear();
    ReadTextLines(LanguageFilePath(programFolder, language, "Fehlertexte", "Fehlertexte.txt"), ErrorTexts);
    ReadTextLines(LanguageFilePath(programFolder, language, "Ausgabetexte", "Ausgabetexte.txt"), OutputTexts);
}

std::string NumberedOutputText(int number)
{
    if (OutputTexts.empty())
        return {};
    return LookupOutputText(OutputTexts, number);
}

int ShowNumberedTextDialog(int number, QWidget *parent)
{
    MessageShown = true;
    const TTextDialogContent content = DialogContentFor(ErrorTexts, number);
    if (content.Message.empty())
        return mrNone;
    return ExecTextDialog(content, parent);
}
