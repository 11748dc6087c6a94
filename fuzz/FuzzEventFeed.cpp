// Any bytes a calendar server or a local file hands over go through the feed reader and the
// expansion of its occurrences: they must not crash, hang or grow without bound, and what comes
// out must keep the promises the panel and the terminal rely on.
#include "FuzzSupport.h"
#include "events/EventFeed.h"
#include "events/EventFrame.h"
#include "model/SystemLog.h"

#include <QDate>

using namespace tembrel;
using fuzz::require;

namespace {

bool isClean(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0) ||
            (c.unicode() >= 0x202a && c.unicode() <= 0x202e))
            return false;
    }
    return true;
}

void check(const EventFeed& feed, QDate from, QDate to, const EventFrame& frame) {
    std::vector<EventOccurrence> out;
    feed.appendOccurrences(from, to, frame, QStringLiteral("fuzz"), out);
    for (const EventOccurrence& o : out) {
        require(o.startMsecs <= o.endMsecs && o.firstDay.isValid() && o.firstDay <= o.lastDay);
        require(o.firstDay <= to && o.lastDay >= from);
        require(!o.title.isEmpty() && isClean(o.title) && isClean(o.location));
        require(o.url.isEmpty() || o.url.scheme() == u"https" || o.url.scheme() == u"http");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setLogSinkForTesting([](const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy, not fuzz::bytesOf: libical reads up to a terminating zero.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const EventFeed::ParseResult result = EventFeed::parse(bytes);
    if (const auto* error = std::get_if<QString>(&result)) {
        require(!error->isEmpty());
        return 0;
    }
    const EventFeed& feed = *std::get<std::shared_ptr<const EventFeed>>(result);
    require(feed.eventCount() >= 0);
    check(feed, QDate(2025, 3, 1), QDate(2025, 3, 31), EventFrame::china());
    check(feed, QDate(1999, 12, 31), QDate(2000, 1, 1), EventFrame::systemLocal());
    return 0;
}
