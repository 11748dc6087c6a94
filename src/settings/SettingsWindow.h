#pragma once

#include <QWidget>

namespace tembrel {

class SettingsView;

// The settings window: 400 × 540, not resizable, with the title area drawn by its content
// instead of the window manager. Closing it only hides it; Ctrl+W closes it.
class SettingsWindow : public QWidget {
    Q_OBJECT

public:
    explicit SettingsWindow(QWidget* parent = nullptr);

    SettingsView* view() const { return m_view; }

private:
    SettingsView* m_view;
};

} // namespace tembrel
