#pragma once

#include "model/EventDays.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <mutex>
#include <vector>

namespace tembrel {

class EventFeed;
class EventFrame;
struct EventOccurrence;

// The visible calendars' feeds as the grids and the agenda see them, fixed when made: a new
// one is made whenever a feed, a calendar or the frame changes. Read from any thread. It keeps
// the dots of the last spans asked for (the grids ask month by month, again each time a month
// is rebuilt), so they go when it goes.
class EventCalendarDays final : public EventDays {
public:
    struct Calendar {
        QString id;
        std::uint32_t color = 0;               // 0xRRGGBB
        std::shared_ptr<const EventFeed> feed; // nullptr until its first copy is read
    };

    EventCalendarDays(std::vector<Calendar> calendars, bool useLocalTime);

    std::vector<EventDots> dots(QDate first, QDate last) const override;
    std::vector<AgendaItem> agenda(QDate first, QDate last) const override;

    // "#rrggbb" as 0xRRGGBB; a text that is none gives a neutral grey.
    static std::uint32_t colorValue(const QString& text);
    // The time column of an occurrence listed on `day`: "全天", "09:00–10:30", "08:00–次日 01:00".
    static QString timeText(const EventOccurrence& occurrence, QDate day, const EventFrame& frame);

    // How many spans' dots are kept: a few years of months.
    static constexpr std::size_t keptSpans = 48;

private:
    struct KeptDots {
        QDate first;
        QDate last;
        QByteArray zone; // the machine's zone the dots were placed in; empty in China's frame
        std::vector<EventDots> dots;
    };

    EventFrame frame() const;
    std::vector<EventDots> placeDots(QDate first, QDate last) const;

    std::vector<Calendar> m_calendars;
    bool m_useLocalTime;
    mutable std::mutex m_keptLock;
    mutable std::vector<KeptDots> m_kept; // guarded by m_keptLock; the oldest is replaced first
    mutable std::size_t m_nextKept = 0;
};

} // namespace tembrel
