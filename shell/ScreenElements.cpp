/*
 * Applies the lines of a language's screen-element file to the program's windows and builds the
 * message shown when a language folder is missing. ApplyScreenElementLine splits a line at its
 * first "=". SetComponentPropertyByPath then finds the window by object name and walks down
 * through FindChildComponent. SetPublishedProperty writes the value through Qt's meta-property
 * system, and only for text or placement properties of the expected type. The code keeps no state
 * between lines, so lines may be applied in any order.
 */
#include "ScreenElements.h"

#include "PropertyAccess.h"

#include <QMetaProperty>
#include <QObject>
#include <QVariant>

namespace {

// Blanks and control characters (codes below 33) at both ends.
QString TrimName(const QString &s)
{
    // Codes below 33 include the blank, tab, CR and LF, so " \tMain\r" gives "Main" and a name of
    // blanks only gives an empty string.
    qsizetype from = 0, to = s.size();
    while (from < to && s[from].unicode() < 33)
        ++from;
    while (to > from && s[to - 1].unicode() < 33)
        --to;
    return s.mid(from, to - from);
}

bool IsTextProperty(const QString &name)
{
    // The whole name must match, with case ignored: "caption" passes and "CaptionText" does not.
    for (const char *allowed : {"Caption", "Text", "Hint"})
        if (name.compare(QLatin1String(allowed), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IsPlacementProperty(const QString &name)
{
    for (const char *allowed : {"Left", "Top", "Width", "Height"})
        if (name.compare(QLatin1String(allowed), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QString ExpandLineBreaks(QString line)
{
    // Only the exact six-character sequence "#13#10" is replaced; a lone "#13" stays as it is.
    return line.replace(QStringLiteral("#13#10"), QStringLiteral("\r\n"));
}

void SplitFirstPathElement(const QString &path, QString &element, QString &rest)
{
    // Only the first dot splits, so " Form1 .Panel1.Caption" gives "Form1" and "Panel1.Caption";
    // the rest is trimmed only at its two ends.
    const qsizetype dot = path.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        element = TrimName(path);
        rest.clear();
        return;
    }
    element = TrimName(path.left(dot));
    rest = TrimName(path.mid(dot + 1));
}

TScreenElementResult SetPublishedProperty(QObject *component, const QString &name, const QString &value)
{
    if (!component)
        return TScreenElementResult::Skipped;
    const QMetaProperty property = FindPublishedProperty(component, name);
    if (!property.isValid())
        return TScreenElementResult::NoSuchProperty;
    const QString propertyName = QString::fromLatin1(property.name());
    // The name and the type must both fit: a "Text" property that does not hold a QString falls
    // through to Skipped.
    if (IsTextProperty(propertyName) && property.metaType().id() == QMetaType::QString)
        return property.write(component, value) ? TScreenElementResult::Applied : TScreenElementResult::BadValue;
    if (IsPlacementProperty(propertyName) && property.metaType().id() == QMetaType::Int) {
        bool ok = false;
        // Decimal only: "12" and "-3" convert, while "0x10", "12.5", an empty value or a number
        // beyond int fail and give BadValue.
        const int number = value.toInt(&ok, 10);
        if (!ok)
            return TScreenElementResult::BadValue;
        return property.write(component, number) ? TScreenElementResult::Applied : TScreenElementResult::BadValue;
    }
    // Switches, colours, tags and the like are not a language file's business.
    return TScreenElementResult::Skipped;
}

TScreenElementResult SetComponentPropertyByPath(const QList<QObject *> &windows, const QString &path,
                                                const QString &value)
{
    // rest holds the part of the path not yet walked and shrinks by one name for each split.
    QString rest = TrimName(path);
    if (rest.isEmpty())
        return TScreenElementResult::Skipped;
    if (!rest.contains(QLatin1Char('.'))) // a property of the program itself, which has none to set
        return value.isEmpty() ? TScreenElementResult::Skipped : TScreenElementResult::NoSuchProperty;
    QString element;
    // rest is passed as both the path and an output; each branch of SplitFirstPathElement reads
    // the path before it assigns rest.
    SplitFirstPathElement(rest, element, rest);
    QObject *current = nullptr;
    // The first window whose object name matches, case ignored, is taken; null entries are passed
    // over, and with no match current stays null.
    for (QObject *w : windows)
        if (w && w->objectName().compare(element, Qt::CaseInsensitive) == 0) {
            current = w;
            break;
        }
    // For "Main.Panel1.Label2.Caption" the loop reaches Panel1 and then Label2 and leaves
    // "Caption" in rest; current is checked for null only after the walk.
    while (rest.contains(QLatin1Char('.'))) {
        SplitFirstPathElement(rest, element, rest);
        current = FindChildComponent(current, element);
    }
    // An empty value is skipped even on a valid path, so a language file cannot blank a caption.
    if (!current || value.isEmpty())
        return TScreenElementResult::Skipped;
    return SetPublishedProperty(current, rest, value);
}

TScreenElementResult ApplyScreenElementLine(const QList<QObject *> &windows, const QString &line)
{
    // The split is at the first "=", so "Main.Label1.Caption=a=b" sets the caption to "a=b".
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return TScreenElementResult::Skipped;
    return SetComponentPropertyByPath(windows, line.left(eq), line.mid(eq + 1));
}

QString LanguageFolderMessage(const QString &language)
{
    // The comparison is made on the upper-cased name, so "Deutsch" also gets the German text.
    if (language.toUpper() == QLatin1String("DEUTSCH"))
        return QStringLiteral("Der Dokumentenordner für die eingestellte Sprache ") + language +
               QStringLiteral(" konnte nicht gefunden werden !\rEinige Programmfunktionen werden hierdurch "
                              "beinträchtigt.\rDAZEZUVI_ZAD\\") +
               language + QStringLiteral(" muß sich im gleichen Ordner wie die Zavidedu.exe befinden !");
    return QStringLiteral("The document folder for the selected language ") + language +
           QStringLiteral(" could not be found !\rSome function of the programm will thus be affect.\r"
                          "DAZEZUVI_ZAD\\") +
           language + QStringLiteral(" has to be located in the same folder like Zavidedu.exe !");
}
