/*
 * Creates the settings window lazily, brings it forward on request and connects its calendar pane
 * to a data source. Creation centres the window, starts following the tab and theme, fills the
 * calendar pane and only then announces the window. The calendar source may be set before or after
 * that: an early one is stored for createWindow, a later one rebuilds the pane's presenter at
 * once.
 */
#include "settings/SettingsWindowPresenter.h"

#include "design/SettingsPalette.h"
#include "events/CalendarEvents.h"
#include "events/SubscriptionStore.h"
#include "preferences/AppSettings.h"
#include "settings/CalendarPanePresenter.h"
#include "settings/CalendarPaneView.h"
#include "settings/SettingsTab.h"
#include "settings/SettingsView.h"
#include "settings/SettingsWindow.h"

#include <QGuiApplication>
#include <QScreen>

namespace tembrel {

SettingsWindowPresenter& SettingsWindowPresenter::shared() {
    // Allocated once and never deleted, so no destructor runs during static teardown at exit.
    static SettingsWindowPresenter* presenter = new SettingsWindowPresenter;
    return *presenter;
}

SettingsWindowPresenter::SettingsWindowPresenter() : m_tabState(SettingsTabState::shared()) {}

SettingsWindowPresenter::~SettingsWindowPresenter() = default;

void SettingsWindowPresenter::setCalendarEvents(CalendarEvents* events) {
    // Held as a plain pointer and not owned; pass null before the feeds are destroyed.
    m_calendarEvents = events;
    if (m_window)
        presentCalendars();
}

void SettingsWindowPresenter::presentCalendars() {
    auto* pane = qobject_cast<CalendarPaneView*>(m_window->view()->pane(SettingsTab::calendars));
    // The old presenter goes first because it was built on a store by reference, possibly the one
    // released just below.
    m_calendarPane.reset();
    if (m_calendarEvents) {
        m_ownSubscriptions.reset();
        m_calendarPane =
            std::make_unique<CalendarPanePresenter>(m_calendarEvents->store(), m_calendarEvents, *pane);
        return;
    }
    // A repeated call without feeds keeps the existing store, so watch() is called once for each
    // store.
    if (!m_ownSubscriptions) {
        m_ownSubscriptions = std::make_unique<SubscriptionStore>();
        m_ownSubscriptions->watch();
    }
    m_calendarPane = std::make_unique<CalendarPanePresenter>(*m_ownSubscriptions, nullptr, *pane);
}

QWidget* SettingsWindowPresenter::settingsWindow() const {
    return m_window;
}

void SettingsWindowPresenter::present() {
    if (!m_window) {
        createWindow();
    }
    m_tabState.setSelection(SettingsTab::general);
    m_window->show();
    // show() does nothing for a window that is already open, so raising and activating are what
    // bring it forward.
    m_window->raise();
    m_window->activateWindow();
}

void SettingsWindowPresenter::createWindow() {
    m_window = new SettingsWindow;
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = m_window->frameGeometry();
        // In an available area of 1920 × 1040 at the origin, a 400 × 540 frame lands at (760,
        // 250).
        frame.moveCenter(screen->availableGeometry().center());
        m_window->move(frame.topLeft());
    }
    observeSharedState();
    presentCalendars();
    Q_EMIT windowCreated(m_window);
}

void SettingsWindowPresenter::observeSharedState() {
    // Both follow their store one event-loop turn later, as the content has already done.
    connect(
        &m_tabState, &SettingsTabState::selectionChanged, this,
        [this](SettingsTab tab) {
            if (m_window) {
                m_window->setWindowTitle(SettingsWindow::titleFor(tab));
            }
        },
        Qt::QueuedConnection);
    connect(
        &AppSettings::shared(), &AppSettings::themeModeChanged, this,
        [this] {
            if (m_window) {
                applyPaperBackground(m_window);
            }
        },
        Qt::QueuedConnection);
    // The connections report only later changes, so the present title and background are set
    // directly.
    m_window->setWindowTitle(SettingsWindow::titleFor(m_tabState.selection()));
    applyPaperBackground(m_window);
}

void SettingsWindowPresenter::applyPaperBackground(QWidget* window) {
    const ColorScheme scheme = AppSettings::shared().themeMode().resolvedColorScheme();
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Constants::SettingsPalette::background.color(scheme));
    window->setPalette(palette);
}

} // namespace tembrel
