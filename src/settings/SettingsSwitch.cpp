/*
 * Shows and flips a boolean that lives behind a binding; the switch keeps no copy and reads the
 * binding again on each paint. A click writes the opposite value, then asks for a repaint and
 * tells accessibility clients. Press and release only drive the opacity, whose animation repaints
 * the switch as it runs.
 */
#include "settings/SettingsSwitch.h"

#include "design/Motion.h"
#include "design/SettingsChrome.h"

#include <QPainter>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

constexpr qreal pressedOpacity = 0.75;
// Room around the capsule for the focus ring.
constexpr qreal ringMargin = 2;

} // namespace

SettingsSwitch::SettingsSwitch(BoolBinding isOn, const QString& label, QWidget* parent)
    : SettingsButton(QAccessible::CheckBox, parent), m_isOn(std::move(isOn)),
      m_opacity(1, [this] { update(); }) {
    setAccessibleName(label);
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Written before the announcement, since accessibleState() reads the binding and should
        // give the new value by then.
        m_isOn.set(!m_isOn.get());
        update();
        announceStateChange();
    });
    connect(this, &QAbstractButton::pressed, this, &SettingsSwitch::followPressedState);
    connect(this, &QAbstractButton::released, this, &SettingsSwitch::followPressedState);
}

// Serves both signals by asking isDown(). Qt also sends them when a held pointer slides off the
// button and back, so the dimming follows that too.
void SettingsSwitch::followPressedState() {
    m_opacity.setTarget(isDown() ? pressedOpacity : 1.0, Motion::tapPress());
}

QSize SettingsSwitch::sizeHint() const {
    return QSizeF(Chrome::switchWidth + 2 * ringMargin, Chrome::switchHeight + 2 * ringMargin).toSize();
}

// Centres the capsule in the widget, which leaves the ring margin on each side: a 36 by 20 capsule
// in a 40 by 24 widget moves by (20, 12) - (18, 10) = (2, 2).
QRectF SettingsSwitch::capsuleRect() const {
    const QSizeF size(Chrome::switchWidth, Chrome::switchHeight);
    return QRectF(QPointF(0, 0), size)
        .translated(QRectF(rect()).center() - QRectF(QPointF(0, 0), size).center());
}

void SettingsSwitch::paintEvent(QPaintEvent*) {
    const SettingsColors palette = colors();
    const bool on = isOn();
    const QRectF capsule = capsuleRect();
    const qreal radius = capsule.height() / 2;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity());
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? palette.accent : palette.toggleOff);
    painter.drawRoundedRect(capsule, radius, radius);

    const qreal knob = Chrome::switchKnobSize;
    const qreal inset = Chrome::switchKnobInset;
    // The knob keeps the same inset from whichever end it rests at. For a capsule from 2 to 38, an
    // inset of 2 and a knob of 16, it starts at 20 when on and at 4 when off.
    const qreal knobX = on ? capsule.right() - inset - knob : capsule.left() + inset;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(knobX, capsule.top() + inset, knob, knob));

    // The press dims the capsule and the knob only; the focus ring is painted at full strength.
    painter.setOpacity(1);
    paintFocusRing(painter, capsule, radius, 1);
}

} // namespace tembrel
