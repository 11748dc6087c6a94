#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>

class QWindow;
class QWidget;

namespace tembrel {

// Watches the pointer over one rectangle of a view (the drag pill's strip), whether or not
// the application is active, and has PanelCursor recompute the cursor whenever the pointer
// enters it, moves in it or leaves it.
class PanelPointerTracker : public QObject {
    Q_OBJECT

public:
    static PanelPointerTracker& shared();

    // `rect` in the view's coordinates. Replaces an earlier attachment.
    void attach(QWidget* view, const QRectF& rect);
    void detach();

    QWidget* view() const { return m_view; }
    QRectF rect() const { return m_rect; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PanelPointerTracker() = default;
    void pointerAt(QPointF windowPoint);
    void pointerLeft();

    QPointer<QWidget> m_view;
    QPointer<QWindow> m_window;
    QRectF m_rect;
    bool m_inside = false;
};

} // namespace tembrel
