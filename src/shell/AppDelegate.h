#pragma once

#include "calendar/CalendarViewModel.h"
#include "model/Date.h"
#include "shell/AppServices.h"
#include "shell/DayChangeWatch.h"
#include "shell/StatusItem.h"

#include <QMenu>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>

namespace tembrel {

// Wires the shell together at launch: the main menu, the panel and its model, the holiday
// data, the anniversaries, the calendar subscriptions, the tray item with its clicks and context
// menu, its redraws on every settings change, on the 60-second tick and whenever the day may have
// changed, the panel's opening at launch (also where there is no tray), the update poll, and the
// commands of later launches.
class AnniversaryWiring;
class EventWiring;
class HolidayRefresh;
class PanelController;
class SingleInstance;

class AppDelegate : public QObject {
    Q_OBJECT

public:
    // The tray tick: without other news the date rolls over within this long.
    static constexpr int menuBarTickMsecs = 60'000;
    // Opening the panel at launch: after this long when it was left pinned, else after the
    // longer delay on the first launch (the one that finds "didLaunchBefore" unset).
    static constexpr int pinnedShowDelayMsecs = 200;
    static constexpr int firstLaunchShowDelayMsecs = 500;
    static inline const QString didLaunchBeforeKey = QStringLiteral("didLaunchBefore");
    // A later launch's commands: none shows the panel, this one toggles it.
    static inline const QString toggleCommand = QStringLiteral("--toggle");
    static bool acceptsCommand(const QStringList& command);

    explicit AppDelegate(AppServices services = AppServices::live(), QObject* parent = nullptr);
    ~AppDelegate() override;

    void applicationDidFinishLaunching();
    // Redraws the tray item from the settings and the current moment.
    void updateStatusBar();
    void makeContextMenu(QMenu& menu);
    void presentSettings();
    // Takes the commands that later launches hand over.
    void listenTo(SingleInstance& instance);
    void handleCommand(const QStringList& command);

    StatusItem* statusItem() const { return m_statusItem.get(); }
    CalendarViewModel& calendarVM() { return m_calendarVM; }
    DayChangeWatch& dayChangeWatch() { return m_dayChangeWatch; }

private:
    void statusItemClicked(QPoint hostPosition);
    void trayMissing();
    void togglePin();
    void quitApp();
    void showPanelAtLaunch();
    void showPanel();
    void handleUpdateTick();
    // The tray tick, midnight, a wake-up or a clock change: the tray redrawn, and when the
    // China day has changed, the panel's grids and selection moved on to it.
    void refreshToday();

    AppServices m_services;
    CalendarViewModel m_calendarVM;
    PanelController& m_panel;
    Date m_today;
    std::unique_ptr<StatusItem> m_statusItem;
    QTimer m_timer;
    QTimer m_updateTimer;
    DayChangeWatch m_dayChangeWatch;
    std::unique_ptr<AnniversaryWiring> m_anniversaries;
    std::unique_ptr<HolidayRefresh> m_holidayRefresh;
    std::unique_ptr<EventWiring> m_events;
};

} // namespace tembrel
