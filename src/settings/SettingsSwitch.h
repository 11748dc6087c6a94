#pragma once

#include "design/AnimatedValue.h"
#include "settings/BoolBinding.h"
#include "settings/SettingsButton.h"

namespace tembrel {

// The capsule switch: accent with the knob at the trailing end when on, grey with the knob
// at the leading end when off, dimmed while pressed. Its label is for screen readers only;
// the row beside it names it on screen.
class SettingsSwitch : public SettingsButton {
    Q_OBJECT

public:
    SettingsSwitch(BoolBinding isOn, const QString& label, QWidget* parent = nullptr);

    bool isOn() const { return m_isOn.get(); }
    std::optional<bool> accessibleState() const override { return isOn(); }
    // Eases to 0.75 while the mouse holds it down, and back to 1.
    qreal opacity() const { return m_opacity.value(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF capsuleRect() const;
    void followPressedState();

    BoolBinding m_isOn;
    AnimatedValue m_opacity;
};

} // namespace tembrel
