#include "panel/PanelCursorProbe.h"

#include "model/Date.h"
#include "panel/CursorTraceFile.h"
#include "panel/PanelCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>
#include <charconv>

namespace tembrel::PanelCursorProbe {

namespace {

// The name of the last cursor the probe logged.
QString& last() {
    static QString name;
    return name;
}

void sample() {
    const QString current = name(PanelCursor::current());
    if (current == last())
        return;
    last() = current;
    const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
    log(QStringLiteral("cursor → ") + current + QStringLiteral(" mouse=") +
        describe(QPointF(QCursor::pos())) + QStringLiteral(" active=") +
        (active ? QStringLiteral("true") : QStringLiteral("false")));
}

} // namespace

void start() {
    static QTimer* timer = nullptr;
    if (timer)
        return;
    timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(intervalMs);
    QObject::connect(timer, &QTimer::timeout, timer, &sample);
    timer->start();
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
