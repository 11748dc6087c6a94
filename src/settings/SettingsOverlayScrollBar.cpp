/*
 * Paints and drives a thumb over the right edge of a scroll area, while the area's own vertical
 * bar remains the one source of range, page and position. Changes come in through that bar's
 * signals and an event filter for the area's size, and lead to a new geometry or a repaint.
 * Presses and drags go the other way: they set the value of the area's bar, whose signal then
 * moves the thumb. The geometry is computed anew from the bar by thumbRect(), for painting and hit
 * testing alike, so the two agree.
 */
#include "settings/SettingsOverlayScrollBar.h"

#include "design/Motion.h"
#include "settings/SettingsColors.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace tembrel {

namespace {

// The hit area is wider than the thumb, so that it is easy to take hold of.
constexpr int hitWidth = 12;
constexpr qreal edgeMargin = 3;
constexpr qreal restingWidth = 4;
constexpr qreal expandedWidth = 7;
constexpr qreal minimumThumbLength = 28;
constexpr qreal restingOpacity = 0.45;
constexpr qreal expandedOpacity = 0.75;

} // namespace

SettingsOverlayScrollBar::SettingsOverlayScrollBar(QAbstractScrollArea* area)
    : QWidget(area), m_area(area), m_expansion(0, [this] { update(); }) {
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::ArrowCursor);
    // The area's signals tell of the range and the value but not of its size, which this widget
    // has to match, so resizes are caught here. The filter only watches; the area still handles
    // the event.
    area->installEventFilter(this);
    connect(bar(), &QScrollBar::rangeChanged, this, &SettingsOverlayScrollBar::follow);
    connect(bar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    follow();
}

QScrollBar* SettingsOverlayScrollBar::bar() const {
    return m_area->verticalScrollBar();
}

bool SettingsOverlayScrollBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_area && event->type() == QEvent::Resize) {
        follow();
    }
    return QWidget::eventFilter(watched, event);
}

// Lays the strip along the area's right edge for its full height and shows it only when there is
// something to scroll. It is raised each time to stay above the area's other children, which would
// otherwise cover it.
void SettingsOverlayScrollBar::follow() {
    setGeometry(m_area->width() - hitWidth, 0, hitWidth, m_area->height());
    setVisible(bar()->maximum() > bar()->minimum());
    raise();
    update();
}

QRectF SettingsOverlayScrollBar::track() const {
    return QRectF(rect()).adjusted(0, edgeMargin, -edgeMargin, -edgeMargin);
}

QRectF SettingsOverlayScrollBar::thumbRect() const {
    const QScrollBar* scroll = bar();
    const qreal range = scroll->maximum() - scroll->minimum();
    // Returns before the divisions by the range below; paintEvent() skips the empty rectangle.
    if (range <= 0) {
        return {};
    }
    const QRectF travel = track();
    const qreal page = scroll->pageStep();
    const qreal length =
        std::clamp(travel.height() * page / (range + page), minimumThumbLength, travel.height());
    const qreal top =
        travel.top() + (travel.height() - length) * (scroll->value() - scroll->minimum()) / range;
    // Blends from 4 to 7 as the expansion goes from 0 to 1, so 5.5 halfway. The right edge stays
    // put and the thumb grows to the left.
    const qreal width = restingWidth + (expandedWidth - restingWidth) * m_expansion.value();
    return {travel.right() - width, top, width, length};
}

void SettingsOverlayScrollBar::paintEvent(QPaintEvent*) {
    const QRectF thumb = thumbRect();
    if (thumb.isEmpty()) {
        return;
    }
    QColor ink = settingsColors(this).textSecondary;
    ink.setAlphaF(restingOpacity + (expandedOpacity - restingOpacity) * m_expansion.value());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRoundedRect(thumb, thumb.width() / 2, thumb.width() / 2);
}

void SettingsOverlayScrollBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QRectF thumb = thumbRect();
    const qreal y = event->position().y();
    // Only the height is compared, so a press anywhere across the 12-wide strip takes hold of the
    // thumb, not just one on its thin drawn part.
    if (y >= thumb.top() && y <= thumb.bottom()) {
        // Remembering the offset keeps the thumb from jumping to put its top under the pointer
        // when the drag starts.
        m_grab = y - thumb.top();
    } else {
        bar()->triggerAction(y < thumb.top() ? QAbstractSlider::SliderPageStepSub
                                             : QAbstractSlider::SliderPageStepAdd);
    }
    event->accept();
}

void SettingsOverlayScrollBar::mouseMoveEvent(QMouseEvent* event) {
    if (!m_grab) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    QScrollBar* scroll = bar();
    const QRectF travel = track();
    const qreal free = travel.height() - thumbRect().height();
    if (free > 0) {
        // The inverse of the position in thumbRect(). With the 48.5 thumb on the 194 track, 145.5
        // is free; grabbed 10 below its top and dragged to y 85.75, the fraction is 72.75 / 145.5
        // = 0.5, which is value 150 of 300. The clamp below holds the value at an end when the
        // pointer goes past it.
        const qreal fraction = (event->position().y() - *m_grab - travel.top()) / free;
        scroll->setValue(scroll->minimum() +
                         qRound(std::clamp(fraction, 0.0, 1.0) * (scroll->maximum() - scroll->minimum())));
    }
    event->accept();
}

void SettingsOverlayScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    m_grab.reset();
    // A drag may end away from the bar, so the pointer's place decides whether it stays wide.
    setExpanded(underMouse());
    event->accept();
}

void SettingsOverlayScrollBar::enterEvent(QEnterEvent* event) {
    setExpanded(true);
    QWidget::enterEvent(event);
}

void SettingsOverlayScrollBar::leaveEvent(QEvent* event) {
    // Leaving in the middle of a drag keeps the thumb wide; mouseReleaseEvent() settles it
    // afterwards.
    setExpanded(m_grab.has_value());
    QWidget::leaveEvent(event);
}

void SettingsOverlayScrollBar::setExpanded(bool expanded) {
    m_expansion.setTarget(expanded ? 1 : 0, Motion::hover());
}

} // namespace tembrel
