#pragma once

#include "calendar/CalendarViewModel.h"
#include "panel/CalendarPanel.h"
#include "panel/PendingAfterExit.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>

namespace tembrel {

class PanelEventMonitors;
class PanelOutsideClick;

// Owns the floating calendar panel: places it at the tray item, plays its entrance and exit
// (a spring scale-and-fade about the card's edge next to the tray, a short fade under reduced
// motion, nothing without a compositor), applies the pinned and unpinned behaviour, closes
// it on Escape and on presses elsewhere, and routes the mouse to the range-drag controller.
// The panel's views only ask (pin, close, open the system calendar, recompute the cursor); the
// controller connects their requests when it makes the panel.
// Every show and hide takes a new transition token; a transition's completion acts only while
// its token is current. Main thread only.
class PanelController : public QObject {
    Q_OBJECT

public:
    // Where the tray item's icon is on screen, as the tray reports it; empty when it does not.
    using StatusItemGeometry = std::function<QRect()>;

    static PanelController& shared();

    // Once, at launch: keeps the model, installs the keyboard shortcuts, the range-selection
    // mouse routing and the outside-press watch.
    void attach(StatusItemGeometry statusItemGeometry, CalendarViewModel* vm);

    // The tray's left click: hides a visible unpinned panel, shows it otherwise, beside the
    // tray icon: where the tray reports the icon, else at the pointer where its position is
    // known everywhere (X11), else at `hostPosition`, where the tray host says the click was;
    // without any of them at the top right of the screen.
    void toggleFromStatusBar(QPoint hostPosition = QPoint());
    // `anchor`: the tray icon's rectangle or the clicked point, in screen coordinates.
    void show(std::optional<QRectF> anchor);
    void hide();
    void togglePin();
    // The close button: the panel leaves, and pinning ends once it has gone.
    void closeAndUnpin();
    // The hero's action: the system calendar, then hiding the panel unless it is pinned; without
    // a calendar application the panel stays and the hero says so.
    void openSystemCalendar();
    // An event's web address (http or https only), in the desktop's browser.
    void openEventLink(const QUrl& url);
    void applyPinState();
    void settleAfterTransition(int token);

    bool isPinned() const;
    bool isVisible() const;
    QSizeF currentPanelSize() const;
    int transitionToken() const { return m_transitionToken; }
    PendingAfterExit pendingAfterExit() const { return m_pendingAfterExit; }
    CalendarPanel* panel() const { return m_panel; }
    CalendarViewModel* viewModel() const { return m_vm; }
    // The tray icon's rectangle, when the tray reports one.
    std::optional<QRectF> statusItemAnchor() const;
    PanelOutsideClick* outsideClick() const { return m_outsideClick.get(); }

private:
    PanelController();
    ~PanelController() override;

    std::optional<QRectF> trayClickAnchor(QPoint hostPosition) const;
    void ensurePanel();
    bool isAnimated() const;
    void exitCompleted(int token);
    void runPendingAfterExit();

    QPointer<CalendarPanel> m_panel;
    StatusItemGeometry m_statusItemGeometry;
    QPointer<CalendarViewModel> m_vm;
    int m_transitionToken = 0;
    PendingAfterExit m_pendingAfterExit = PendingAfterExit::none;
    std::unique_ptr<PanelEventMonitors> m_eventMonitors;
    std::unique_ptr<PanelOutsideClick> m_outsideClick;
};

} // namespace tembrel
