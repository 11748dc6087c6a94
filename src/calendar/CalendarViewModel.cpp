#include "calendar/CalendarViewModel.h"

#include "model/CalendarDateRange.h"
#include "model/MonthLayoutIndex.h"
#include "model/ScrollTuning.h"

#include <algorithm>

namespace tembrel {

namespace {

Date today() {
    return Date::now().startOfDay();
}

int monthIndexOf(Date date) {
    return MonthLayoutIndex::index(date.year(), date.month());
}

} // namespace

CalendarViewModel::CalendarViewModel(QObject* parent)
    : QObject(parent), m_selectedDate(today()), m_centerMonthIndex(MonthLayoutIndex::todayIndex()),
      m_dataRange(MonthLayoutIndex::window(m_centerMonthIndex)), m_retentionRange(m_dataRange),
      m_liveViewportCenter(m_centerMonthIndex) {}

CalendarViewModel::~CalendarViewModel() = default;

void CalendarViewModel::setScrollingToToday(bool value) {
    publish(m_isScrollingToToday, value, &CalendarViewModel::isScrollingToTodayChanged);
}

void CalendarViewModel::setScrollRequest(std::optional<ScrollRequest> request) {
    publish(m_scrollRequest, request, &CalendarViewModel::scrollRequestChanged);
}

void CalendarViewModel::setCenterMonthIndex(int index) {
    // Stored clamped, so no observer ever reads a month outside the calendar.
    publish(m_centerMonthIndex, CalendarDateRange::clamp(index), &CalendarViewModel::centerMonthIndexChanged);
}

void CalendarViewModel::setSelectedDate(Date date) {
    publish(m_selectedDate, date, &CalendarViewModel::selectedDateChanged);
}

void CalendarViewModel::incrementPulseToday() {
    publish(m_pulseToday, m_pulseToday + 1, &CalendarViewModel::pulseTodayChanged);
}

void CalendarViewModel::updateDataWindow(int center, IndexRange range, bool isSettling) {
    using CalendarDateRange::clamp;
    m_liveViewportCenter = clamp(center);
    const IndexRange wanted{clamp(range.lower), clamp(range.upper)};
    if (wanted.upper < wanted.lower)
        return;
    m_dataRange = wanted;
    const IndexRange slack{clamp(wanted.lower - Constants::retentionSlackMonths),
                           clamp(wanted.upper + Constants::retentionSlackMonths)};
    if (isSettling)
        m_retentionRange = slack;
    else
        m_retentionRange = {std::min(slack.lower, m_retentionRange.lower),
                            std::max(slack.upper, m_retentionRange.upper)};
}

void CalendarViewModel::scrollToMonth(Date date, ScrollStyle style) {
    setScrollRequest(ScrollRequest::scroll(monthIndexOf(date), style));
}

void CalendarViewModel::scrollToMonth(int index, ScrollStyle style) {
    setScrollRequest(ScrollRequest::scroll(CalendarDateRange::clamp(index), style));
}

void CalendarViewModel::pageMonth(int delta) {
    setScrollRequest(ScrollRequest::page(delta));
}

void CalendarViewModel::scrollToToday() {
    const Date day = today();
    if (m_selectedDate != day)
        setSelectedDate(day);
    setSelectionRange(std::nullopt);
    incrementPulseToday();
    setScrollRequest(ScrollRequest::today(monthIndexOf(day), ScrollStyle::animated));
}

bool CalendarViewModel::resetToToday() {
    const Date day = today();
    const bool wasToday = m_selectedDate == day;
    setCenterMonthIndex(monthIndexOf(day));
    setSelectedDate(day);
    return wasToday;
}

void CalendarViewModel::prepareForHide() {
    const bool wasToday = resetToToday();
    setSelectionRange(std::nullopt);
    if (!wasToday)
        incrementPulseToday();
    setScrollRequest(ScrollRequest::scroll(m_centerMonthIndex, ScrollStyle::instant));
}

} // namespace tembrel
