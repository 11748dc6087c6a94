/*
 * Draws a round red button whose white cross fades in under the pointer, and takes clicks on the
 * disc alone. Enter and leave events only set the cross opacity's target; the animated value's
 * callback schedules repaints, and each paint reads the value of that moment. Painting and hit
 * testing share one disc rectangle, so the clickable area matches the resting disc.
 */
#include "panel/views/CloseButton.h"

#include "design/Constants.h"
#include "design/Motion.h"
#include "panel/views/PressFeedback.h"
#include "panel/views/TitleBarItem.h"

#include <QPainter>

namespace tembrel {

namespace {

// The white cross: two capsules crossed at right angles.
void paintCross(QPainter& painter, QPointF centre) {
    constexpr double barLength = 6;
    constexpr double barThickness = 1.2;
    // Centred on the origin, so the rotation turns each bar about its own middle.
    const QRectF bar(-barLength / 2, -barThickness / 2, barLength, barThickness);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (const double angle : {45.0, -45.0}) {
        // Each bar starts from the same transform; otherwise the second would be shifted twice and
        // its -45 would cancel the first 45.
        painter.save();
        painter.translate(centre);
        painter.rotate(angle);
        painter.drawRoundedRect(bar, barThickness / 2, barThickness / 2);
        painter.restore();
    }
    painter.restore();
}

} // namespace

CloseButton::CloseButton(QWidget* parent)
    : QAbstractButton(parent), m_crossOpacity(0, [this] { update(); }),
      m_pressFeedback(new PressFeedback(this, pressedScale, pressedOpacity)) {
    const QString label = QStringLiteral("关闭面板");
    setToolTip(label);
    setAccessibleName(label);
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
}

QSize CloseButton::sizeHint() const {
    const double side = Constants::titleBarCloseSize + 2 * margin;
    return QSizeF(side, side).toSize();
}

QRectF CloseButton::discRect() const {
    return QRectF(margin, margin, Constants::titleBarCloseSize, Constants::titleBarCloseSize);
}

void CloseButton::enterEvent(QEnterEvent* event) {
    m_crossOpacity.setTarget(1, Motion::hover());
    QAbstractButton::enterEvent(event);
}

void CloseButton::leaveEvent(QEvent* event) {
    m_crossOpacity.setTarget(0, Motion::hover());
    QAbstractButton::leaveEvent(event);
}

bool CloseButton::hitButton(const QPoint& pos) const {
    const QRectF disc = discRect();
    // Measured from the pixel's centre, and compared squared: a disc 12 wide gives 144 / 4 = 36,
    // the radius 6 squared.
    const QPointF d = QPointF(pos) + QPointF(0.5, 0.5) - disc.center();
    return d.x() * d.x() + d.y() * d.y() <= disc.width() * disc.width() / 4;
}

void CloseButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    TitleBarItem::apply(painter, this);
    const QRectF disc = discRect();
    m_pressFeedback->apply(painter, disc);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Constants::titleBarCloseRed);
    painter.drawEllipse(disc);
    // Multiplied, not replaced, to keep opacity already on the painter: 0.9 with a half-faded
    // cross gives 0.45.
    painter.setOpacity(painter.opacity() * crossOpacity());
    paintCross(painter, disc.center());
}

} // namespace tembrel
