#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace tembrel {

class CalendarDataService;

// Keeps the holiday years up to date while the application runs: a bootstrap now, another when a
// failed year's delay is over (not at every opening of the panel), and one at once when the
// system says the network is back, which also ends the failures' delays.
class HolidayRefresh : public QObject {
    Q_OBJECT

public:
    // `arrived` runs on this thread after each bootstrap, to rebuild what shows holidays.
    HolidayRefresh(CalendarDataService& service, std::function<void()> arrived, QObject* parent = nullptr);

    void start();
    // What the system's announcement of the network's return does: failed years need not wait.
    void networkReturned();
    // How long until the next retry; -1 when no year is waiting.
    int msecsUntilRetry() const { return m_retry.isActive() ? m_retry.remainingTime() : -1; }
    // A timer never aims closer than this, so that a year that is due but not asked (its cache
    // is fresh from another process) cannot make it spin.
    static constexpr int shortestDelayMsecs = 10'000;

private:
    void refresh();
    void aimAtNextRetry();
    void watchNetwork();

    CalendarDataService& m_service;
    std::function<void()> m_arrived;
    QTimer m_retry;
};

} // namespace tembrel
