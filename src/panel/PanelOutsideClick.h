#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <memory>

class QWindow;

namespace tembrel {

class GlobalPointerMonitor;
class PanelController;

// Hides the unpinned panel when a mouse button goes down anywhere outside its card: in
// another application's window, on the desktop, on a panel of the desktop. The press still
// reaches what was pressed. Presses on our own windows (the tray icon, its menu, the settings
// window) do not count. Where the platform cannot watch the whole desktop, the panel hides
// instead when it loses the focus.
//
// A click on a tray icon that another process draws (a StatusNotifierItem host, which does
// not say where the icon is) goes down before the tray tells us of it: the press hides the
// panel, and the click that follows must not show it again. That click is recognised as the
// one that comes while the button is still down or soon after it came up.
class PanelOutsideClick : public QObject {
    Q_OBJECT

public:
    static constexpr int trayClickWindowMs = 500;

    explicit PanelOutsideClick(PanelController& controller);
    ~PanelOutsideClick() override;

    // A button went down at `screenPoint`.
    void buttonPressed(QPointF screenPoint);
    void leftButtonReleased();
    // Whether the tray's click belongs to the press that just hid the panel; asks once.
    bool consumeTrayClick();

private:
    void focusWindowChanged(QWindow* window);
    bool isOurOtherWindow(QPointF screenPoint) const;
    void hideForPress(bool buttonDown);

    PanelController& m_controller;
    std::unique_ptr<GlobalPointerMonitor> m_monitor;
    bool m_panelHadFocus = false;
    bool m_hidPanel = false;
    bool m_buttonDown = false;
    QElapsedTimer m_sinceRelease;
};

} // namespace tembrel
