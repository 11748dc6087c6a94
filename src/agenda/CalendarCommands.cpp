/*
 * Carries out the four terminal commands on the user's calendars. Those that need feeds open a
 * session, start reads or refreshes, wait until it is idle and only then ask for each calendar's
 * status; removal works on the store and the cache alone. Results go to the output stream and
 * failures to the error stream, while the return value tells a script whether the command
 * succeeded. Addresses are printed only in redacted form.
 */
#include "agenda/CalendarCommands.h"

#include "agenda/FeedSession.h"
#include "cli/Command.h"
#include "events/CalendarStatusText.h"
#include "events/FeedAddress.h"
#include "events/FeedCache.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

namespace tembrel::CalendarCommands {

namespace {

// Zero stands for a moment that never came and becomes null, not a date in 1970.
QJsonValue momentJson(qint64 msecs) {
    if (msecs == 0)
        return QJsonValue::Null;
    // The offset is the local one at that moment, so a winter time keeps its winter offset when
    // printed in summer.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(msecs);
    return isoWithOffset(msecs, local.offsetFromUtc());
}

// How the calendar's last refresh went, in one line.
QString stateText(const CalendarEvents::Status& status) {
    const QString summary = CalendarStatusText::summary(status);
    return status.state.error.isEmpty() ? summary
                                        : summary + QStringLiteral("；上次刷新失败：") + status.state.error;
}

QString shownName(const CalendarSubscription& subscription) {
    return QStringLiteral("%1（%2）").arg(subscription.name, FeedAddress::redacted(subscription.address));
}

// The calendars called `name`, or the one whose id it is.
QList<CalendarSubscription> named(const SubscriptionStore& store, const QString& name) {
    // Names go first: an id is tried only when no calendar has that name. Several calendars may
    // share a name, so the caller must check how many came back.
    QList<CalendarSubscription> found;
    for (const CalendarSubscription& subscription : store.subscriptions()) {
        if (subscription.name == name)
            found.append(subscription);
    }
    if (found.isEmpty()) {
        if (const auto byId = store.find(name))
            found.append(*byId);
    }
    return found;
}

} // namespace

int add(const QString& address, const QString& name, QTextStream& out, QTextStream& err) {
    FeedSession session;
    const std::variant<CalendarSubscription, QString> added = session.store().add(address, name);
    // The text alternative is the store's refusal; nothing has been fetched then.
    if (const auto* refusal = std::get_if<QString>(&added)) {
        err << "tembrel calendars add: " << *refusal << '\n';
        return failedStatus;
    }
    // The id is the handle from here on, since the name may change during the refresh.
    const QString id = std::get<CalendarSubscription>(added).id;
    session.events().refresh(id);
    session.waitUntilIdle();
    // The feed may have named the calendar meanwhile.
    const CalendarSubscription subscription = session.store().find(id).value_or(std::get<0>(added));
    const CalendarEvents::Status status = session.events().status(id);
    out << "已添加 " << shownName(subscription) << "：" << stateText(status) << '\n';
    // The subscription stands and the application retries it; the failure is still news.
    if (!status.state.error.isEmpty())
        err << "tembrel calendars add: " << subscription.name << "：" << status.state.error << '\n';
    return doneStatus;
}

int list(bool json, QTextStream& out, QTextStream&) {
    FeedSession session;
    session.events().loadCachedCopies();
    session.waitUntilIdle();
    // No refresh is started in this command, so it shows what the last one left behind, errors
    // included.
    for (const CalendarSubscription& subscription : session.store().subscriptions()) {
        const CalendarEvents::Status status = session.events().status(subscription.id);
        if (json) {
            // One compact object per line, so the output can be read line by line. A null "events"
            // means no copy is held, while 0 means a copy without events.
            const QJsonObject object{
                {"id", subscription.id},
                {"name", subscription.name},
                {"color", subscription.color},
                {"hidden", subscription.hidden},
                {"address", FeedAddress::redacted(subscription.address)},
                {"events", status.hasCopy ? QJsonValue(status.eventCount) : QJsonValue::Null},
                {"updated", momentJson(status.state.updatedMsecs)},
                {"checked", momentJson(status.state.checkedMsecs)},
                {"error", status.state.error.isEmpty() ? QJsonValue::Null : QJsonValue(status.state.error)}};
            out << QJsonDocument(object).toJson(QJsonDocument::Compact) << '\n';
        } else {
            out << shownName(subscription) << "  " << subscription.color
                << (subscription.hidden ? "  已隐藏" : "") << "  " << stateText(status) << '\n';
        }
    }
    return doneStatus;
}

int remove(const QString& name, QTextStream& out, QTextStream& err) {
    // The bare store is enough here: removing a calendar downloads nothing and waits for nothing.
    SubscriptionStore store;
    const QList<CalendarSubscription> found = named(store, name);
    // Nothing is removed on a guess. With two calendars of the same name the command stops, gives
    // the count and asks for an id, which the JSON list shows.
    if (found.size() != 1) {
        err << "tembrel calendars remove: "
            << (found.isEmpty()
                    ? QStringLiteral("没有名为“%1”的日历").arg(name)
                    : QStringLiteral("有 %1 个名为“%2”的日历，请给出其 id（tembrel calendars list --json）")
                          .arg(found.size())
                          .arg(name))
            << '\n';
        return failedStatus;
    }
    // The store goes first: if it can't save, the command ends here and the calendar that stays
    // keeps its cached copy.
    if (!store.remove(found.first().id)) {
        err << "tembrel calendars remove: 无法保存日历列表\n";
        return failedStatus;
    }
    FeedCache::remove(found.first().id);
    out << "已删除 " << shownName(found.first()) << '\n';
    return doneStatus;
}

int refresh(QTextStream& out, QTextStream& err) {
    FeedSession session;
    session.events().loadCachedCopies();
    session.events().refreshAll();
    // One wait covers both the reads and the refreshes started above.
    session.waitUntilIdle();
    int status = doneStatus;
    for (const CalendarSubscription& subscription : session.store().subscriptions()) {
        const CalendarEvents::Status refreshed = session.events().status(subscription.id);
        out << shownName(subscription) << "：" << stateText(refreshed) << '\n';
        if (!refreshed.state.error.isEmpty()) {
            err << "tembrel calendars refresh: " << subscription.name << "：" << refreshed.state.error
                << '\n';
            // One failure is enough for a failed status, but the loop goes on so that every
            // calendar is still reported.
            status = failedStatus;
        }
    }
    return status;
}

} // namespace tembrel::CalendarCommands
