#pragma once

#include <QDate>
#include <QString>
#include <QUrl>
#include <array>
#include <cstdint>
#include <vector>

namespace tembrel {

// The dots under a day: the colours (0xRRGGBB) of the calendars with an event on it, one per
// colour, at most three, in the calendars' order; and how many events cover the day in all,
// which screen readers say where the eye sees dots.
struct EventDots {
    static constexpr int capacity = 3;
    std::array<std::uint32_t, capacity> colors{};
    int count = 0;
    int eventCount = 0;

    bool isEmpty() const { return count == 0; }
    // Counts one event of a calendar with this colour; the colour gets a dot while there is room.
    void add(std::uint32_t color) {
        ++eventCount;
        for (int i = 0; i < count; ++i)
            if (colors[std::size_t(i)] == color)
                return;
        if (count < capacity)
            colors[std::size_t(count++)] = color;
    }

    friend bool operator==(const EventDots&, const EventDots&) = default;
};

// One line of the agenda under the hero card, its texts ready to show.
struct AgendaItem {
    std::uint32_t color = 0; // the calendar's, 0xRRGGBB
    bool allDay = false;
    QString time; // "全天", "09:00–10:30", with the day in front when a range is shown
    QString title;
    QUrl url; // http or https, else empty

    friend bool operator==(const AgendaItem&, const AgendaItem&) = default;
};

// The subscribed calendars' events as the calendar shows them. The application installs one
// (made in src/events) into the calendar data while a visible calendar is subscribed; an
// installed one never changes, so month grids read it from any thread.
class EventDays {
public:
    virtual ~EventDays() = default;
    // The dots of each day from `first` to `last`, both included: element i is first + i days.
    virtual std::vector<EventDots> dots(QDate first, QDate last) const = 0;
    // The events that cover a day from `first` to `last`: by day, on each day the all-day ones
    // first, then by start. A single day's times carry no date.
    virtual std::vector<AgendaItem> agenda(QDate first, QDate last) const = 0;
};

} // namespace tembrel
