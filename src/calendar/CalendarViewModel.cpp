/*
 * Holds the panel's selection, press and scroll state and announces changes through publish, which
 * emits on every call, even for an equal value. Pointer input runs from beginPress through
 * updateSelectionRange and endPress to clickDay; the keyboard uses select and
 * updateSelectionRange. Scrolling is never done here: a ScrollRequest is stored for the list to
 * take and clear. Showing and hiding the panel both go through resetToToday. Hero texts and the
 * agenda are computed on demand from the selection and the data service.
 */
#include "calendar/CalendarViewModel.h"

#include "model/CalendarDateRange.h"
#include "model/HeroTexts.h"
#include "model/MonthLayoutIndex.h"

#include <utility>

namespace tembrel {

namespace {

Date today() {
    return Date::now().startOfDay();
}

int monthIndexOf(Date date) {
    return MonthLayoutIndex::index(date.year(), date.month());
}

} // namespace

// m_monthBlocks is built from m_centerMonthIndex, so it must stay declared after it; members are
// initialised in declaration order.
CalendarViewModel::CalendarViewModel(CalendarDataService& service, QObject* parent)
    : QObject(parent), m_service(service), m_selectedDate(today()),
      m_centerMonthIndex(MonthLayoutIndex::todayIndex()), m_monthBlocks(service, m_centerMonthIndex) {}

CalendarViewModel::~CalendarViewModel() = default;

void CalendarViewModel::setShowLunarInGrid(bool show) {
    publish(m_showLunarInGrid, show, &CalendarViewModel::showLunarInGridChanged);
}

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

// Stores the date as it comes. select and beginPress clamp it first, and the other callers pass
// the start of today.
void CalendarViewModel::setSelectedDate(Date date) {
    publish(m_selectedDate, date, &CalendarViewModel::selectedDateChanged);
}

// A counter, not a flag, so two requests in a row still give two different values.
void CalendarViewModel::incrementPulseToday() {
    publish(m_pulseToday, m_pulseToday + 1, &CalendarViewModel::pulseTodayChanged);
}

QString CalendarViewModel::heroTitleText() const {
    return HeroTexts::title(m_selectedDate);
}

QStringList CalendarViewModel::heroSubtitleItems() const {
    return HeroTexts::subtitleItems(m_selectedDate, m_service);
}

QString CalendarViewModel::heroSubtitleText() const {
    return HeroTexts::subtitle(heroSubtitleItems());
}

QStringList CalendarViewModel::heroAnniversaryLines() const {
    return HeroTexts::anniversaryLines(m_selectedDate, m_service);
}

QString CalendarViewModel::heroHolidayNotice() const {
    return HeroTexts::holidayNotice(m_selectedDate, m_service);
}

// An empty list means subscribed calendars without events in the span, which differs from nullopt.
// A single day is asked for as a span with both ends on it.
std::optional<std::vector<AgendaItem>> CalendarViewModel::agenda() const {
    const CalendarDataService::EventSnapshot events = m_service.eventSnapshot();
    if (!events)
        return std::nullopt;
    if (m_selectionRange)
        return events->agenda(m_selectionRange->lower.chinaDate(), m_selectionRange->upper.chinaDate());
    const QDate day = m_selectedDate.chinaDate();
    return events->agenda(day, day);
}

QString CalendarViewModel::heroGanZhiLabel() const {
    return HeroTexts::ganZhiLabel(m_selectedDate);
}

QString CalendarViewModel::heroZodiacLabel() const {
    return HeroTexts::zodiacLabel(m_selectedDate);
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

// Unlike resetToToday this leaves the centre month alone and only orders an animated scroll. It
// pulses even when today was already selected, so the user always gets an answer.
void CalendarViewModel::scrollToToday() {
    const Date day = today();
    // Checked here because the setter would announce an equal day too.
    if (m_selectedDate != day)
        setSelectedDate(day);
    setSelectionRange(std::nullopt);
    incrementPulseToday();
    setScrollRequest(ScrollRequest::today(monthIndexOf(day), ScrollStyle::animated));
}

// The comparison has to come before the assignment, after which it would always hold. The centre
// month is set first, so receivers of selectedDateChanged already read the new one.
bool CalendarViewModel::resetToToday() {
    const Date day = today();
    const bool wasToday = m_selectedDate == day;
    setCenterMonthIndex(monthIndexOf(day));
    setSelectedDate(day);
    return wasToday;
}

void CalendarViewModel::bootstrapForDisplay(std::function<void()> completion) {
    const bool wasToday = resetToToday();
    if (!wasToday)
        incrementPulseToday();
    setSelectionRange(std::nullopt);

    // The first grids then find the solar terms of their years in memory.
    const IndexRange warm = MonthLayoutIndex::window(m_centerMonthIndex, 12);
    for (int i = warm.lower; i <= warm.upper; ++i) {
        const YearMonth ym = MonthLayoutIndex::yearMonth(i);
        m_service.solarTerms(Date::from(ym.year, ym.month, 1).startOfMonth());
    }

    // resetToToday has just put the centre on today's month, so this order needs no date of its
    // own.
    setScrollRequest(ScrollRequest::scroll(m_centerMonthIndex, ScrollStyle::instant));
    // The service runs this on the main thread, where the pointer tells whether the cache is gone.
    m_service.bootstrap([blocks = QPointer(&m_monthBlocks), completion = std::move(completion)] {
        // The callback captures the cache's guarded pointer and not the model, since the panel's
        // model may be destroyed before the service answers. The cache is reloaded first so that
        // the completion runs after it.
        if (blocks)
            blocks->reloadAfterHolidayData();
        if (completion)
            completion();
    });
}

// Resetting now means the next bootstrapForDisplay finds today selected and does not pulse again,
// unless the date or the selection changed in between.
void CalendarViewModel::prepareForHide() {
    const bool wasToday = resetToToday();
    setSelectionRange(std::nullopt);
    if (!wasToday)
        incrementPulseToday();
    setScrollRequest(ScrollRequest::scroll(m_centerMonthIndex, ScrollStyle::instant));
}

void CalendarViewModel::setSelectionRange(std::optional<DateRange> range) {
    publish(m_selectionRange, range, &CalendarViewModel::selectionRangeChanged);
}

void CalendarViewModel::setPressedDate(std::optional<Date> date) {
    publish(m_pressedDate, date, &CalendarViewModel::pressedDateChanged);
}

// The range goes before the day changes, so receivers of selectedDateChanged never see the new day
// beside an old range.
void CalendarViewModel::select(Date date) {
    const Date day = CalendarDateRange::clamp(date);
    setSelectionRange(std::nullopt);
    setSelectedDate(day);
}

void CalendarViewModel::clearSelectionRange() {
    setSelectionRange(std::nullopt);
}

// Without a date the press hit no day: anchor, pressed day and range are cleared, but the selected
// day stays.
void CalendarViewModel::beginPress(std::optional<Date> date) {
    const std::optional<Date> anchor =
        date ? std::optional<Date>(CalendarDateRange::clamp(*date)) : std::nullopt;
    // Kept apart from the pressed date because clickDay still needs it after endPress has cleared
    // that one.
    m_pressAnchorDate = anchor;
    setPressedDate(anchor);
    setSelectionRange(std::nullopt);
    // Spares receivers an announcement when the press lands on the day already selected.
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
        // A range pulled from the 10th to the 12th and back to the 10th has equal ends here, so
        // normalised stays empty and the range is cleared.
        if (days.lower != days.upper)
            normalised = days;
    }
    // publish does not compare, so without this check repeated calls for the same days would each
    // make the receivers redraw.
    if (normalised == m_selectionRange)
        return;
    setSelectionRange(normalised);
}

// Start and end cannot be the same day, because updateSelectionRange is the one place that stores
// a range and it refuses a single day.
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
    // daysTo counts steps between days: from the 10th to the 12th is 2, and adding 1 counts both
    // ends.
    return int(m_selectionRange->lower.chinaDate().daysTo(m_selectionRange->upper.chinaDate())) + 1;
}

void CalendarViewModel::clickDay(Date date) {
    // Comes first so that the flag is used up by this click whatever day it lands on.
    if (consumeSuppressedTap())
        return;
    const Date day = date.startOfDay();
    // Pressed on the 10th and released on the 11th, the click is ignored and the 10th, selected by
    // beginPress, stays. With no anchor set the click goes through.
    if (m_pressAnchorDate && *m_pressAnchorDate != day)
        return;
    select(day);
}

// Not owned; the QPointer becomes null when the controller is destroyed, and cancelRangeSelection
// then returns false.
void CalendarViewModel::setRangeSelectionController(RangeDragCanceller* controller) {
    m_rangeSelectionController = controller;
}

bool CalendarViewModel::cancelRangeSelection() {
    return m_rangeSelectionController && m_rangeSelectionController->cancelActiveDrag();
}

void CalendarViewModel::suppressNextTap() {
    m_suppressTap = true;
}

// Reads and resets in one step, so one suppression drops one click at most.
bool CalendarViewModel::consumeSuppressedTap() {
    return std::exchange(m_suppressTap, false);
}

// For a drag that no click follows; a flag left set would swallow the next real click.
void CalendarViewModel::clearSuppressedTap() {
    m_suppressTap = false;
}

} // namespace tembrel
