/*
 * Keeps the program's own dragged object in file-level state: BeginObjectDrag stores it with its
 * kind, EndObjectDrag clears it, and DraggedObject returns it only for matching drop data.
 */
#include "DragObject.h"

#include <QMimeData>

namespace {

const QString MimeType = QStringLiteral("application/x-zavidedu-object");
QString HeldKind;
void *HeldObject = nullptr;

}  // namespace

QMimeData *BeginObjectDrag(const QString &kind, void *object)
{
    HeldKind = kind;
    HeldObject = object;
    auto *data = new QMimeData;
    data->setData(MimeType, kind.toUtf8());
    return data;
}

void EndObjectDrag()
{
    HeldKind.clear();
    HeldObject = nullptr;
}

void *DraggedObject(const QMimeData *data, const QString &kind)
{
    if (!data || !HeldObject || HeldKind != kind || !data->hasFormat(MimeType))
        return nullptr;
    // The drag data itself must name this kind too.
    return QString::fromUtf8(data->data(MimeType)) == kind ? HeldObject : nullptr;
}
