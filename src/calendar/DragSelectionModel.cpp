/*
 * Reports from other threads are first posted to the model's own; there the newest replaces any
 * waiting one, and a single queued flush makes it current.
 */
#include "calendar/DragSelectionModel.h"

#include <QThread>
#include <utility>

namespace tembrel {

void DragSelectionModel::publish(const std::optional<QRectF>& rect) {
    if (QThread::currentThread() == thread()) {
        enqueue(rect);
        return;
    }
    // Posted to this object, so it is dropped if the model goes first.
    QMetaObject::invokeMethod(
        this, [this, rect] { enqueue(rect); }, Qt::QueuedConnection);
}

void DragSelectionModel::enqueue(const std::optional<QRectF>& rect) {
    m_pending = rect;
    if (m_flushScheduled)
        return;
    m_flushScheduled = true;
    QMetaObject::invokeMethod(this, &DragSelectionModel::flush, Qt::QueuedConnection);
}

void DragSelectionModel::flush() {
    // Cleared before the signal, so a rectangle published by a receiver schedules a flush of its
    // own.
    m_flushScheduled = false;
    const std::optional<QRectF> taken = std::exchange(m_pending, std::nullopt);
    if (taken == m_rect)
        return;
    m_rect = taken;
    Q_EMIT rectChanged();
}

} // namespace tembrel
