/*
 * Looks up published properties and child components by name, both without regard to case.
 */
#include "PropertyAccess.h"

#include <QMetaObject>

QMetaProperty FindPublishedProperty(const QObject *component, const QString &name)
{
    if (!component)
        return {};
    const QMetaObject *meta = component->metaObject();
    // Searched from the last property back, so a subclass's property wins over a base class's
    // property of the same name.
    for (int i = meta->propertyCount() - 1; i >= 0; --i) {
        const QMetaProperty p = meta->property(i);
        const QLatin1String propName(p.name());
        if (propName.isEmpty() || !QChar(propName.front()).isUpper())
            continue;
        if (name.compare(propName, Qt::CaseInsensitive) == 0)
            return p;
    }
    return {};
}

QObject *FindChildComponent(const QObject *owner, const QString &name)
{
    if (!owner)
        return nullptr;
    for (QObject *child : owner->children()) {
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    }
    // All direct children are compared before any deeper level, but the descent then goes
    // depth-first, one child at a time.
    for (QObject *child : owner->children()) {
        if (QObject *found = FindChildComponent(child, name))
            return found;
    }
    return nullptr;
}
