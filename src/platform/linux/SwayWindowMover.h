#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>

class QWindow;

namespace tembrel {

// Moves a window that was just shown to a point of sway's layout through sway's IPC: sway puts
// every new floating window in the middle of its output, X11 or Wayland alike, and moves it
// only when asked so. The window reaches sway a few frames after Qt shows it, so the command is
// tried again each frame until sway finds the window, for a second at most. Main thread.
class SwayWindowMover : public QObject {
    Q_OBJECT

public:
    static constexpr int retryMsecs = 16;
    static constexpr int attempts = 60;

    explicit SwayWindowMover(QString socketPath, QObject* parent = nullptr);

    // Replaces a move still being tried.
    void move(QWindow& window, QPoint layoutPoint);

    // The command that moves `window`: an X11 window by its id, a Wayland one by the process
    // and its title.
    static QString command(const QWindow& window, QPoint layoutPoint);

private:
    void attempt();

    QString m_socketPath;
    QPointer<QWindow> m_window;
    QString m_command;
    int m_attemptsLeft = 0;
    QTimer m_retry;
};

} // namespace tembrel
