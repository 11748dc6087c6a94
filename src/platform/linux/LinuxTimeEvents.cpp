/*
 * Turns two outside sources into signals: the end of a logind sleep becomes didWake, and a
 * cancelled timer read becomes clockDidChange. The constructor sets up both, and a failure in
 * either is logged without stopping the other. Each time the timer fires or is cancelled it is
 * armed again, which keeps later clock changes visible.
 */
#include "platform/linux/LinuxTimeEvents.h"

#include "model/SystemLog.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace tembrel {

namespace {

const QString logindService = QStringLiteral("org.freedesktop.login1");
const QString logindPath = QStringLiteral("/org/freedesktop/login1");
const QString logindManager = QStringLiteral("org.freedesktop.login1.Manager");

// The timer only exists to be cancelled; should it ever run out, it is armed again.
constexpr time_t clockTimerHorizonSeconds = 365 * 86400;

// Later calls may overwrite errno, so this belongs straight after the failing call, as in
// watchClock, which logs before it closes.
QString lastError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

LinuxTimeEvents::LinuxTimeEvents(QDBusConnection bus, QObject* parent) : TimeEvents(parent) {
    m_watchesSleep = bus.isConnected() &&
                     bus.connect(logindService, logindPath, logindManager, QStringLiteral("PrepareForSleep"),
                                 this, SLOT(prepareForSleep(bool)));
    if (!m_watchesSleep)
        systemLog(QStringLiteral("[tembrel] 无法收听系统总线上的睡眠通知，唤醒后的日期由时钟比较补上"));
    watchClock();
}

LinuxTimeEvents::~LinuxTimeEvents() {
    if (m_clockTimer >= 0)
        ::close(m_clockTimer);
}

void LinuxTimeEvents::prepareForSleep(bool starting) {
    // logind sends true before the machine sleeps and false once it has resumed.
    if (!starting)
        Q_EMIT didWake();
}

void LinuxTimeEvents::watchClock() {
    m_clockTimer = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_clockTimer < 0 || !armClockTimer()) {
        systemLog(QStringLiteral("[tembrel] 无法监视系统时钟的调整：%1").arg(lastError()));
        if (m_clockTimer >= 0)
            ::close(m_clockTimer);
        // Tells the destructor that there is no descriptor left; otherwise it would close the same
        // number twice.
        m_clockTimer = -1;
        return;
    }
    m_clockNotifier = new QSocketNotifier(m_clockTimer, QSocketNotifier::Read, this);
    connect(m_clockNotifier, &QSocketNotifier::activated, this, &LinuxTimeEvents::clockTimerReady);
}

bool LinuxTimeEvents::armClockTimer() {
    itimerspec deadline{};
    // Cancelling on a clock change works only for an absolute deadline on a realtime clock, so the
    // horizon is added to the current time.
    deadline.it_value.tv_sec = std::time(nullptr) + clockTimerHorizonSeconds;
    return ::timerfd_settime(m_clockTimer, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &deadline, nullptr) ==
           0;
}

void LinuxTimeEvents::clockTimerReady() {
    std::uint64_t expirations = 0;
    // A clock change makes the read fail with ECANCELED, while a plain expiry succeeds and leads
    // only to re-arming.
    const bool cancelled = ::read(m_clockTimer, &expirations, sizeof expirations) < 0 && errno == ECANCELED;
    if (!armClockTimer()) {
        systemLog(QStringLiteral("[tembrel] 无法监视系统时钟的调整：%1").arg(lastError()));
        m_clockNotifier->setEnabled(false);
    }
    // The change that led here is still reported when re-arming has failed.
    if (cancelled)
        Q_EMIT clockDidChange();
}

} // namespace tembrel
