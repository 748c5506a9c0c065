/*
 * Holds the interface font in two globals and moves it between the settings file and the widgets.
 * LoadGlobalFont reads the file's lines, ParseGlobalFontLines sets CurrentGuiFont from them, and
 * ApplyGlobalFont walks the forms in creation order, pushing the font onto each widget tree.
 * RewriteGlobalFontLines writes a font back into those lines and keeps every other line as it
 * stands.
 */
#include "Globalfont.h"

#include "Colors.h"
#include "Forms.h"
#include "ProgramFolders.h"
#include "TextFiles.h"
#include "fontpicker.h"

#include <QFile>
#include <QWidget>

#include <algorithm>
#include <charconv>

TGlobalfont CurrentGuiFont;
TGlobalfont SavedGuiFont;

const QString FontSettingsFile = QStringLiteral("Ruruzara_Vivezovi.txt");

// The whole text must be one decimal number that fits in 32 bits: "12" gives 12, while "12pt",
// "+12" and an empty text fail and leave out unchanged.
static bool ParseInt(const QString &text, std::int32_t &out)
{
    const QByteArray b = text.toLatin1();
    std::int32_t v = 0;
    auto [p, ec] = std::from_chars(b.constData(), b.constData() + b.size(), v);
    if (ec != std::errc() || p != b.constData() + b.size())
        return false;
    out = v;
    return true;
}

void ParseGlobalFontLines(const QStringList &lines, TGlobalfont &font)
{
    for (const QString &line : lines) {
        const QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
        if (line.startsWith(QLatin1String("FONT_NAME="))) {
            // An empty name falls back to "MS Sans Serif".
            font.Name = value.isEmpty() ? QStringLiteral("MS Sans Serif") : value;
        } else if (line.startsWith(QLatin1String("FONT_SIZE="))) {
            // A value that is no whole number keeps the size in force.
            if (value.isEmpty())
                font.Size = 8;
            else if (ParseInt(value, font.Size))
                font.Size = std::clamp(font.Size, MinFontSize, MaxFontSize);
        } else if (line.startsWith(QLatin1String("FONT_COLOR="))) {
            // Unlike the size, the colour is not clamped. A value that is not a number keeps the
            // colour in force, and a negative one later skips the palette.
            if (value.isEmpty())
                font.Color = 0;
            else
                ParseInt(value, font.Color);
        } else if (line.startsWith(QLatin1String("FONT_STYLE="))) {
            // The style is stored unchecked and only read when it is applied.
            font.Style = value;
        }
    }
}

QStringList RewriteGlobalFontLines(const QStringList &lines, const TGlobalfont &font)
{
    QStringList out;
    out.reserve(lines.size());
    // FONT_STYLE lines fall through to the last branch and are kept unchanged.
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("FONT_NAME=")))
            out << QStringLiteral("FONT_NAME=") + font.Name;
        else if (line.startsWith(QLatin1String("FONT_SIZE=")))
            out << QStringLiteral("FONT_SIZE=") + QString::number(font.Size);
        else if (line.startsWith(QLatin1String("FONT_COLOR=")))
            out << QStringLiteral("FONT_COLOR=") + QString::number(font.Color);
        else
            out << line;
    }
    return out;
}

bool ReadFontSettingsLines(const QString &path, QStringList &lines)
{
    std::vector<std::string> raw;
    if (!ReadTextLines(path.toStdString(), raw))
        return false;
    lines.clear();
    for (const std::string &line : raw)
        lines << QString::fromStdString(line);
    return true;
}

void LoadGlobalFont()
{
    const QString path = ReadableDataFile(ExecutableFolder(), QStringLiteral("Zavidedu"), FontSettingsFile);
    QStringList lines;
    // A missing or unreadable file leaves CurrentGuiFont at its defaults and repaints nothing.
    if (!QFile::exists(path) || !ReadFontSettingsLines(path, lines))
        return;
    ParseGlobalFontLines(lines, CurrentGuiFont);
    // Form23 is the stop window, so it and every form created after it keep their own font.
    ApplyGlobalFont(Form23);
}

static void ApplyStyle(QFont &f, const QString &style)
{
    QString s = style;
    // Brackets are dropped, the text is split at commas, and each flag is trimmed and matched
    // without regard to case. "[fsBold, foo]" sets bold, ignores foo, and clears italic, underline
    // and strike-out even if the widget had them.
    s.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    const QStringList flags = s.split(QLatin1Char(','), Qt::SkipEmptyParts);
    bool bold = false, italic = false, underline = false, strike = false;
    for (const QString &raw : flags) {
        const QString flag = raw.trimmed();
        if (flag.compare(QLatin1String("fsBold"), Qt::CaseInsensitive) == 0) bold = true;
        else if (flag.compare(QLatin1String("fsItalic"), Qt::CaseInsensitive) == 0) italic = true;
        else if (flag.compare(QLatin1String("fsUnderline"), Qt::CaseInsensitive) == 0) underline = true;
        else if (flag.compare(QLatin1String("fsStrikeOut"), Qt::CaseInsensitive) == 0) strike = true;
    }
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strike);
}

void ApplyFontToWidget(QWidget *w, const TGlobalfont &font)
{
    QFont f = w->font();
    f.setFamily(font.Name);
    // A size of 0 keeps the widget's own point size.
    if (font.Size > 0)
        f.setPointSize(font.Size);
    ApplyStyle(f, font.Style);
    w->setFont(f);
    if (font.Color >= 0) {
        // Disabled controls keep their greyed text, so that they still look
        // disabled in the chosen colour.
        QPalette p = w->palette();
        const QColor c = QColorFromTColor(font.Color);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(group, QPalette::WindowText, c);
            p.setColor(group, QPalette::Text, c);
            p.setColor(group, QPalette::ButtonText, c);
        }
        w->setPalette(p);
    }
    // Child windows are skipped: as forms of their own they are reached through the form list.
    for (QObject *child : w->children())
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
            ApplyFontToWidget(static_cast<QWidget *>(child), font);
}

void ApplyGlobalFont(TForm *stopWindow)
{
    for (TForm *form : Application().Forms()) {
        // This is break, not continue: no form after stopWindow in the list is reached either.
        if (form == stopWindow)
            break;
        ApplyFontToWidget(form, CurrentGuiFont);
    }
}
