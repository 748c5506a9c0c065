// Drags of the program's own objects between its controls (a segment from
// the plan view onto a table). The drag's data only names the kind of
// object; the object itself is held here while the program's own drag runs,
// so a drop from another program never hands over an object.
#pragma once

#include <QString>

class QMimeData;

// The drag data of an object drag of the kind; the object is held until
// EndObjectDrag.
QMimeData *BeginObjectDrag(const QString &kind, void *object);
void EndObjectDrag();
// The object of the running drag when `data` is an object drag of this kind,
// else nullptr.
void *DraggedObject(const QMimeData *data, const QString &kind);

// The kind of a segment (TSEGMENT) drag.
inline const QString SegmentDragKind = QStringLiteral("segment");
