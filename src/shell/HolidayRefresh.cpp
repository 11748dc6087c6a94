/*
 * Runs a cycle of bootstraps: each one's completion callback tells the owner, then aims a
 * single-shot timer at the service's next retry time, and the timeout starts the next bootstrap.
 * The cycle rests when the service names no retry time, until the network comes back online.
 */
#include "shell/HolidayRefresh.h"

#include "model/CalendarDataService.h"

#include <QNetworkInformation>
#include <QPointer>
#include <algorithm>

namespace tembrel {

HolidayRefresh::HolidayRefresh(CalendarDataService& service, std::function<void()> arrived, QObject* parent)
    : QObject(parent), m_service(service), m_arrived(std::move(arrived)) {
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &HolidayRefresh::refresh);
}

void HolidayRefresh::start() {
    watchNetwork();
    refresh();
}

void HolidayRefresh::refresh() {
    // The guarded pointer turns null if this object is destroyed before the callback runs, which
    // then does nothing.
    m_service.bootstrap([self = QPointer(this)] {
        if (!self)
            return;
        if (self->m_arrived)
            self->m_arrived();
        self->aimAtNextRetry();
    });
}

void HolidayRefresh::aimAtNextRetry() {
    const auto next = m_service.nextHolidayRetry();
    if (!next) {
        m_retry.stop();
        return;
    }
    const qint64 wait = next->msecsSinceEpoch() - Date::now().msecsSinceEpoch();
    // A retry time 3 seconds past gives -3000, raised to 10000; the upper bound keeps the cast to
    // int from overflowing.
    m_retry.start(int(std::clamp<qint64>(wait, shortestDelayMsecs, std::numeric_limits<int>::max())));
}

void HolidayRefresh::watchNetwork() {
    // Without a backend for this system (none is guaranteed) the delays simply run out.
    if (!QNetworkInformation::loadDefaultBackend() || !QNetworkInformation::instance())
        return;
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) {
                if (reachability == QNetworkInformation::Reachability::Online)
                    networkReturned();
            });
}

void HolidayRefresh::networkReturned() {
    // Forgotten before the refresh, so that its bootstrap no longer finds these years waiting.
    m_service.forgetHolidayFailures();
    refresh();
}

} // namespace tembrel
