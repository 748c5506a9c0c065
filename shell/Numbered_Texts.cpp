/*
 * Looks up numbered texts in a line list passed in by the caller. FindBlock collects the TEXT= and
 * BUTTON= lines of the first block "[n]". NumberedOutputText falls back to a small built-in map,
 * and ShowNumberedDialog shows the block through MessageDlg.
 */
#include "Numbered_Texts.h"

#include "Dialogs.h"

#include <map>

static const std::map<int, QString> &BuiltInOutputTexts()
{
    static const std::map<int, QString> texts = {
        {240, QStringLiteral("Rechenzeit")},
    };
    return texts;
}

struct TTextBlock {
    QStringList Text;
    QStringList Buttons;
    bool Found = false;
};

static TTextBlock FindBlock(const QStringList &lines, int n)
{
    TTextBlock b;
    // The closing ']' in head keeps "[1]" from matching "[12]"; text after it is allowed.
    const QString head = QLatin1Char('[') + QString::number(n) + QLatin1Char(']');
    bool inside = false;
    for (const QString &raw : lines) {
        // Lines are trimmed, so indented keys count and TEXT= values lose their surrounding
        // blanks.
        const QString line = raw.trimmed();
        if (!inside) {
            inside = line.startsWith(head);
            b.Found = b.Found || inside;
            continue;
        }
        // Only the first matching block is read: the loop ends at its "[ENDE]".
        if (line.startsWith(QLatin1String("[ENDE]")))
            break;
        if (line.startsWith(QLatin1String("TEXT=")))
            b.Text << line.mid(5);
        else if (line.startsWith(QLatin1String("BUTTON=")))
            b.Buttons << line.mid(7).trimmed().toUpper();
    }
    return b;
}

QString NumberedOutputText(const QStringList &lines, int n)
{
    const TTextBlock b = FindBlock(lines, n);
    if (b.Found && !b.Text.isEmpty())
        return b.Text.last();
    const auto &builtIn = BuiltInOutputTexts();
    const auto it = builtIn.find(n);
    return it == builtIn.end() ? QString() : it->second;
}

int ShowNumberedDialog(const QStringList &lines, int n)
{
    const TTextBlock b = FindBlock(lines, n);
    unsigned buttons = 0;
    for (const QString &name : b.Buttons) {
        if (name == QLatin1String("YES")) buttons |= mbYes;
        else if (name == QLatin1String("NO")) buttons |= mbNo;
        else if (name == QLatin1String("OK")) buttons |= mbOK;
        else if (name == QLatin1String("ABORT")) buttons |= mbAbort;
    }
    // A block that is not found shows its number, such as "42", so the message is never blank. A
    // block that is found but has no TEXT= lines shows an empty text.
    const QString text = b.Found ? b.Text.join(QLatin1Char('\n')) : QString::number(n);
    return MessageDlg(text, TMsgDlgType::mtInformation, buttons ? buttons : unsigned(mbOK));
}
