/*
 * Paints a round key whose look follows the pin setting. followPinState() copies the setting into
 * m_pinned and the label and aims two animated values at 0 or 1; their changes call update(), and
 * paintEvent() draws from the current values. The press animation and the base class's hover both
 * ask hitButton(), so they agree on one circle.
 */
#include "panel/views/PinButton.h"

#include "design/Constants.h"
#include "design/Motion.h"
#include "panel/views/PinIconColor.h"
#include "panel/views/PinMorphIcon.h"
#include "panel/views/PinSurface.h"
#include "panel/views/PressSink.h"
#include "preferences/AppSettings.h"

#include <QPainter>

namespace tembrel {

PinButton::PinButton(QWidget* parent)
    : PanelKey(QString(), parent), m_iconProgress(0, [this] { update(); }), m_sunken(0, [this] { update(); }),
      m_pressSink(new PressSink(this, [this](QPoint pos) { return hitButton(pos); })) {
    setFixedSize(sizeHint());
    connect(&AppSettings::shared(), &AppSettings::isPinnedChanged, this, [this] { followPinState(true); });
    followPinState(false);
}

QSize PinButton::sizeHint() const {
    const double side = Constants::pinIconHitSize + 2 * shadowRoom;
    return QSizeF(side, side).toSize();
}

QRectF PinButton::capRect() const {
    return QRectF(shadowRoom, shadowRoom, Constants::pinIconHitSize, Constants::pinIconHitSize);
}

bool PinButton::isSinking() const {
    return m_pressSink->isPressing();
}

void PinButton::followPinState(bool animated) {
    // Settings announce every assignment; only a real change moves anything.
    const bool pinned = AppSettings::shared().isPinned();
    // The unanimated call gets past this, since the label and both values must be set even when
    // the setting equals m_pinned's default.
    if (animated && pinned == m_pinned)
        return;
    m_pinned = pinned;
    setLabel(pinned ? QStringLiteral("取消置顶") : QStringLiteral("置顶窗口"));
    const double target = pinned ? 1 : 0;
    if (animated) {
        m_iconProgress.setTarget(target, Motion::pinMorph());
        m_sunken.setTarget(target, Motion::pinTransition());
    } else {
        m_iconProgress.setValue(target);
        m_sunken.setValue(target);
    }
}

bool PinButton::hitButton(const QPoint& pos) const {
    const QRectF cap = capRect();
    // Half a point moves the test to the pixel's centre. With a 20-wide cap the centre is (22, 22)
    // and the squared radius 100: pixel (31, 22) gives 90.5 and hits, (32, 22) gives 110.5 and
    // misses.
    const QPointF d = QPointF(pos) + QPointF(0.5, 0.5) - cap.center();
    return d.x() * d.x() + d.y() * d.y() <= cap.width() * cap.width() / 4;
}

void PinButton::paintEvent(QPaintEvent*) {
    const OptionalColorScheme colors = scheme();
    const bool pressed = m_pressSink->isPressing();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Cap and icon move down together, while hitButton() keeps testing the resting circle.
    painter.translate(0, m_pressSink->offsetY());
    const QRectF cap = capRect();
    // While the pin state changes, the raised cap fades into the sunken one (or back).
    const double sunken = std::clamp(m_sunken.value(), 0.0, 1.0);
    const double opacity = painter.opacity();
    for (const bool pinnedLook : {false, true}) {
        // At 0.25 sunken, the raised cap is painted at 0.75 and the sunken one over it at 0.25; at
        // either end one share is 0 and is skipped.
        const double share = pinnedLook ? sunken : 1 - sunken;
        if (share <= 0)
            continue;
        painter.setOpacity(opacity * share);
        PinSurface{pinnedLook, pressed, colors}.paint(painter, cap);
    }
    painter.setOpacity(opacity);
    PinMorphIcon{m_iconProgress.value(), Constants::pinIconSize,
                 PinIconColor::resolve(m_pinned, isHovering(), colors)}
        .paint(painter, cap);
}

} // namespace tembrel
