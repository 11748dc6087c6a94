#pragma once

#include "settings/SettingsButton.h"

#include <functional>

namespace tembrel {

// A selectable tile (a date format, a theme, a tray style): one of a set of choices, tinted
// and outlined in the accent while chosen. Whether it is the chosen one is asked of the store
// each time it draws; a click chooses it.
class SettingsTile : public SettingsButton {
    Q_OBJECT

public:
    SettingsTile(std::function<bool()> isSelected, std::function<void()> choose, QWidget* parent = nullptr);

    bool isSelected() const { return m_isSelected(); }
    std::optional<bool> accessibleState() const override { return isSelected(); }

protected:
    void paintEvent(QPaintEvent* event) final;
    virtual void paintContent(QPainter& painter, const QRectF& tile, const SettingsColors& colors) = 0;

private:
    std::function<bool()> m_isSelected;
};

} // namespace tembrel
