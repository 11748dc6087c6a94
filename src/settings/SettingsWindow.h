#pragma once

#include <QWidget>

namespace tembrel {

class SettingsTab;
class SettingsView;

// The settings window: 400 × 540, not resizable, with the title area drawn by its content
// instead of the window manager. Closing it only hides it; Ctrl+W and Esc close it. Without a
// compositor nothing draws a shadow around a frameless window, so it then gets a 1 px edge.
class SettingsWindow : public QWidget {
    Q_OBJECT

public:
    explicit SettingsWindow(QWidget* parent = nullptr);

    SettingsView* view() const { return m_view; }
    // What taskbars and window switchers show: the tab and the application.
    static QString titleFor(SettingsTab tab);
    bool drawsEdge() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    SettingsView* m_view;
    QWidget* m_edge;
};

} // namespace tembrel
