#pragma once

#include "design/ColorScheme.h"

#include <QAbstractButton>

namespace tembrel {

// The base of the panel's small custom-painted buttons: clicked with the mouse only (the panel
// never takes the keyboard focus from a click), named by a tooltip that is also its accessible
// name, aware of the pointer over its hit shape (hitButton()), and repainted when the colour
// scheme changes.
class PanelKey : public QAbstractButton {
    Q_OBJECT

public:
    explicit PanelKey(const QString& label, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    bool isHovering() const { return m_hovering; }

protected:
    // The scheme the key draws in: the user's theme, or the system's.
    OptionalColorScheme scheme() const;
    // After the pointer came or went.
    virtual void hoverChanged() { update(); }

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void setHovering(bool hovering);

    bool m_hovering = false;
};

} // namespace tembrel
