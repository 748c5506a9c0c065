#pragma once
// The screen-element files of a language: lines "WINDOW.COMPONENT.PROPERTY=value"
// that set the captions, texts and hints of the program's windows. A language
// file is data from outside the program, so it reaches only the properties
// that carry text or place a control (caption, text, hint, left, top, width,
// height); tags, switches and colours stay as the program set them.
#include <QList>
#include <QString>

class QObject;

// Every "#13#10" becomes a line break (CR LF).
QString ExpandLineBreaks(QString line);

// Splits a path at its first "." into the first element and the rest, both
// trimmed of blanks and control characters; without "." the whole path is
// the element and the rest is empty.
void SplitFirstPathElement(const QString &path, QString &element, QString &rest);

enum class TScreenElementResult {
    Applied,        // the property was set
    Skipped,        // nothing to do: no "=", empty value, no such window or
                    // component, or a property a language file may not set
    NoSuchProperty, // the component reached has no property of that name
    BadValue,       // not a whole number for a position or size, or refused
};

// Sets a published property by name (case ignored): texts as they are, the
// four position and size values as decimal integers.
TScreenElementResult SetPublishedProperty(QObject *component, const QString &name, const QString &value);

// Walks the path from the windows (the first name is a window's, each further
// one a component's below the one reached) and sets the last name's property.
// A path of one name would be a property of the program itself, which has
// none a language file may set.
TScreenElementResult SetComponentPropertyByPath(const QList<QObject *> &windows, const QString &path,
                                                const QString &value);

// One line of a screen-element file (line breaks already expanded): split at
// its first "=", then SetComponentPropertyByPath.
TScreenElementResult ApplyScreenElementLine(const QList<QObject *> &windows, const QString &line);

// The folder message of a language that could not be loaded, in German for
// "DEUTSCH" (any case), else in English.
QString LanguageFolderMessage(const QString &language);
