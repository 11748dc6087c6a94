#pragma once

#include "calendar/DateRange.h"
#include "calendar/MonthBlockCache.h"
#include "calendar/RangeDragCanceller.h"
#include "calendar/RangeRole.h"
#include "calendar/ScrollRequest.h"
#include "model/CalendarDataService.h"
#include "model/Date.h"
#include "model/EventDays.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tembrel {

// The one model behind the calendar panel: the selected day and range, the press state,
// the scroll orders for the month list and the small values the panel's views draw from; it
// owns the month list's cache of built grids. Used on the main thread only. Every setter
// announces its assignment, also of an equal value, unless a member says it compares.
class CalendarViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(tembrel::Date selectedDate READ selectedDate NOTIFY selectedDateChanged)
    Q_PROPERTY(int pulseToday READ pulseToday NOTIFY pulseTodayChanged)
    Q_PROPERTY(bool isScrollingToToday READ isScrollingToToday WRITE setScrollingToToday NOTIFY
                   isScrollingToTodayChanged)
    Q_PROPERTY(std::optional<tembrel::ScrollRequest> scrollRequest READ scrollRequest WRITE setScrollRequest
                   NOTIFY scrollRequestChanged)
    Q_PROPERTY(
        int centerMonthIndex READ centerMonthIndex WRITE setCenterMonthIndex NOTIFY centerMonthIndexChanged)
    Q_PROPERTY(
        std::optional<tembrel::DateRange> selectionRange READ selectionRange NOTIFY selectionRangeChanged)
    Q_PROPERTY(std::optional<tembrel::Date> pressedDate READ pressedDate NOTIFY pressedDateChanged)

public:
    // Day annotations come from `service`, which must outlive the model; the product passes
    // the shared one. "Today" is always read from Clock::current().
    explicit CalendarViewModel(CalendarDataService& service = CalendarDataService::shared(),
                               QObject* parent = nullptr);
    ~CalendarViewModel() override;

    Date selectedDate() const { return m_selectedDate; }
    // Each increment asks today's cell to play its pulse.
    int pulseToday() const { return m_pulseToday; }
    // True while a back-to-today order runs as an animated scroll; set by the month list.
    bool isScrollingToToday() const { return m_isScrollingToToday; }
    void setScrollingToToday(bool value);
    std::optional<ScrollRequest> scrollRequest() const { return m_scrollRequest; }
    // The month list clears the order once it has taken it.
    void setScrollRequest(std::optional<ScrollRequest> request);
    // The month at the viewport centre as last committed; always a valid month index.
    int centerMonthIndex() const { return m_centerMonthIndex; }
    void setCenterMonthIndex(int index);

    // The built month grids, around the centre month at first.
    MonthBlockCache& monthBlocks() { return m_monthBlocks; }
    const MonthBlockCache& monthBlocks() const { return m_monthBlocks; }

    // Whether the day cells show their lunar or holiday line; the owner sets it from the
    // user's setting (on when never set).
    bool showLunarInGrid() const { return m_showLunarInGrid; }
    void setShowLunarInGrid(bool show);

    // The hero card's texts for the selected day.
    QString heroTitleText() const;
    QStringList heroSubtitleItems() const;
    QString heroSubtitleText() const;
    QStringList heroAnniversaryLines() const;
    // The quiet line of a year whose holidays are not published yet; empty otherwise. It changes
    // with the selected day and with the holiday data (MonthBlockCache::holidayDataRevisionChanged).
    QString heroHolidayNotice() const;
    // The agenda under the hero card: the selected range's events, else the selected day's;
    // nullopt while no visible calendar is subscribed (the panel then shows no agenda at all).
    std::optional<std::vector<AgendaItem>> agenda() const;
    QString heroGanZhiLabel() const;
    QString heroZodiacLabel() const;

    void scrollToMonth(Date date, ScrollStyle style);
    void scrollToMonth(int index, ScrollStyle style);
    void pageMonth(int delta);
    void scrollToToday();

    // Called when the panel hides: back to today, and the hidden list already placed on
    // today's month for the next opening.
    void prepareForHide();
    // Called when the panel is about to show: back to today with a pulse if the day moved,
    // solar terms warmed for the months around it, the list placed on today's month, and a
    // holiday refresh whose arrival rebuilds the cached months before the completion runs.
    // The completion runs on the main thread's event loop, also when the model is gone by
    // then, and never without an event loop.
    void bootstrapForDisplay(std::function<void()> completion = {});

    // Selection and presses. A click, a press and a drag on the days are told apart so:
    // beginPress on mouse down; suppressNextTap and updateSelectionRange once the press
    // has become a drag; endPress on mouse up; the click that follows is dropped while
    // consumeSuppressedTap() says so.
    std::optional<DateRange> selectionRange() const { return m_selectionRange; }
    std::optional<Date> pressAnchorDate() const { return m_pressAnchorDate; }
    std::optional<Date> pressedDate() const { return m_pressedDate; }
    void select(Date date);
    void clearSelectionRange();
    void beginPress(std::optional<Date> date);
    void endPress();
    // A one-day range means no range; an equal range announces nothing.
    void updateSelectionRange(std::optional<DateRange> range);
    RangeRole rangeRole(Date date) const;
    // The days the range spans, both ends counted; 0 without a range.
    int selectedDayCount() const;
    // The day cell's click: dropped when it ends a drag or the press began on another day.
    void clickDay(Date date);

    RangeDragCanceller* rangeSelectionController() const { return m_rangeSelectionController; }
    void setRangeSelectionController(RangeDragCanceller* controller);
    // True when a drag was in progress and has been cancelled.
    bool cancelRangeSelection();
    void suppressNextTap();
    bool consumeSuppressedTap();
    void clearSuppressedTap();

Q_SIGNALS:
    void selectedDateChanged();
    void pulseTodayChanged();
    void isScrollingToTodayChanged();
    void scrollRequestChanged();
    void centerMonthIndexChanged();
    void selectionRangeChanged();
    void pressedDateChanged();
    void showLunarInGridChanged();

private:
    // Assigns a published value and announces it, equal or not.
    template <typename T> void publish(T& field, T value, void (CalendarViewModel::*changed)()) {
        field = std::move(value);
        Q_EMIT(this->*changed)();
    }
    void setSelectedDate(Date date);
    void setSelectionRange(std::optional<DateRange> range);
    void setPressedDate(std::optional<Date> date);
    void incrementPulseToday();
    // Selects today and centres its month; gives whether today was already selected.
    bool resetToToday();

    CalendarDataService& m_service;
    Date m_selectedDate;
    int m_pulseToday = 0;
    bool m_isScrollingToToday = false;
    std::optional<ScrollRequest> m_scrollRequest;
    bool m_showLunarInGrid = true;
    int m_centerMonthIndex = 0;

    std::optional<DateRange> m_selectionRange;
    std::optional<Date> m_pressAnchorDate;
    std::optional<Date> m_pressedDate;
    QPointer<RangeDragCanceller> m_rangeSelectionController;
    bool m_suppressTap = false;

    MonthBlockCache m_monthBlocks;
};

} // namespace tembrel
