#include "model/FrameClock.h"

#include <algorithm>

namespace tembrel {

namespace {

constexpr int frameIntervalMs = 16;

} // namespace

FrameClock& FrameClock::shared() {
    // Never destroyed: a timer must not outlive the event loop it was started on.
    static auto* const clock = new FrameClock;
    return *clock;
}

FrameClock::FrameClock() {
    m_epoch.start();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(frameIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &FrameClock::tick);
}

double FrameClock::now() const {
    return double(m_epoch.nsecsElapsed()) / 1e9;
}

void FrameClock::add(Client* client) {
    if (std::find(m_clients.begin(), m_clients.end(), client) == m_clients.end())
        m_clients.push_back(client);
    if (!m_timer.isActive())
        m_timer.start();
}

void FrameClock::remove(Client* client) {
    m_clients.erase(std::remove(m_clients.begin(), m_clients.end(), client), m_clients.end());
    if (m_clients.empty())
        m_timer.stop();
}

void FrameClock::tick() {
    const double frameTime = now();
    // Clients may come and go while the frame runs; each one still registered gets the frame.
    const std::vector<Client*> frame = m_clients;
    for (Client* client : frame) {
        if (std::find(m_clients.begin(), m_clients.end(), client) != m_clients.end())
            client->advanceFrame(frameTime);
    }
}

} // namespace tembrel
