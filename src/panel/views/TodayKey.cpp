/*
 * Paints a disc, its outline and a centred dot from two animated values. hoverChanged() drives
 * m_hover, which sets both the outline's colour and the dot's size; setScrollingToToday() drives
 * m_dotOpacity, which dims the dot alone. Both values request a repaint as they change, and
 * paintEvent() reads them afresh.
 */
#include "panel/views/TodayKey.h"

#include "design/Constants.h"
#include "design/Motion.h"
#include "panel/views/PressFeedback.h"

#include <QPainter>

namespace tembrel {

namespace {

// Blends each channel linearly, alpha included: 0.2 towards 0.6 at t 0.25 gives 0.3.
QColor mixed(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

} // namespace

TodayKey::TodayKey(QWidget* parent)
    : PanelKey(QStringLiteral("回到今天"), parent), m_hover(0, [this] { update(); }),
      m_dotOpacity(1, [this] { update(); }), m_pressFeedback(new PressFeedback(this)) {
    setFixedSize(sizeHint());
}

QSize TodayKey::sizeHint() const {
    return QSizeF(Constants::navKeySize, Constants::navKeySize).toSize();
}

void TodayKey::setScrollingToToday(bool scrolling) {
    m_dotOpacity.setTarget(scrolling ? scrollingDotOpacity : 1, Motion::standard());
}

void TodayKey::hoverChanged() {
    m_hover.setTarget(isHovering() ? 1 : 0, Motion::hover());
}

void TodayKey::paintEvent(QPaintEvent*) {
    namespace Tone = Constants::Tone;
    const OptionalColorScheme colors = scheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_pressFeedback->apply(painter, rect());

    QRectF disc(0, 0, Constants::todayKeyDiscSize, Constants::todayKeyDiscSize);
    disc.moveCenter(QRectF(rect()).center());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Tone::card.color(colors));
    painter.drawEllipse(disc);
    painter.setPen(QPen(mixed(Tone::hairline.color(colors), Tone::track.color(colors), m_hover.value()), 1));
    painter.setBrush(Qt::NoBrush);
    // A pen 1 wide straddles its path, so the inset of 0.5 keeps the outline inside the disc.
    painter.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));

    // Halfway through the hover the scale is 1 + 0.2 * 0.5 = 1.1.
    const double dot = Constants::todayKeyDotSize * dotScale();
    QRectF dotRect(0, 0, dot, dot);
    dotRect.moveCenter(disc.center());
    // Comes after the disc and outline, since it fades everything drawn from here on.
    painter.setOpacity(painter.opacity() * dotOpacity());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Tone::ink.color(colors));
    painter.drawEllipse(dotRect);
}

} // namespace tembrel
