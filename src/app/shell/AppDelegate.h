#pragma once

#include "app/shell/AppServices.h"
#include "app/shell/DayChangeWatch.h"
#include "app/shell/StatusItem.h"
#include "model/Date.h"

#include <QMenu>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>

namespace tembrel {

// Wires the shell together at launch: the main menu, the holiday data, the tray item with
// its clicks and context menu, its redraws on every settings change, on the 60-second tick
// and whenever the day may have changed, and the update poll.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    // The tray tick: without other news the date rolls over within this long.
    static constexpr int menuBarTickMsecs = 60'000;
    static constexpr int updateTickMsecs = 1'800'000;

    explicit AppDelegate(AppServices services = AppServices::live(), QObject* parent = nullptr);
    ~AppDelegate() override;

    void applicationDidFinishLaunching();
    // Redraws the tray item from the settings and the current moment.
    void updateStatusBar();
    void makeContextMenu(QMenu& menu);
    void presentSettings();

    StatusItem* statusItem() const { return m_statusItem.get(); }
    DayChangeWatch& dayChangeWatch() { return m_dayChangeWatch; }

private:
    void quitApp();
    void handleUpdateTick();
    // The tray tick, midnight, a wake-up or a clock change.
    void refreshToday();

    AppServices m_services;
    std::unique_ptr<StatusItem> m_statusItem;
    QTimer m_timer;
    QTimer m_updateTimer;
    DayChangeWatch m_dayChangeWatch;
};

} // namespace tembrel
