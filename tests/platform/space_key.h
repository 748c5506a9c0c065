#pragma once
// Space key events as X delivers a held key: a press, then repeats as pairs
// of a release and a press of one time (unmarked when Qt passes them on
// without seeing the press queued), then the release.
#include <QApplication>
#include <QKeyEvent>
#include <QSpontaneKeyEvent>

#include <initializer_list>

// Sends one Space event; a spontaneous one passes the application's filters
// as a real key does.
inline void SendSpace(QObject *target, QEvent::Type type, bool repeat, quint64 time, bool spontaneous)
{
    QKeyEvent key(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), repeat);
    key.setTimestamp(time);
    if (spontaneous) {
        QSpontaneKeyEvent::setSpontaneous(&key);
        qApp->notify(target, &key);
    } else {
        QApplication::sendEvent(target, &key);
    }
}

// A press at `press`, unmarked repeats at `repeats`, the release at `release`.
inline void HoldSpace(QObject *target, quint64 press, std::initializer_list<quint64> repeats, quint64 release,
                      bool spontaneous)
{
    SendSpace(target, QEvent::KeyPress, false, press, spontaneous);
    for (const quint64 time : repeats) {
        SendSpace(target, QEvent::KeyRelease, false, time, spontaneous);
        SendSpace(target, QEvent::KeyPress, false, time, spontaneous);
    }
    SendSpace(target, QEvent::KeyRelease, false, release, spontaneous);
}
