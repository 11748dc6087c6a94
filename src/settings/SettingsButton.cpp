/*
 * Gives the settings buttons their keyboard handling, focus ring and accessibility events. The
 * focus handlers note how the focus arrived and ask for a repaint; a subclass calls
 * paintFocusRing() from its paintEvent(), and the ring is drawn or skipped by that note. The
 * constructor also sees to it that the accessibility factory is installed.
 */
#include "settings/SettingsButton.h"

#include "settings/SettingsAccessible.h"

#include <QKeyEvent>
#include <QPainter>

namespace tembrel {

namespace {

constexpr qreal focusRingWidth = 2;
constexpr qreal focusRingOpacity = 0.5;

} // namespace

SettingsButton::SettingsButton(QAccessible::Role role, QWidget* parent)
    : QAbstractButton(parent), m_role(role) {
    installSettingsAccessibility();
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::ArrowCursor);
}

void SettingsButton::paintFocusRing(QPainter& painter, const QRectF& shape, qreal cornerRadius,
                                    qreal offset) const {
    if (!showsFocusRing()) {
        return;
    }
    QColor ring = colors().accent;
    ring.setAlphaF(focusRingOpacity);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ring, focusRingWidth));
    // The radius follows the offset to stay concentric with the shape, and stops at zero: a corner
    // of 1 with an offset of -2 gives 0, not -1.
    const qreal radius = std::max<qreal>(0, cornerRadius + offset);
    painter.drawRoundedRect(shape.adjusted(-offset, -offset, offset, offset), radius, radius);
    painter.restore();
}

// Names both flags because the role decides which one the button uses. The event says what may
// have changed, not the new value.
void SettingsButton::announceStateChange() {
    QAccessible::State changed;
    changed.checked = true;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void SettingsButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void SettingsButton::focusInEvent(QFocusEvent* event) {
    // Coming back to an activated window keeps the ring as it was when the window went.
    if (event->reason() != Qt::ActiveWindowFocusReason) {
        // A focus set by a program clears the flag, even if an earlier Tab had set it.
        m_focusFromKeyboard =
            event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    }
    QAbstractButton::focusInEvent(event);
    update();
}

void SettingsButton::focusOutEvent(QFocusEvent* event) {
    QAbstractButton::focusOutEvent(event);
    // The flag is left alone here, because a return to the window relies on it; the ring goes away
    // since hasFocus() is now false.
    update();
}

} // namespace tembrel
