#pragma once

#include <QObject>

class QSocketNotifier;

namespace tembrel {

// Turns SIGINT and SIGTERM into a normal quit of the event loop, so that the tray item,
// the instance socket and the settings are closed as on any other quit. The handler only
// writes the signal's number into a pipe; the event loop reads it.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

private:
    void handle();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace tembrel
