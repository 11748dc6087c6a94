/*
 * Holds the subscribed calendars and the choice of local time, backed by one JSON file that other
 * processes may change too. A change reads the file first, edits the contents it got and hands
 * them to write, which replaces the file, updates the members and emits changed. Changes from
 * outside arrive through the folder watcher, which reloads and emits only if something differs.
 * While the file cannot be read, changes are refused.
 */
#include "events/SubscriptionStore.h"

#include "events/FeedAddress.h"
#include "model/PrivateFolder.h"
#include "model/SystemLog.h"
#include "model/UserDefaults.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>

namespace tembrel {

namespace {

constexpr int formatVersion = 1;
constexpr qint64 maxFileBytes = 1 << 20;
constexpr int maxNameLength = 100;
// There is one such name, so a later damaged file replaces the copy of an earlier one.
const QString damagedFileName = QStringLiteral("calendars.json.damaged");

// One line, no control characters, a sane length; empty when nothing is left.
QString cleanName(const QString& typed) {
    // Control characters become spaces rather than vanish, so Work and Home on two lines read Work
    // Home. simplified then folds runs of spaces and trims the ends, so text made only of such
    // characters comes out empty, which callers test for.
    QString name;
    for (const QChar c : typed)
        name += c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ? QChar(u' ') : c;
    return name.simplified().left(maxNameLength);
}

// FeedCache applies the same test: an id accepted here but refused there would belong to a
// calendar that can never be cached.
bool isId(const QString& text) {
    const QUuid uuid = QUuid::fromString(text);
    return !uuid.isNull() && uuid.toString(QUuid::WithoutBraces) == text;
}

// The keys must match those decoded reads; an entry it cannot take back is dropped at the next
// load.
QJsonObject encoded(const CalendarSubscription& subscription) {
    return QJsonObject{{"id", subscription.id},
                       {"name", subscription.name},
                       {"color", subscription.color},
                       {"hidden", subscription.hidden},
                       {"namedByUser", subscription.namedByUser},
                       {"address", subscription.address.toString(QUrl::FullyEncoded)}};
}

std::optional<CalendarSubscription> decoded(const QJsonValue& value) {
    const QJsonObject object = value.toObject();
    CalendarSubscription subscription;
    subscription.id = object.value("id").toString();
    subscription.name = cleanName(object.value("name").toString());
    subscription.color = object.value("color").toString();
    subscription.hidden = object.value("hidden").toBool(false);
    subscription.namedByUser = object.value("namedByUser").toBool(false);
    // A stored address passes the same rules as a typed one, so a plain http address to another
    // host, edited in by hand, is refused too.
    const auto address = FeedAddress::parse(object.value("address").toString());
    if (!isId(subscription.id) || subscription.name.isEmpty() ||
        !SubscriptionStore::isColor(subscription.color) || !std::holds_alternative<QUrl>(address))
        return std::nullopt;
    subscription.address = std::get<QUrl>(address);
    return subscription;
}

} // namespace

QString SubscriptionStore::standardFolder() {
    return QFileInfo(openUserDefaults()->fileName()).absolutePath();
}

// freeColor tries these in order. Each must satisfy isColor, or a calendar given that colour would
// be dropped when the file is read back.
const QStringList& SubscriptionStore::palette() {
    static const QStringList colors{"#3b82f6", "#ef4444", "#10b981", "#f59e0b",
                                    "#8b5cf6", "#ec4899", "#14b8a6", "#f97316"};
    return colors;
}

bool SubscriptionStore::isColor(const QString& text) {
    // Lower case only, so that equal colours are equal strings when freeColor compares them;
    // setColor lowers its input first.
    static const QRegularExpression pattern(QStringLiteral("^#[0-9a-f]{6}$"));
    return pattern.match(text).hasMatch();
}

SubscriptionStore::SubscriptionStore(const QString& folder, QObject* parent)
    : QObject(parent), m_folder(folder) {
    // The folder is watched rather than the file, since an atomic replacement puts a new file in
    // place and a watch on the old one would be lost. It also fires for other files there and for
    // the store's own writes, hence the comparison before emitting.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        const QList<CalendarSubscription> before = m_subscriptions;
        const bool localBefore = m_useLocalTime;
        reload();
        if (m_subscriptions != before || m_useLocalTime != localBefore)
            Q_EMIT changed();
    });
    // The first load emits nothing, as no one can be connected yet.
    reload();
}

std::optional<CalendarSubscription> SubscriptionStore::find(const QString& id) const {
    for (const CalendarSubscription& subscription : m_subscriptions) {
        if (subscription.id == id)
            return subscription;
    }
    return std::nullopt;
}

void SubscriptionStore::watch() {
    // Calling this again is harmless. A folder that cannot be opened is not added, and a later
    // call tries again.
    if (!m_watcher.directories().contains(m_folder) && openPrivateFolder(m_folder))
        m_watcher.addPath(m_folder);
}

void SubscriptionStore::reload() {
    // Without contents the list becomes empty and local time is off, in memory only.
    const std::optional<Contents> contents = read();
    m_subscriptions = contents ? contents->subscriptions : QList<CalendarSubscription>();
    m_useLocalTime = contents && contents->useLocalTime;
}

// Nothing when the file exists but cannot be read: then it is left as it is, and changes are
// refused rather than written over it.
std::optional<SubscriptionStore::Contents> SubscriptionStore::read() {
    const FileDescriptor folder = openPrivateFolder(m_folder);
    QString reason;
    const std::optional<QByteArray> bytes =
        folder ? readRegularFile(folder.get(), fileName, maxFileBytes, reason) : std::nullopt;
    // A missing file gives neither bytes nor a reason and is no failure: it reads as empty
    // contents, so a first calendar can be added.
    if (!folder || !reason.isEmpty()) {
        if (!folder)
            reason = qt_error_string(errno);
        // Logged once per reason, not at every watcher event; a successful read clears the reason,
        // so a later failure is logged again.
        if (reason != m_unreadable)
            systemLog(QStringLiteral("[Calendars] 无法读取 %1（%2），不会改动它").arg(fileName, reason));
        m_unreadable = reason;
        // Otherwise the file, once readable again with its old content, would pass for already
        // parsed and the list emptied by reload would stay empty.
        m_lastBytes.clear();
        return std::nullopt;
    }
    m_unreadable.clear();
    // This also keeps an unchanged damaged file from being copied aside and logged again at each
    // read.
    if (bytes && *bytes == m_lastBytes)
        return Contents{m_subscriptions, m_useLocalTime};
    m_lastBytes = bytes.value_or(QByteArray());
    Contents contents;
    if (!bytes)
        return contents;
    QJsonParseError error{};
    const QJsonObject root = QJsonDocument::fromJson(*bytes, &error).object();
    // A missing version reads as 0 and so counts as damaged, like any version but the current one.
    bool damaged = error.error != QJsonParseError::NoError || root.value("version").toInt() != formatVersion;
    if (!damaged) {
        contents.useLocalTime = root.value("useLocalTime").toBool(false);
        for (const QJsonValue& value : root.value("calendars").toArray()) {
            const auto subscription = decoded(value);
            const bool repeated =
                subscription &&
                std::any_of(contents.subscriptions.begin(), contents.subscriptions.end(),
                            [&](const CalendarSubscription& s) { return s.id == subscription->id; });
            // A bad entry costs only itself: with the second of three unreadable, the other two
            // are kept. Of entries sharing an id the first stays, as the id must single out one
            // calendar.
            if (subscription && !repeated)
                contents.subscriptions.append(*subscription);
            else
                damaged = true;
        }
    }
    if (damaged) {
        // The copy is made now because the next write will contain only the entries recognised
        // here.
        const bool keptAside = replaceFileAtomically(folder.get(), damagedFileName, *bytes);
        systemLog(keptAside ? QStringLiteral("[Calendars] %1 有无法识别的内容，原文件已另存为 %2")
                                  .arg(fileName, damagedFileName)
                            : QStringLiteral("[Calendars] %1 有无法识别的内容，另存失败：%2")
                                  .arg(fileName, qt_error_string(errno)));
    }
    return contents;
}

bool SubscriptionStore::write(const Contents& contents) {
    QJsonArray calendars;
    for (const CalendarSubscription& subscription : contents.subscriptions)
        calendars.append(encoded(subscription));
    const QByteArray bytes = QJsonDocument(QJsonObject{{"version", formatVersion},
                                                       {"useLocalTime", contents.useLocalTime},
                                                       {"calendars", calendars}})
                                 .toJson(QJsonDocument::Indented);
    const FileDescriptor folder = openPrivateFolder(m_folder);
    if (!folder || !replaceFileAtomically(folder.get(), fileName, bytes)) {
        systemLog(QStringLiteral("[Calendars] 无法保存 %1：%2").arg(fileName, qt_error_string(errno)));
        return false;
    }
    // The members follow only once the file is in place, so a failed save leaves them alone here.
    // With the bytes remembered, the watcher's event for this write finds nothing new. The signal
    // comes last, so receivers see the new state.
    m_lastBytes = bytes;
    m_subscriptions = contents.subscriptions;
    m_useLocalTime = contents.useLocalTime;
    Q_EMIT changed();
    return true;
}

// Re-reads the file (another process may have changed it), applies the change to the calendar
// and writes the result.
template <typename Change> bool SubscriptionStore::change(const QString& id, Change change) {
    std::optional<Contents> contents = read();
    if (!contents)
        return false;
    for (CalendarSubscription& subscription : contents->subscriptions) {
        if (subscription.id == id) {
            // The file is written and changed emitted even if the value was already the same; an
            // unknown id writes nothing.
            change(subscription);
            return write(*contents);
        }
    }
    return false;
}

std::variant<CalendarSubscription, QString> SubscriptionStore::add(const QString& typedAddress,
                                                                   const QString& name) {
    const auto address = FeedAddress::parse(typedAddress);
    if (const auto* refusal = std::get_if<QString>(&address))
        return *refusal;
    std::optional<Contents> contents = read();
    if (!contents)
        return QStringLiteral("无法读取已有的日历列表，未做改动");
    // freeColor looks at the members, so they must hold what was just read, other processes'
    // calendars included.
    m_subscriptions = contents->subscriptions;
    for (const CalendarSubscription& existing : contents->subscriptions) {
        if (existing.address == std::get<QUrl>(address))
            return QStringLiteral("已经订阅过这个日历：%1").arg(existing.name);
    }
    CalendarSubscription subscription;
    subscription.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    subscription.address = std::get<QUrl>(address);
    subscription.name = cleanName(name);
    // This flag decides whether adoptFeedName may later replace the name.
    subscription.namedByUser = !subscription.name.isEmpty();
    if (!subscription.namedByUser)
        subscription.name = cleanName(FeedAddress::defaultName(subscription.address));
    // A file named just .ics has an empty base name, and decoded refuses an entry without a name.
    if (subscription.name.isEmpty())
        subscription.name = QStringLiteral("日历");
    subscription.color = freeColor();
    contents->subscriptions.append(subscription);
    if (!write(*contents))
        return QStringLiteral("无法保存日历列表");
    return subscription;
}

bool SubscriptionStore::rename(const QString& id, const QString& name) {
    const QString cleaned = cleanName(name);
    return !cleaned.isEmpty() && change(id, [&](CalendarSubscription& s) {
        s.name = cleaned;
        s.namedByUser = true;
    });
}

bool SubscriptionStore::setColor(const QString& id, const QString& color) {
    const QString lower = color.toLower();
    return isColor(lower) && change(id, [&](CalendarSubscription& s) { s.color = lower; });
}

bool SubscriptionStore::setHidden(const QString& id, bool hidden) {
    return change(id, [&](CalendarSubscription& s) { s.hidden = hidden; });
}

void SubscriptionStore::adoptFeedName(const QString& id, const QString& feedName) {
    const QString cleaned = cleanName(feedName);
    const std::optional<CalendarSubscription> current = find(id);
    // Checked in memory first, so a refresh that brings no new name neither reads nor writes the
    // file.
    if (cleaned.isEmpty() || !current || current->namedByUser || current->name == cleaned)
        return;
    change(id, [&](CalendarSubscription& s) {
        // Checked again on the contents just read, since another process may have renamed the
        // calendar meanwhile.
        if (!s.namedByUser)
            s.name = cleaned;
    });
}

bool SubscriptionStore::remove(const QString& id) {
    std::optional<Contents> contents = read();
    if (!contents)
        return false;
    const qsizetype removed =
        contents->subscriptions.removeIf([&](const CalendarSubscription& s) { return s.id == id; });
    // Nothing is written for an unknown id. The calendar's cached files are not touched here.
    return removed > 0 && write(*contents);
}

bool SubscriptionStore::setUseLocalTime(bool useLocalTime) {
    std::optional<Contents> contents = read();
    if (!contents)
        return false;
    contents->useLocalTime = useLocalTime;
    return write(*contents);
}

// The first colour of the palette no calendar has, else the next in turn.
QString SubscriptionStore::freeColor() const {
    for (const QString& color : palette()) {
        if (std::none_of(m_subscriptions.begin(), m_subscriptions.end(),
                         [&](const CalendarSubscription& s) { return s.color == color; }))
            return color;
    }
    // Reached only when all eight colours are taken, hence with at least eight calendars: eight
    // give index 0, nine give index 1.
    return palette().at(m_subscriptions.size() % palette().size());
}

} // namespace tembrel
