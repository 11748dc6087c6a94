#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tembrel {

// The last good copy of each calendar's feed and what its refreshes learnt, in calendars/ of the
// cache folder (the user's alone, as DataCache's): <id>.ics and <id>.json, written atomically.
// Safe from any thread.
namespace FeedCache {

inline constexpr qint64 maxFeedBytes = qint64(20) << 20;

struct State {
    QByteArray etag;         // of the copy kept, for a conditional request
    QByteArray lastModified; // likewise
    qint64 checkedMsecs = 0; // when the source last answered, with a new copy or none
    qint64 updatedMsecs = 0; // when the copy kept arrived
    QString error;           // why the last refresh failed, for the user; empty after a success

    bool operator==(const State&) const = default;
};

QString folder();
std::optional<QByteArray> readFeed(const QString& id);
bool writeFeed(const QString& id, const QByteArray& ics);
// A missing or damaged state reads as the empty one.
State readState(const QString& id);
bool writeState(const QString& id, const State& state);
void remove(const QString& id);

} // namespace FeedCache

} // namespace tembrel
