#pragma once

// What EventFeed keeps of a feed; shared by its reader and its expansion only.

#include "events/EventFeed.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <libical/ical.h>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace tembrel {

struct IcalComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using IcalComponentPtr = std::unique_ptr<icalcomponent, IcalComponentFree>;

// How a time of the feed is read. Every time is kept as a millisecond "key": an instant for
// times in a zone or in UTC, the wall-clock reading (milliseconds since 1970-01-01 00:00 of the
// wall clock) for floating times, and the day's 00:00 reading for dates.
enum class TimeBase : std::uint8_t { instant, wall, date };

struct EventDetails {
    QString title;
    QString location;
    QUrl url;
};

// An event that happens once: a plain event or a moved instance of a series.
struct SingleEvent {
    qint64 start;
    qint64 end;
    TimeBase base;
    int details;
};

struct EventSeries {
    std::vector<icalrecurrencetype> rules;
    std::vector<QByteArray> ruleScales; // owns what the rules' RSCALE points to
    icaltimetype dtstart{};             // its zone belongs to the feed or is one of libical's built-in ones
    TimeBase base = TimeBase::instant;
    qint64 startKey = 0;
    qint64 duration = 0;
    bool counted = false;              // a rule has COUNT: expanded from the start, all at once
    qint64 lastStart = 0;              // no instance starts later (UNTIL)
    std::vector<qint64> extraStarts;   // RDATE, sorted
    std::vector<qint64> removedStarts; // EXDATE and the instances moved or cancelled, sorted
    std::vector<qint64> removedDays;   // EXDATE days against a timed series (wall keys), sorted
    int details = -1;
};

inline constexpr qint64 noLastStart = std::numeric_limits<qint64>::max();

struct EventFeed::Content {
    IcalComponentPtr zones; // the parsed tree, its events removed: it owns the VTIMEZONEs
    QString calendarName;
    int eventCount = 0;
    std::vector<EventDetails> details;
    std::vector<SingleEvent> singles;
    std::vector<EventSeries> series;

    // Instance starts of each series by stretch of keys, expanded on first use: libical takes
    // microseconds per instance, too slow to repeat for every month shown.
    mutable std::mutex expandedMutex;
    mutable std::unordered_map<std::uint64_t, std::vector<qint64>> expanded;
};

// The key of a time read in the given base.
qint64 keyOf(const icaltimetype& time, TimeBase base);

} // namespace tembrel
