#pragma once

#include <QPointF>

class QObject;

namespace tembrel {

// A left-button mouse event as the range-drag controller reads it: the window it was
// delivered to and the pointer's position in that window (origin top-left).
struct RangeDragEvent {
    const QObject* window = nullptr;
    QPointF windowPoint;
};

} // namespace tembrel
