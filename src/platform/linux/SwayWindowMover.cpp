/*
 * Builds one sway command that picks a window and moves it, then sends it until sway reports
 * success or the tries run out. move() stores the window, the command and the count of tries;
 * attempt() uses them, at once and then from the timer.
 */
#include "platform/linux/SwayWindowMover.h"

#include "model/SystemLog.h"
#include "platform/linux/SwayIpc.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

namespace tembrel {

SwayWindowMover::SwayWindowMover(QString socketPath, QObject* parent)
    : QObject(parent), m_socketPath(std::move(socketPath)) {
    m_retry.setInterval(retryMsecs);
    connect(&m_retry, &QTimer::timeout, this, &SwayWindowMover::attempt);
}

QString SwayWindowMover::command(const QWindow& window, QPoint layoutPoint) {
    QString criteria;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        criteria = QStringLiteral("id=%1").arg(window.winId());
    } else {
        // The title goes in quotes as a regular expression: its metacharacters and quotes are
        // escaped, nothing else.
        QString title;
        // With process 42 and the title "A (1)" the criteria become pid=42 title="^A \(1\)$",
        // which match the whole title and not a part of it.
        for (const QChar c : window.title()) {
            if (QStringView(u"\\^$.|?*+()[]{}\"").contains(c))
                title += QLatin1Char('\\');
            title += c;
        }
        criteria = QStringLiteral("pid=%1 title=\"^%2$\"").arg(QCoreApplication::applicationPid()).arg(title);
    }
    return QStringLiteral("[%1] move absolute position %2 %3")
        .arg(criteria)
        .arg(layoutPoint.x())
        .arg(layoutPoint.y());
}

void SwayWindowMover::move(QWindow& window, QPoint layoutPoint) {
    m_window = &window;
    // Built once for all tries, so a title changed later is not followed.
    m_command = command(window, layoutPoint);
    m_attemptsLeft = attempts;
    attempt();
}

void SwayWindowMover::attempt() {
    // The pointer turns null when the window is destroyed; a closed or hidden window ends the
    // tries as well.
    if (!m_window || !m_window->isVisible() || m_attemptsLeft <= 0) {
        m_retry.stop();
        return;
    }
    --m_attemptsLeft;
    const std::optional<QByteArray> reply =
        SwayIpc::request(m_socketPath, SwayIpc::Message::runCommand, m_command.toUtf8());
    if (reply && SwayIpc::commandsSucceeded(*reply)) {
        m_retry.stop();
        return;
    }
    if (m_attemptsLeft > 0) {
        // A timer already running keeps its pace, as start() would begin its interval anew.
        if (!m_retry.isActive())
            m_retry.start();
        return;
    }
    m_retry.stop();
    // Reached just when the last try fails; earlier failures are expected and stay out of the log.
    systemLog(QStringLiteral("[DesktopWindowHints] sway 没有把面板移到托盘旁：%1")
                  .arg(reply ? QString::fromUtf8(*reply) : QStringLiteral("IPC 没有回答")));
}

} // namespace tembrel
