// The data of a drag out of an input cell: the record under its format, as
// the cell's own drag carries it.
#pragma once

#include "InputDragInfo.h"

#include <QMimeData>

#include <memory>

inline std::unique_ptr<QMimeData> DragMime(const InputDragInfo& info)
{
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QLatin1String(InputDragInfo::kFormat), info.toBytes());
    return mime;
}
