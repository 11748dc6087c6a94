/*
 * Drives the hover state and naming of a custom-painted button. Enter and move events test the
 * pointer against the virtual hitButton(), so a subclass that narrows its shape also narrows its
 * hover; setHovering() then passes real changes on to hoverChanged().
 */
#include "panel/views/PanelKey.h"

#include "panel/views/PanelColorScheme.h"
#include "panel/views/SchemeRepaint.h"

#include <QEnterEvent>
#include <QMouseEvent>

namespace tembrel {

PanelKey::PanelKey(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    // A key whose hit shape is smaller than its box learns where in the box the pointer is.
    setMouseTracking(true);
    setLabel(label);
    repaintOnSchemeChange(*this);
}

void PanelKey::setLabel(const QString& label) {
    setToolTip(label);
    setAccessibleName(label);
}

OptionalColorScheme PanelKey::scheme() const {
    return panelColorScheme();
}

void PanelKey::enterEvent(QEnterEvent* event) {
    setHovering(hitButton(event->position().toPoint()));
    QAbstractButton::enterEvent(event);
}

void PanelKey::leaveEvent(QEvent* event) {
    // Outside the box there is no position to test, so hover ends without asking hitButton().
    setHovering(false);
    QAbstractButton::leaveEvent(event);
}

void PanelKey::mouseMoveEvent(QMouseEvent* event) {
    setHovering(hitButton(event->position().toPoint()));
    QAbstractButton::mouseMoveEvent(event);
}

void PanelKey::setHovering(bool hovering) {
    // Without this check every pointer move would call hoverChanged() and, by default, repaint.
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    hoverChanged();
}

} // namespace tembrel
