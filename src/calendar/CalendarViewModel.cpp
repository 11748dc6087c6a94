#include "calendar/CalendarViewModel.h"

#include "model/CalendarDateRange.h"
#include "model/HeroTexts.h"
#include "model/MonthLayoutIndex.h"
#include "model/ScrollTuning.h"
#include "preferences/AppNotifications.h"
#include "preferences/AppSettings.h"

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

CalendarViewModel::CalendarViewModel(CalendarDataService& service, QObject* parent)
    : QObject(parent), m_service(service), m_selectedDate(today()),
      m_showLunarInGrid(AppSettings::shared().showLunarInGrid()),
      m_centerMonthIndex(MonthLayoutIndex::todayIndex()),
      m_dataRange(MonthLayoutIndex::window(m_centerMonthIndex)), m_retentionRange(m_dataRange),
      m_liveViewportCenter(m_centerMonthIndex) {
    // Bound to this model, so the subscription ends with it.
    connect(&AppNotifications::shared(), &AppNotifications::menuBarSettingsDidChange, this, [this] {
        publish(m_showLunarInGrid, AppSettings::shared().showLunarInGrid(),
                &CalendarViewModel::showLunarInGridChanged);
    });
}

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

QString CalendarViewModel::heroTitleText() const {
    return HeroTexts::title(m_selectedDate);
}

QStringList CalendarViewModel::heroSubtitleItems() const {
    return HeroTexts::subtitleItems(m_selectedDate, m_service);
}

QString CalendarViewModel::heroSubtitleText() const {
    return HeroTexts::subtitle(heroSubtitleItems());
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

    setScrollRequest(ScrollRequest::scroll(m_centerMonthIndex, ScrollStyle::instant));
    m_service.bootstrap([model = QPointer(this), completion = std::move(completion)] {
        if (model)
            model->reloadMonthBlocksAfterHolidayData();
        if (completion)
            completion();
    });
}

void CalendarViewModel::prepareForHide() {
    const bool wasToday = resetToToday();
    setSelectionRange(std::nullopt);
    if (!wasToday)
        incrementPulseToday();
    setScrollRequest(ScrollRequest::scroll(m_centerMonthIndex, ScrollStyle::instant));
}

} // namespace tembrel
