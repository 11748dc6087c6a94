/*
 * Turns presses, drags and releases into a selected range, a drag rectangle and edge scrolling. A
 * gesture goes from idle to pressed to dragging; while it drags, each movement stores the
 * pointer's window point, and updateRangeFromLastPoint() derives the day and the rectangle from
 * that point and the current scroll offset. Auto-scroll frames reuse the same stored point after
 * moving the document, so the range grows while the pointer rests. Releases and leaving the list
 * end in reset(), which keeps the range; cancelActiveDrag() clears it.
 */
#include "calendar/RangeSelectionController.h"

#include "calendar/CalendarViewModel.h"
#include "calendar/RangeDragSurface.h"
#include "model/MonthLayoutIndex.h"

#include <QLineF>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace tembrel {

RangeSelectionController::RangeSelectionController(RangeDragSurface& surface, CalendarViewModel& vm,
                                                   DragRectHandler onDragRectChanged, QObject* parent)
    : RangeDragCanceller(parent), m_surface(surface), m_vm(&vm),
      m_onDragRectChanged(std::move(onDragRectChanged)) {
    vm.setRangeSelectionController(this);
}

RangeSelectionController::~RangeSelectionController() {
    // The frame clock was given this object as a client, so it has to be taken off the clock
    // before it goes away.
    stopAutoScroll();
}

bool RangeSelectionController::isInsideScrollArea(const QWindow* eventWindow, QPointF windowPoint) const {
    const QWindow* window = m_surface.window();
    return window != nullptr && eventWindow == window && m_surface.frameInWindow().contains(windowPoint);
}

// With the viewport's top at 50 in the window and an offset of 1000, a window y of 80 becomes 80 -
// 50 + 1000 = 1030 in the document.
QPointF RangeSelectionController::documentPoint(QPointF windowPoint) const {
    return windowPoint - m_surface.frameInWindow().topLeft() + QPointF(0, m_surface.offsetY());
}

bool RangeSelectionController::handleMouseDown(const QWindow* eventWindow, QPointF windowPoint) {
    if (!isInsideScrollArea(eventWindow, windowPoint)) {
        // A press elsewhere also clears whatever an earlier gesture left behind, so the drags that
        // follow it find the idle phase and are ignored.
        reset();
        return false;
    }
    m_phase = Phase::pressed;
    m_downWindowPoint = m_lastWindowPoint = windowPoint;
    // The press is kept in document coordinates, so it stays with its day when the list scrolls;
    // the window points are kept only for the threshold and for later conversion.
    const QPointF press = documentPoint(windowPoint);
    m_pressCanvasPoint = press;
    m_anchorDate = MonthLayoutIndex::shared().nearestDate(press.x(), press.y());
    if (m_vm)
        m_vm->beginPress(m_anchorDate);
    return false;
}

bool RangeSelectionController::handleMouseDragged(const QWindow* eventWindow, QPointF windowPoint) {
    if (m_phase == Phase::idle)
        return false;
    if (!isInsideScrollArea(eventWindow, windowPoint)) {
        // Leaving the list ends the gesture; the range chosen so far stays.
        finishDrag();
        return false;
    }
    m_lastWindowPoint = windowPoint;
    if (m_phase == Phase::pressed) {
        // The distance is the straight line from the press: 3 across and 2 down is about 3.6 and
        // still a press, 3 and 3 is about 4.2 and starts the drag.
        if (QLineF(m_downWindowPoint, m_lastWindowPoint).length() < dragThreshold)
            return false;
        m_phase = Phase::dragging;
        // The views see the release too, and it could count as a click on a day. This runs once
        // per drag, since the phase has just left pressed.
        if (m_vm)
            m_vm->suppressNextTap();
    }
    updateRangeFromLastPoint();
    updateAutoScroll();
    return false;
}

bool RangeSelectionController::handleMouseUp(const QWindow*, QPointF) {
    // The release point is not read: the range stays as the last movement or auto-scroll step left
    // it. A release without a drag leaves tap suppression alone, so a plain click still works.
    if (isDragging())
        finishDrag();
    else
        reset();
    return false;
}

bool RangeSelectionController::finishDragIfActive() {
    if (isDragging()) {
        finishDrag();
        return true;
    }
    if (m_vm)
        m_vm->endPress();
    return false;
}

// Unlike finishDrag(), this does not go through reset(), because the phase must end as pressed
// rather than idle.
bool RangeSelectionController::cancelActiveDrag() {
    if (!isDragging())
        return false;
    stopAutoScroll();
    publishRect(std::nullopt);
    if (m_vm) {
        m_vm->clearSelectionRange();
        m_vm->endPress();
    }
    scheduleTapSuppressionExpiry();
    // The button may still be down: further movement is a new drag, which has no anchor and so
    // selects nothing until the next press.
    m_phase = Phase::pressed;
    m_anchorDate.reset();
    m_pressCanvasPoint.reset();
    return true;
}

double RangeSelectionController::autoScrollSpeed(double y, double h) {
    if (!(h > 0))
        return 0;
    // Half the height caps the zone so that the two zones of a short list cannot overlap. With h
    // 400 the zone is 36: y 9 gives -(1 - 9/36) = -0.75 and y 391 gives 0.75. With h 50 it is 25.
    const double zone = std::min(edgeZone, h / 2);
    double speed = 0;
    if (y < zone)
        speed = -(1 - std::max(y, 0.0) / zone);
    else if (y > h - zone)
        speed = 1 - std::min(zone, h - y) / zone;
    // A y below the list makes h - y negative and the speed greater than 1, which is cut back
    // here.
    return std::clamp(speed, -1.0, 1.0);
}

std::optional<QRectF> RangeSelectionController::dragRect(QPointF p, QPointF q, double offsetY,
                                                         QSizeF viewport) {
    // Only y needs the offset, as the document does not scroll sideways. For p (100, 1030), q
    // (103, 1000) and offset 990 the rectangle starts at (100, 10), 12 wide by the minimum and 30
    // high.
    const QRectF rect(std::min(p.x(), q.x()), std::min(p.y(), q.y()) - offsetY,
                      std::max(minDragRectSide, std::abs(p.x() - q.x())),
                      std::max(minDragRectSide, std::abs(p.y() - q.y())));
    const QRectF visible = rect.intersected(QRectF(QPointF(0, 0), viewport));
    if (visible.isEmpty())
        return std::nullopt;
    return visible;
}

void RangeSelectionController::updateRangeFromLastPoint() {
    if (!m_anchorDate || !m_vm)
        return;
    // The stored window point is converted with the offset of this moment, which is why an unmoved
    // pointer reaches new days after an auto-scroll step.
    const QPointF pointer = documentPoint(m_lastWindowPoint);
    const std::optional<Date> day = MonthLayoutIndex::shared().nearestDate(pointer.x(), pointer.y());
    if (!day)
        return;
    m_vm->updateSelectionRange(DateRange::between(*m_anchorDate, *day));
    if (!m_pressCanvasPoint)
        return;
    const std::optional<QRectF> rect =
        dragRect(pointer, *m_pressCanvasPoint, m_surface.offsetY(), m_surface.frameInWindow().size());
    // Without a rectangle the last one stays on screen.
    if (!rect || rect == m_lastPublishedRect)
        return;
    publishRect(rect);
}

void RangeSelectionController::updateAutoScroll() {
    const QRectF frame = m_surface.frameInWindow();
    if (!(frame.height() > 0)) {
        stopAutoScroll();
        return;
    }
    m_autoScrollVelocity = autoScrollSpeed(m_lastWindowPoint.y() - frame.top(), frame.height());
    if (m_autoScrollVelocity == 0) {
        stopAutoScroll();
    } else if (!m_autoScrolling) {
        // A running auto-scroll keeps going; its frames read the current speed.
        m_autoScrolling = true;
        // Without this the first frame of a new run would measure the time since the previous
        // run's last frame.
        m_lastFrameTime.reset();
        FrameClock::shared().add(this);
    }
}

void RangeSelectionController::advanceFrame(double now) {
    // Steps follow the time that passed, so the speed holds whatever the timer's granularity;
    // a late frame catches up by at most one more frame.
    const double elapsed = m_lastFrameTime
                               ? std::clamp(now - *m_lastFrameTime, autoScrollFrame / 2, 2 * autoScrollFrame)
                               : autoScrollFrame;
    // Set before the step, so the next frame measures from this one however long the step takes.
    m_lastFrameTime = now;
    autoScrollStep(elapsed);
}

void RangeSelectionController::autoScrollStep(double seconds) {
    const double h = m_surface.frameInWindow().height();
    if (m_autoScrollVelocity == 0 || !(h > 0)) {
        stopAutoScroll();
        return;
    }
    const double y0 = m_surface.offsetY();
    const double maxOffset = std::max(0.0, MonthLayoutIndex::shared().totalHeight() - h);
    // At half speed and 1/60 s the step is 0.5 * 1400 / 60, about 11.7 points, then held between 0
    // and the last offset that still fills the viewport.
    const double y1 =
        std::min(maxOffset, std::max(0.0, y0 + m_autoScrollVelocity * maxAutoScrollSpeed * seconds));
    if (std::abs(y1 - y0) <= 0.01) {
        stopAutoScroll(); // an end of the list
        return;
    }
    // The offset must change before the range is updated, because documentPoint() reads it back
    // from the surface.
    m_surface.setOffsetY(y1);
    // The pointer now lies over other days.
    updateRangeFromLastPoint();
}

void RangeSelectionController::stopAutoScroll() {
    if (m_autoScrolling)
        FrameClock::shared().remove(this);
    m_autoScrolling = false;
    m_autoScrollVelocity = 0;
}

void RangeSelectionController::publishRect(const std::optional<QRectF>& rect) {
    // Remembered so that updateRangeFromLastPoint() can skip an unchanged rectangle; publishing
    // none clears it, so the next drag's first rectangle is sent even if it is the same.
    m_lastPublishedRect = rect;
    if (m_onDragRectChanged)
        m_onDragRectChanged(rect);
}

// The model is the timer's context object, so if it is destroyed within the delay the callback is
// dropped and its raw pointer is not used.
void RangeSelectionController::scheduleTapSuppressionExpiry() {
    // A suppression that no click consumed must not swallow a later, unrelated click.
    if (CalendarViewModel* vm = m_vm)
        QTimer::singleShot(tapSuppressionExpiryMs, vm, [vm] { vm->clearSuppressedTap(); });
}

void RangeSelectionController::finishDrag() {
    reset();
    scheduleTapSuppressionExpiry();
}

// Common end of a gesture, also run when nothing is in progress. It leaves the selected range and
// any tap suppression untouched; finishDrag() adds the expiry for the latter.
void RangeSelectionController::reset() {
    // Also ends an auto-scroll, which could otherwise run on without a gesture.
    stopAutoScroll();
    m_phase = Phase::idle;
    m_anchorDate.reset();
    m_pressCanvasPoint.reset();
    if (m_vm)
        m_vm->endPress();
    publishRect(std::nullopt);
}

} // namespace tembrel
