#include "panel/views/PanelKey.h"

#include "app/AppSettings.h"
#include "panel/views/PanelColorScheme.h"

#include <QEvent>

namespace tembrel {

PanelKey::PanelKey(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setLabel(label);
    connect(&AppSettings::shared(), &AppSettings::themeModeChanged, this, [this] { update(); });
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

void PanelKey::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        update();
    QAbstractButton::changeEvent(event);
}

} // namespace tembrel
