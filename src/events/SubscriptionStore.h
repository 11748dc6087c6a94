#pragma once

#include "events/CalendarSubscription.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>
#include <variant>

namespace tembrel {

// The calendar subscriptions and the choice of frame for their times, in calendars.json beside
// the settings (~/.config/tembrel/). A file of its own rather than keys of tembrel.conf: the
// addresses are secrets, so the file is the user's alone (0600, in a 0700 folder), written
// atomically and checked; a list of records is natural JSON; and a damaged list never costs
// the other settings. The desktop application and the terminal commands share it: each change
// re-reads the file first, and watch() follows changes made by another process. A file that
// cannot be read is kept aside as calendars.json.damaged before anything replaces it.
// Main thread only.
class SubscriptionStore : public QObject {
    Q_OBJECT

public:
    static inline const QString fileName = QStringLiteral("calendars.json");
    // The folder of the settings file.
    static QString standardFolder();

    explicit SubscriptionStore(const QString& folder = standardFolder(), QObject* parent = nullptr);

    QList<CalendarSubscription> subscriptions() const { return m_subscriptions; }
    std::optional<CalendarSubscription> find(const QString& id) const;
    // Times shown on the machine's own clock rather than China's.
    bool useLocalTime() const { return m_useLocalTime; }

    // Subscribes to what the user typed (FeedAddress::parse), under the name given or, without
    // one, a name from the address until the feed names itself. The new calendar, or a message
    // for the user.
    std::variant<CalendarSubscription, QString> add(const QString& typedAddress,
                                                    const QString& name = QString());
    // Each false when there is no such calendar or the change could not be saved.
    bool rename(const QString& id, const QString& name);
    bool setColor(const QString& id, const QString& color);
    bool setHidden(const QString& id, bool hidden);
    bool remove(const QString& id);
    bool setUseLocalTime(bool useLocalTime);
    // The feed's own name, taken unless the user named the calendar.
    void adoptFeedName(const QString& id, const QString& feedName);

    // Follows changes that another process makes to the file.
    void watch();

    // The colours offered for calendars, in the order new calendars take them.
    static const QStringList& palette();
    static bool isColor(const QString& text);

Q_SIGNALS:
    void changed();

private:
    struct Contents {
        QList<CalendarSubscription> subscriptions;
        bool useLocalTime = false;
    };

    void reload();
    std::optional<Contents> read();
    bool write(const Contents& contents);
    template <typename Change> bool change(const QString& id, Change change);
    QString freeColor() const;

    QString m_folder;
    QList<CalendarSubscription> m_subscriptions;
    bool m_useLocalTime = false;
    QByteArray m_lastBytes; // as last read or written, to tell our own writes from others'
    QString m_unreadable;   // why the file could not be read, logged once
    QFileSystemWatcher m_watcher;
};

} // namespace tembrel
