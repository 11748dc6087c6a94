/*
 * Keeps the calendar's day and range selection and the press that leads to it. A press clamps its
 * day into the calendar, remembers it as the anchor and selects it; range updates then reduce two
 * instants to whole days, and a click settles on one day. The anchor outlives endPress, so a click
 * after the release can still be compared with it.
 */
#include "calendar/CalendarViewModel.h"
#include "model/CalendarDateRange.h"

#include <utility>

namespace tembrel {

void CalendarViewModel::setSelectionRange(std::optional<DateRange> range) {
    publish(m_selectionRange, range, &CalendarViewModel::selectionRangeChanged);
}

void CalendarViewModel::setPressedDate(std::optional<Date> date) {
    publish(m_pressedDate, date, &CalendarViewModel::pressedDateChanged);
}

void CalendarViewModel::select(Date date) {
    const Date day = CalendarDateRange::clamp(date);
    setSelectionRange(std::nullopt);
    setSelectedDate(day);
}

void CalendarViewModel::clearSelectionRange() {
    setSelectionRange(std::nullopt);
}

void CalendarViewModel::beginPress(std::optional<Date> date) {
    const std::optional<Date> anchor =
        date ? std::optional<Date>(CalendarDateRange::clamp(*date)) : std::nullopt;
    m_pressAnchorDate = anchor;
    setPressedDate(anchor);
    setSelectionRange(std::nullopt);
    // The selected date may carry a time of day, so its day start is compared; pressing the day
    // already selected leaves it untouched.
    if (anchor && *anchor != m_selectedDate.startOfDay())
        setSelectedDate(*anchor);
}

void CalendarViewModel::endPress() {
    setPressedDate(std::nullopt);
}

void CalendarViewModel::updateSelectionRange(std::optional<DateRange> range) {
    std::optional<DateRange> normalised;
    if (range) {
        const DateRange days = DateRange::between(range->lower, range->upper);
        // Two instants on one day, such as 09:00 and 17:00, give equal bounds and count as no
        // range.
        if (days.lower != days.upper)
            normalised = days;
    }
    if (normalised == m_selectionRange)
        return;
    setSelectionRange(normalised);
}

RangeRole CalendarViewModel::rangeRole(Date date) const {
    if (!m_selectionRange)
        return RangeRole::none;
    const Date day = date.startOfDay();
    if (!m_selectionRange->contains(day))
        return RangeRole::none;
    if (day == m_selectionRange->lower)
        return RangeRole::start;
    if (day == m_selectionRange->upper)
        return RangeRole::end;
    return RangeRole::middle;
}

int CalendarViewModel::selectedDayCount() const {
    if (!m_selectionRange)
        return 0;
    // daysTo gives the distance between the bounds, so 20 to 22 March is 2, plus one for the
    // closed range: 3 days.
    return int(m_selectionRange->lower.chinaDate().daysTo(m_selectionRange->upper.chinaDate())) + 1;
}

void CalendarViewModel::clickDay(Date date) {
    // Consumed before the anchor check, so the suppression is used up even by a click that would
    // be ignored anyway.
    if (consumeSuppressedTap())
        return;
    const Date day = date.startOfDay();
    // A click on another day than the press began on is ignored; without an anchor it goes
    // through.
    if (m_pressAnchorDate && *m_pressAnchorDate != day)
        return;
    select(day);
}

void CalendarViewModel::setRangeSelectionController(RangeDragCanceller* controller) {
    m_rangeSelectionController = controller;
}

bool CalendarViewModel::cancelRangeSelection() {
    return m_rangeSelectionController && m_rangeSelectionController->cancelActiveDrag();
}

void CalendarViewModel::suppressNextTap() {
    m_suppressTap = true;
}

bool CalendarViewModel::consumeSuppressedTap() {
    return std::exchange(m_suppressTap, false);
}

void CalendarViewModel::clearSuppressedTap() {
    m_suppressTap = false;
}

} // namespace tembrel
