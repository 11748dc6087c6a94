/*
 * Works out the cursor shape from the pointer's position, the pressed state and the pin state, and
 * sets it on the panel widget itself, not as an application-wide override. refresh() gathers these
 * inputs from the live objects, and apply() turns them into a shape and a trace line. The two
 * reading functions change nothing; they consult the override first.
 */
#include "panel/PanelCursor.h"

#include "panel/CalendarPanel.h"
#include "panel/PanelController.h"
#include "panel/PanelCursorProbe.h"
#include "panel/views/CalendarPanelView.h"
#include "panel/views/DragPillCursor.h"
#include "panel/views/DragPillDragState.h"
#include "panel/views/DragPillHitRegion.h"
#include "preferences/AppSettings.h"

#include <QApplication>
#include <QCursor>

namespace tembrel::PanelCursor {

namespace {

void setCursor(Qt::CursorShape shape) {
    // With no panel the shape is dropped, so callers need not check first.
    if (CalendarPanel* panel = PanelController::shared().panel())
        panel->setCursor(shape);
}

} // namespace

void apply(QPointF windowPoint, QSizeF windowSize, bool pressed, bool isPinned) {
    const bool over = isPinned && DragPillHitRegion::contains(windowPoint, windowSize);
    const Qt::CursorShape shape = DragPillCursor::state(over, pressed).shape();
    setCursor(shape);
    PanelCursorProbe::log(QStringLiteral("apply point=") + PanelCursorProbe::describe(windowPoint) +
                          QStringLiteral(" size=") + PanelCursorProbe::describe(windowSize) +
                          QStringLiteral(" over=") +
                          (over ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(" → ") +
                          PanelCursorProbe::name(shape));
}

void refresh() {
    CalendarPanel* panel = PanelController::shared().panel();
    if (!panel || !panel->isVisible()) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    const QWidget* view = panel->view();
    const QSizeF size(view->size());
    const QPointF local = view->mapFromGlobal(QPointF(QCursor::pos()));
    // mapFromGlobal() measures y downwards from the top while apply() expects it upwards from the
    // bottom: in a view 600 high, a local y of 20 becomes 580.
    apply(QPointF(local.x(), size.height() - local.y()), size, DragPillDragState::shared().isPressed(),
          AppSettings::shared().isPinned());
}

void refreshSoon() {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { refresh(); }, Qt::QueuedConnection);
}

void reset() {
    setCursor(Qt::ArrowCursor);
}

Qt::CursorShape current() {
    // An override hides the cursors of single widgets, so the widget is asked only when there is
    // none.
    if (!QGuiApplication::overrideCursor()) {
        if (const QWidget* widget = QApplication::widgetAt(QCursor::pos()))
            return widget->cursor().shape();
    }
    return currentAwayFromOurWindows();
}

Qt::CursorShape currentAwayFromOurWindows() {
    const QCursor* override = QGuiApplication::overrideCursor();
    return override ? override->shape() : Qt::ArrowCursor;
}

} // namespace tembrel::PanelCursor
