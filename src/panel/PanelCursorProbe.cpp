#include "panel/PanelCursorProbe.h"

#include "model/Date.h"
#include "panel/CursorTraceFile.h"
#include "panel/PanelCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <charconv>

namespace tembrel::PanelCursorProbe {

namespace {

// The name of the last cursor the probe logged.
QString& last() {
    static QString name;
    return name;
}

void sample(Qt::CursorShape shape) {
    const QString current = name(shape);
    if (current == last())
        return;
    last() = current;
    const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
    log(QStringLiteral("cursor → ") + current + QStringLiteral(" mouse=") +
        describe(QPointF(QCursor::pos())) + QStringLiteral(" active=") +
        (active ? QStringLiteral("true") : QStringLiteral("false")));
}

// Whether a window of ours is on screen. Qt's XEmbed tray icon is left out: it lives inside
// the tray, so nothing of ours can change the cursor over it.
bool anyWindowShown() {
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWindow* window) {
        return window->isVisible() && !window->flags().testFlag(Qt::BypassWindowManagerHint);
    });
}

// The cursor can change only over our own windows, so the timer runs only while one is shown
// (and for one last sample after the last one went): a closed panel wakes nobody up. Only
// while the pointer is over one of them does a sample ask the window system what is under
// it (two round trips, which wake the GUI and event-reader threads several times a tick);
// away from them, only an application-wide override cursor can change what is logged.
class SamplingTimer : public QObject {
public:
    explicit SamplingTimer(QObject* parent) : QObject(parent) {
        m_timer.setInterval(intervalMs);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            sample(m_windowUnderPointer ? PanelCursor::current() : PanelCursor::currentAwayFromOurWindows());
            if (!anyWindowShown())
                m_timer.stop();
        });
        m_timer.start();
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWindowType())
            return false;
        auto* window = static_cast<QWindow*>(watched);
        switch (event->type()) {
        case QEvent::Show:
            if (!m_timer.isActive())
                m_timer.start();
            break;
        case QEvent::Enter:
            m_windowUnderPointer = window;
            break;
        case QEvent::Leave:
        case QEvent::Hide:
            if (m_windowUnderPointer == window)
                m_windowUnderPointer = nullptr;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QTimer m_timer;
    QPointer<QWindow> m_windowUnderPointer;
};

} // namespace

void start() {
    static SamplingTimer* timer = nullptr;
    if (!timer)
        timer = new SamplingTimer(QCoreApplication::instance());
}

void log(const QString& line) {
    const QString stamp = describe(Date::now().secondsSinceEpoch());
    CursorTraceFile::append(
        (QLatin1Char('[') + stamp + QStringLiteral("] ") + line + QLatin1Char('\n')).toUtf8());
}

QString name(Qt::CursorShape cursor) {
    switch (cursor) {
    case Qt::OpenHandCursor:
        return QStringLiteral("openHand");
    case Qt::ClosedHandCursor:
        return QStringLiteral("closedHand");
    case Qt::ArrowCursor:
        return QStringLiteral("arrow");
    default:
        return QStringLiteral("other");
    }
}

// The shortest form that reads back as the same number, with a fractional part always.
QString describe(double value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, error == std::errc() ? end - buffer : 0);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) &&
        !text.contains(QLatin1Char('n')))
        text += QStringLiteral(".0");
    return text;
}

QString describe(QPointF point) {
    return QLatin1Char('(') + describe(point.x()) + QStringLiteral(", ") + describe(point.y()) +
           QLatin1Char(')');
}

QString describe(QSizeF size) {
    return QLatin1Char('(') + describe(size.width()) + QStringLiteral(", ") + describe(size.height()) +
           QLatin1Char(')');
}

} // namespace tembrel::PanelCursorProbe
