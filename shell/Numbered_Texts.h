// Texts by number. The language files hold them; until a language's lists
// are loaded, the few numbers the frame shows come from built-in German texts.
#pragma once

#include <QString>
#include <QStringList>

// The "TEXT=" value of block "[n]" of an output-text list (the last such line
// of the block counts), else the built-in text of n, else an empty text.
QString NumberedOutputText(const QStringList &lines, int n);

// Shows block "[n]" of an error-text list as a modal message with the
// buttons its "BUTTON=" lines name; returns the modal result.
int ShowNumberedDialog(const QStringList &lines, int n);
