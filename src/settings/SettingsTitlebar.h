#pragma once

#include <QWidget>
#include <optional>

namespace tembrel {

class SettingsCloseButton;
class SettingsTabState;
class SettingsText;

// The title area the window draws itself: the selected tab's name, centred, a close
// control at the trailing end, and dragging anywhere else moves the window.
class SettingsTitlebar : public QWidget {
    Q_OBJECT

public:
    explicit SettingsTitlebar(SettingsTabState& state, QWidget* parent = nullptr);

    SettingsText* title() const { return m_title; }
    SettingsCloseButton* closeButton() const { return m_close; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    SettingsText* m_title;
    SettingsCloseButton* m_close;
    // Where a drag began, relative to the window, when the platform cannot move it itself.
    std::optional<QPoint> m_dragOffset;
};

} // namespace tembrel
