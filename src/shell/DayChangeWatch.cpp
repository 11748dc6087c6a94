#include "shell/DayChangeWatch.h"

#include "model/Date.h"
#include "platform/TimeEvents.h"

#include <algorithm>

namespace tembrel {

DayChangeWatch::DayChangeWatch(std::unique_ptr<TimeEvents> events, QObject* parent)
    : QObject(parent), m_events(std::move(events)) {
    // A coarse timer may be late by a twentieth of its interval, hours here.
    m_midnight.setTimerType(Qt::PreciseTimer);
    m_midnight.setSingleShot(true);
    connect(&m_midnight, &QTimer::timeout, this, &DayChangeWatch::reportMovement);
    if (m_events) {
        connect(m_events.get(), &TimeEvents::didWake, this, &DayChangeWatch::reportMovement);
        connect(m_events.get(), &TimeEvents::clockDidChange, this, &DayChangeWatch::reportMovement);
    }
}

DayChangeWatch::~DayChangeWatch() = default;

void DayChangeWatch::start() {
    m_monotonic.start();
    m_jumps.observe(Date::now(), m_monotonic.elapsed());
    armMidnightTimer();
}

void DayChangeWatch::tick() {
    if (m_jumps.observe(Date::now(), m_monotonic.elapsed()))
        reportMovement();
}

int DayChangeWatch::msecsUntilMidnight() const {
    const Date now = Date::now();
    const qint64 until = now.startOfDay().addingDays(1).msecsSinceEpoch() - now.msecsSinceEpoch();
    // A millisecond late rather than early (a day lasts 25 hours at most).
    return int(std::max<qint64>(until + 1, 1));
}

void DayChangeWatch::armMidnightTimer() {
    m_midnight.start(msecsUntilMidnight());
}

void DayChangeWatch::reportMovement() {
    armMidnightTimer();
    Q_EMIT timeMoved();
}

} // namespace tembrel
