#pragma once

#include "design/AnimatedValue.h"
#include "design/ColorScheme.h"

#include <QColor>
#include <QWidget>
#include <optional>

namespace tembrel {

// The pinned panel's drag handle: a slim capsule whose whole title-bar-high strip moves the
// window rigidly with the pointer, from the first press (no movement needed) to the release.
// It darkens under the pointer and more while held, when it also shrinks a little. The cursor
// over it is the panel's to set; the pill says when it should be worked out again.
class DragPill : public QWidget {
    Q_OBJECT

public:
    explicit DragPill(QWidget* parent = nullptr);

    void setScheme(OptionalColorScheme scheme);
    // What is drawn now.
    QColor pillColor() const;
    double pillScale() const;
    QRectF capsuleRect() const;

Q_SIGNALS:
    // Held, dragged or let go: the cursor may have to change.
    void cursorRefreshRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void dragStep(QPointF screenPoint);
    void releaseStep();
    void moveWindow(QPointF screenPoint);

    OptionalColorScheme m_scheme;
    AnimatedValue m_hover;
    AnimatedValue m_press;
    // The point of the window under the pointer when the drag began.
    std::optional<QPointF> m_grabOffset;
};

} // namespace tembrel
