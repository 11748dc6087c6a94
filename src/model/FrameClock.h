#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <vector>

namespace tembrel {

// The one frame timer of the process: a precise ~60 Hz timer that runs only while some
// client is registered, so that nothing ticks while nothing moves. Main thread only.
class FrameClock : public QObject {
    Q_OBJECT

public:
    class Client {
    public:
        virtual void advanceFrame(double now) = 0;

    protected:
        virtual ~Client() = default;
    };

    static FrameClock& shared();

    // Seconds on a monotonic clock; frames pass the same reading to every client.
    double now() const;
    bool isRunning() const { return m_timer.isActive(); }

    void add(Client* client);
    // Safe to call from a client's advanceFrame.
    void remove(Client* client);

private:
    FrameClock();
    void tick();

    QTimer m_timer;
    QElapsedTimer m_epoch;
    std::vector<Client*> m_clients;
};

} // namespace tembrel
