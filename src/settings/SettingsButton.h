#pragma once

#include "settings/SettingsColors.h"

#include <QAbstractButton>
#include <QAccessible>
#include <optional>

namespace tembrel {

// The base of the settings window's custom-painted buttons: reached with Tab (a click does
// not take the focus), activated with Space or Return, announced to screen readers with
// the role given here and the on/selected state a subclass reports.
class SettingsButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit SettingsButton(QAccessible::Role role, QWidget* parent = nullptr);

    QAccessible::Role accessibleRole() const { return m_role; }
    // The state a screen reader announces (checked, or selected for a tab); none for a
    // plain push button.
    virtual std::optional<bool> accessibleState() const { return std::nullopt; }
    // What a screen reader calls the button: the accessible name when set, else its text.
    virtual QString spokenName() const { return accessibleName().isEmpty() ? text() : accessibleName(); }
    // Whether the focus ring shows: the button has the focus and got it from the keyboard (Tab,
    // Backtab), or had it so when its window was last deactivated. Focus that a window hands
    // its first button on opening, or that a program moves, shows no ring.
    bool showsFocusRing() const { return hasFocus() && m_focusFromKeyboard; }

protected:
    SettingsColors colors() const { return settingsColors(this); }
    // A ring around a rounded `shape`, pushed out by `offset` (inwards when negative), drawn
    // while showsFocusRing().
    void paintFocusRing(QPainter& painter, const QRectF& shape, qreal cornerRadius, qreal offset) const;
    // Tells assistive technology that accessibleState() changed.
    void announceStateChange();

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QAccessible::Role m_role;
    bool m_focusFromKeyboard = false;
};

} // namespace tembrel
