#include "panel/views/PanelKey.h"

#include "panel/views/PanelColorScheme.h"
#include "panel/views/SchemeRepaint.h"

namespace tembrel {

PanelKey::PanelKey(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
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
    m_hovering = true;
    hoverChanged();
    QAbstractButton::enterEvent(event);
}

void PanelKey::leaveEvent(QEvent* event) {
    m_hovering = false;
    hoverChanged();
    QAbstractButton::leaveEvent(event);
}

} // namespace tembrel
