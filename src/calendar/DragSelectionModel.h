#pragma once

#include <QObject>
#include <QRectF>
#include <optional>

namespace tembrel {

// The drag rectangle for the overlay that outlines it. Rectangles may be reported from any
// thread, as often as they come; the model takes them over on the main thread and changes
// `rect` at most once per turn of the event loop, to the latest one, so the overlay repaints
// at most once per turn during a drag.
class DragSelectionModel : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // In the month list's viewport coordinates; none while nothing is dragged.
    std::optional<QRectF> rect() const { return m_rect; }
    void publish(const std::optional<QRectF>& rect);

Q_SIGNALS:
    void rectChanged();

private:
    void enqueue(const std::optional<QRectF>& rect);
    void flush();

    std::optional<QRectF> m_rect;
    std::optional<QRectF> m_pending;
    bool m_flushScheduled = false;
};

} // namespace tembrel
