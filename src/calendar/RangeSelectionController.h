#pragma once

#include "calendar/RangeDragCanceller.h"
#include "calendar/RangeSelectionMouseHandler.h"
#include "model/Date.h"
#include "model/FrameClock.h"

#include <QPointer>
#include <QRectF>
#include <functional>
#include <optional>

namespace tembrel {

class CalendarViewModel;
class RangeDragSurface;

// Selects a range of days when the user presses on a day and drags across the month list: a
// press turns into a drag after 4 points of movement, the range runs from the pressed day to
// the day under the pointer, a rectangle follows the pointer from the press point, and near
// the top or bottom edge the list scrolls by itself. Fed the panel's left-button mouse events
// before the views see them; every handler returns false, so the views still get them. Main
// thread only. The surface must outlive the controller.
class RangeSelectionController final : public RangeDragCanceller,
                                       public RangeSelectionMouseHandler,
                                       private FrameClock::Client {
    Q_OBJECT

public:
    enum class Phase { idle, pressed, dragging };
    // Receives the drag rectangle in viewport coordinates, or none when it goes away.
    using DragRectHandler = std::function<void(const std::optional<QRectF>&)>;

    static constexpr double dragThreshold = 4;
    static constexpr double minDragRectSide = 12;
    static constexpr double edgeZone = 36;
    static constexpr double maxAutoScrollSpeed = 1400; // points per second
    static constexpr double autoScrollFrame = 1.0 / 60;
    static constexpr int tapSuppressionExpiryMs = 150;

    // Makes itself the model's range controller; the model holds it weakly.
    RangeSelectionController(RangeDragSurface& surface, CalendarViewModel& vm,
                             DragRectHandler onDragRectChanged, QObject* parent = nullptr);
    ~RangeSelectionController() override;

    Phase phase() const { return m_phase; }
    bool isDragging() const { return m_phase == Phase::dragging; }
    std::optional<Date> anchorDate() const { return m_anchorDate; }

    bool handleMouseDown(const QWindow* eventWindow, QPointF windowPoint) override;
    bool handleMouseDragged(const QWindow* eventWindow, QPointF windowPoint) override;
    bool handleMouseUp(const QWindow* eventWindow, QPointF windowPoint) override;
    // For a release outside the application: finishes a drag (true) or ends the press (false).
    bool finishDragIfActive() override;
    // Escape during a drag: drops the rectangle and the range; the pressed day stays selected.
    bool cancelActiveDrag() override;

    // Signed speed as a fraction of the maximum; negative scrolls towards earlier months.
    double autoScrollVelocity() const { return m_autoScrollVelocity; }
    bool isAutoScrolling() const { return m_autoScrolling; }
    // One auto-scroll step covering `seconds` of time; the frame clock runs one per frame.
    void autoScrollStep(double seconds = autoScrollFrame);

    // The speed for a pointer y within a visible list of height h: 0 outside the edge zones
    // (36 points, or half the list when shorter), growing to −1 at the top and 1 at the bottom.
    static double autoScrollSpeed(double y, double h);
    // The drag rectangle from press point q to pointer p (document coordinates), at least 12
    // points each way, moved into the viewport and cut to it; none when nothing is left.
    static std::optional<QRectF> dragRect(QPointF p, QPointF q, double offsetY, QSizeF viewport);

private:
    bool isInsideScrollArea(const QWindow* eventWindow, QPointF windowPoint) const;
    QPointF documentPoint(QPointF windowPoint) const;
    void updateRangeFromLastPoint();
    void updateAutoScroll();
    void stopAutoScroll();
    void advanceFrame(double now) override;
    void publishRect(const std::optional<QRectF>& rect);
    void scheduleTapSuppressionExpiry();
    void finishDrag();
    void reset();

    RangeDragSurface& m_surface;
    QPointer<CalendarViewModel> m_vm;
    DragRectHandler m_onDragRectChanged;
    Phase m_phase = Phase::idle;
    QPointF m_downWindowPoint;
    QPointF m_lastWindowPoint;
    std::optional<Date> m_anchorDate;
    std::optional<QPointF> m_pressCanvasPoint;
    std::optional<QRectF> m_lastPublishedRect;
    double m_autoScrollVelocity = 0;
    bool m_autoScrolling = false;
    std::optional<double> m_lastFrameTime;
};

} // namespace tembrel
