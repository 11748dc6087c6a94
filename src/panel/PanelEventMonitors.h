#pragma once

#include <QObject>

class QKeyEvent;
class QMouseEvent;
class QWindow;

namespace tembrel {

class PanelController;

// The panel's local event monitors, as one filter on the application that sees each event
// as its window receives it (window coordinates): the keyboard shortcuts of the visible
// panel while it has the focus, and the left button's press, drags and release for the
// range-drag controller, including a release that the implicit grab brings in from outside
// the window. Main thread only.
class PanelEventMonitors : public QObject {
    Q_OBJECT

public:
    explicit PanelEventMonitors(PanelController& controller);
    ~PanelEventMonitors() override;

    // Escape: cancel a range drag, else clear the selected range, else hide the unpinned
    // panel (a pinned one lets the key pass on). "t": back to today. Any other key goes to the
    // panel's keyboard navigation, if its views made one. Nothing with Ctrl (the Command key)
    // held. True when the key is taken.
    bool handleKey(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleMouse(QWindow& window, const QMouseEvent& event);

    PanelController& m_controller;
};

} // namespace tembrel
