// Access to the published properties of components by name, as language
// files and the GUI font address them ("Form1.Button33.Caption").
#pragma once

#include <QMetaProperty>
#include <QObject>
#include <QString>

// The published property of that name, compared without regard to case;
// only properties whose names begin with a capital letter are published.
// An invalid QMetaProperty when there is none.
QMetaProperty FindPublishedProperty(const QObject *component, const QString &name);

// The first component below owner (at any depth, in creation order) whose
// name matches without regard to case; nullptr when there is none or owner
// is nullptr.
QObject *FindChildComponent(const QObject *owner, const QString &name);
