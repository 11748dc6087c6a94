#include "panel/PanelController.h"

#include "calendar/CalendarViewModel.h"
#include "design/Constants.h"
#include "design/MotionPreferences.h"
#include "model/SystemLog.h"
#include "panel/CalendarPanel.h"
#include "panel/PanelClosePlan.h"
#include "panel/PanelCursor.h"
#include "panel/PanelEventMonitors.h"
#include "panel/PanelOutsideClick.h"
#include "panel/PanelPlacement.h"
#include "panel/PanelPointerTracker.h"
#include "panel/views/CalendarPanelView.h"
#include "panel/views/DragPillDragState.h"
#include "panel/views/DragPillHitRegion.h"
#include "panel/views/HeroView.h"
#include "platform/DesktopSession.h"
#include "platform/DesktopWindowHints.h"
#include "platform/DesktopWorkArea.h"
#include "platform/ProcessMemory.h"
#include "platform/SystemCalendarLauncher.h"
#include "preferences/AppSettings.h"

#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace tembrel {

namespace {

constexpr PanelPose restingPose{};
constexpr PanelPose enteringPose{Constants::panelTransitionScale, 0};
constexpr double exitResponse = Constants::panelTransitionResponse * 0.8;

} // namespace

PanelController& PanelController::shared() {
    static auto* const instance = new PanelController; // lives as long as the process
    return *instance;
}

PanelController::PanelController() = default;

PanelController::~PanelController() = default;

void PanelController::attach(StatusItemGeometry statusItemGeometry, CalendarViewModel* vm) {
    m_statusItemGeometry = std::move(statusItemGeometry);
    m_vm = vm;
    m_eventMonitors = std::make_unique<PanelEventMonitors>(*this);
    m_outsideClick = std::make_unique<PanelOutsideClick>(*this);
    // Made once the launch is done rather than at the first click, whose first frame must
    // not wait for every view to be built.
    QTimer::singleShot(0, this, [this] {
        if (m_vm && !m_panel) {
            ensurePanel();
            m_panel->warmUp();
        }
    });
}

bool PanelController::isPinned() const {
    return AppSettings::shared().isPinned();
}

bool PanelController::isVisible() const {
    return m_panel && m_panel->isVisible();
}

QSizeF PanelController::currentPanelSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return PanelPlacement::panelSize(
        screen ? std::optional<qreal>(DesktopWorkArea::available(*screen).height()) : std::nullopt);
}

std::optional<QRectF> PanelController::statusItemAnchor() const {
    const QRect geometry = m_statusItemGeometry ? m_statusItemGeometry() : QRect();
    if (geometry.isEmpty())
        return std::nullopt;
    return QRectF(geometry);
}

void PanelController::toggleFromStatusBar(QPoint hostPosition) {
    // The press on the tray icon has already closed the panel; its click must not reopen it.
    if (m_outsideClick && m_outsideClick->consumeTrayClick())
        return;
    if (isVisible() && !isPinned()) {
        hide();
        return;
    }
    show(trayClickAnchor(hostPosition));
}

// XWayland learns where the pointer is only over X11 windows, and a tray drawn by a Wayland
// panel is none: there the host's word is the better guess.
std::optional<QRectF> PanelController::trayClickAnchor(QPoint hostPosition) const {
    if (const std::optional<QRectF> icon = statusItemAnchor())
        return icon;
    if (DesktopSession::tracksPointerEverywhere())
        return QRectF(QPointF(QCursor::pos()), QSizeF(0, 0));
    if (!hostPosition.isNull())
        return QRectF(QPointF(hostPosition), QSizeF(0, 0));
    return std::nullopt;
}

void PanelController::ensurePanel() {
    if (m_panel)
        return;
    m_panel = new CalendarPanel(currentPanelSize(), *m_vm);
    CalendarPanelView* view = m_panel->view();
    connect(view, &CalendarPanelView::pinToggleRequested, this, &PanelController::togglePin);
    connect(view, &CalendarPanelView::closeRequested, this, &PanelController::closeAndUnpin);
    connect(view, &CalendarPanelView::openCalendarRequested, this, &PanelController::openSystemCalendar);
    connect(view, &CalendarPanelView::openLinkRequested, this, &PanelController::openEventLink);
    connect(view, &CalendarPanelView::cursorRefreshRequested, this, &PanelCursor::refreshSoon);
    // The native window exists from here on, for the desktop hints and the pointer tracking.
    m_panel->winId();
    PanelPointerTracker::shared().attach(view, DragPillHitRegion::rectInHostingSize(QSizeF(view->size())));
}

// Fading needs a compositor; without one the panel simply appears and goes.
bool PanelController::isAnimated() const {
    return m_panel->backdrop() != BackdropSupport::opaque;
}

void PanelController::show(std::optional<QRectF> anchor) {
    if (!m_vm)
        return;
    ensurePanel();
    applyPinState();
    CalendarPanel& panel = *m_panel;
    PanelLayer& layer = panel.layer();

    if (panel.isVisible() && !layer.isAnimating() && layer.model().opacity >= 1) {
        panel.raise();
        panel.activateWindow();
        return;
    }

    if (!panel.isVisible()) {
        panel.updateBackdrop();
        panel.prepareToShow();
    }
    // Without an anchor the panel goes to the top right of the screen with the pointer, as far
    // as Qt knows where it is (on Wayland: where it last was over one of our windows).
    QScreen* screen = QGuiApplication::screenAt(anchor ? anchor->center().toPoint() : QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRectF visibleFrame =
        screen ? QRectF(DesktopWorkArea::available(*screen)) : PanelPlacement::fallbackVisibleFrame;
    const PanelPlacement placement = PanelPlacement::place(visibleFrame, panel.panelSize(), anchor);
    panel.setFrameOrigin(placement.origin);
    panel.setAnchorEdge(placement.edge);

    const int token = ++m_transitionToken;
    const bool animated = isAnimated();
    const bool reduceMotion = MotionPreferences::shared().reduceMotion();
    PanelPose start = layer.presentation().value_or(enteringPose);
    if (reduceMotion)
        start.scale = 1;
    layer.reset(animated ? start : restingPose);

    panel.show();
    panel.raise();
    panel.activateWindow();
    DesktopWindowHints::keepAt(*panel.windowHandle(), panel.geometry().topLeft());
    m_vm->bootstrapForDisplay();

    if (!animated)
        return;
    panel.takeSnapshot();
    const QPointer<PanelController> self(this);
    layer.animate(layer.model(), restingPose,
                  reduceMotion ? Animation::easeOut(Constants::motionFadeDuration)
                               : Animation::spring(Constants::panelTransitionResponse),
                  [self, token] {
                      if (self)
                          self->settleAfterTransition(token);
                  });
}

void PanelController::hide() {
    const int token = ++m_transitionToken;
    if (isVisible()) {
        if (!isAnimated()) {
            exitCompleted(token);
            return;
        }
        PanelLayer& layer = m_panel->layer();
        const PanelPose from = layer.presented();
        layer.removeAllAnimations();
        m_panel->takeSnapshot();
        const bool reduceMotion = MotionPreferences::shared().reduceMotion();
        const QPointer<PanelController> self(this);
        layer.animate(from, reduceMotion ? PanelPose{1, 0} : enteringPose,
                      reduceMotion ? Animation::easeIn(Constants::motionFadeDuration)
                                   : Animation::spring(exitResponse),
                      [self, token] {
                          if (self)
                              self->exitCompleted(token);
                      });
        return;
    }
    if (m_panel)
        m_panel->layer().reset(restingPose);
    if (m_vm)
        m_vm->prepareForHide();
    runPendingAfterExit();
}

void PanelController::exitCompleted(int token) {
    if (token != m_transitionToken)
        return;
    if (m_vm)
        m_vm->prepareForHide();
    m_panel->hide();
    m_panel->layer().reset(restingPose);
    PanelCursor::reset();
    DragPillDragState::shared().setPressed(false);
    runPendingAfterExit();
    // The hidden list has let go of its drawings; after a long scroll much of the heap is free.
    ProcessMemory::releaseFree();
}

void PanelController::settleAfterTransition(int token) {
    if (token == m_transitionToken && m_panel)
        m_panel->layer().reset(restingPose);
}

void PanelController::runPendingAfterExit() {
    const PendingAfterExit pending = std::exchange(m_pendingAfterExit, PendingAfterExit::none);
    if (pending == PendingAfterExit::unpin && isPinned()) {
        AppSettings::shared().setIsPinned(false);
        applyPinState();
    }
}

void PanelController::openSystemCalendar() {
    // Without a calendar application the panel stays to say so, rather than vanish for nothing.
    if (!SystemCalendarLauncher::open()) {
        if (m_panel)
            m_panel->view()->hero()->showNotice(QStringLiteral("没有找到日历应用"));
        return;
    }
    if (!isPinned())
        hide();
}

void PanelController::openEventLink(const QUrl& url) {
    // Feeds are outside input: only a web address goes to the desktop's opener.
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http")) {
        systemLog(QStringLiteral("[Panel] 日程链接不是网址，未打开"));
        return;
    }
    if (!isPinned())
        hide();
    QDesktopServices::openUrl(url);
}

void PanelController::togglePin() {
    if (!m_vm)
        return;
    ensurePanel();
    AppSettings::shared().setIsPinned(!isPinned());
    applyPinState();
}

void PanelController::closeAndUnpin() {
    switch (PanelClosePlan::plan(isVisible())) {
    case PanelClosePlan::unpinAfterExit:
        m_pendingAfterExit = PendingAfterExit::unpin;
        hide();
        break;
    case PanelClosePlan::unpinNow:
        if (isPinned()) {
            AppSettings::shared().setIsPinned(false);
            applyPinState();
        }
        break;
    }
}

// Pinned and unpinned alike the window stays above other windows (the unpinned panel as a
// pop-up, the pinned one floating), so that switching while it shows neither remaps nor
// redraws it; what differs is how it closes, its title bar, its shadow and its cursor.
void PanelController::applyPinState() {
    if (!m_panel)
        return;
    m_panel->setPanelSize(currentPanelSize());
    if (isPinned())
        PanelCursor::refreshSoon();
    else
        PanelCursor::reset();
}

} // namespace tembrel
