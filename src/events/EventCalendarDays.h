#pragma once

#include "model/EventDays.h"

#include <QString>
#include <memory>
#include <vector>

namespace tembrel {

class EventFeed;
class EventFrame;
struct EventOccurrence;

// The visible calendars' feeds as the grids and the agenda see them, fixed when made: a new
// one is made whenever a feed, a calendar or the frame changes. Read from any thread.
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

private:
    EventFrame frame() const;

    std::vector<Calendar> m_calendars;
    bool m_useLocalTime;
};

} // namespace tembrel
