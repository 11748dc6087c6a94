/*
 * Paints a round close button with a cross, and a disc behind it while it is hovered or pressed.
 * The hover events just trigger a repaint; paintEvent() reads the pointer and button state itself,
 * so no hover flag has to be kept in step.
 */
#include "settings/SettingsCloseButton.h"

#include <QEvent>
#include <QPainter>

namespace tembrel {

namespace {

constexpr qreal side = 20;
constexpr qreal crossHalf = 4;
constexpr qreal crossWidth = 1.5;

} // namespace

SettingsCloseButton::SettingsCloseButton(QWidget* parent) : SettingsButton(QAccessible::Button, parent) {
    // The button has no text, so without this name a screen reader would have nothing to call it.
    setAccessibleName(QStringLiteral("关闭"));
    setToolTip(QStringLiteral("关闭"));
    // Makes Qt send the hover events that event() watches for.
    setAttribute(Qt::WA_Hover);
    setFixedSize(sizeHint());
}

QSize SettingsCloseButton::sizeHint() const {
    return QSizeF(side, side).toSize();
}

bool SettingsCloseButton::event(QEvent* event) {
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) {
        update();
    }
    return SettingsButton::event(event);
}

void SettingsCloseButton::paintEvent(QPaintEvent*) {
    const SettingsColors palette = colors();
    const QRectF box(rect());
    const QPointF c = box.center();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown()) {
        painter.setPen(Qt::NoPen);
        // Pressed wins over hovered.
        painter.setBrush(isDown() ? palette.border : palette.surfaceDim);
        painter.drawEllipse(box);
    }
    painter.setPen(QPen(palette.textSecondary, crossWidth, Qt::SolidLine, Qt::RoundCap));
    // With a side of 20 the centre is (10, 10), so this stroke runs from (6, 6) to (14, 14).
    painter.drawLine(c + QPointF(-crossHalf, -crossHalf), c + QPointF(crossHalf, crossHalf));
    painter.drawLine(c + QPointF(-crossHalf, crossHalf), c + QPointF(crossHalf, -crossHalf));

    // A ring 2 wide with its path 1 inside the edge just touches the edge and is not clipped.
    paintFocusRing(painter, box, box.width() / 2, -1);
}

} // namespace tembrel
