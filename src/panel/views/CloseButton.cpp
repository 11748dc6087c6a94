#include "panel/views/CloseButton.h"

#include "design/Constants.h"
#include "design/Motion.h"
#include "panel/views/PressFeedback.h"
#include "panel/views/TitleBarItem.h"
#include "panel/views/XMark.h"

#include <QPainter>

namespace tembrel {

CloseButton::CloseButton(QWidget* parent)
    : QAbstractButton(parent), m_crossOpacity(0, [this] { update(); }),
      m_pressFeedback(new PressFeedback(this, pressedScale, pressedOpacity)) {
    const QString label = QStringLiteral("关闭面板");
    setToolTip(label);
    setAccessibleName(label);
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
    painter.setOpacity(painter.opacity() * crossOpacity());
    XMark::paint(painter, disc.center());
}

} // namespace tembrel
