#pragma once

#include "calendar/DateRange.h"
#include "calendar/MainThreadInbox.h"
#include "calendar/RangeDragCanceller.h"
#include "calendar/RangeRole.h"
#include "calendar/ScrollRequest.h"
#include "calendar/SerialQueue.h"
#include "model/CalendarDataService.h"
#include "model/Date.h"
#include "model/IndexRange.h"
#include "model/MonthBlock.h"
#include "model/MonthLayoutIndex.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace tembrel {

// The one model behind the calendar panel: the selected day and range, the press state,
// the scroll orders for the month list, the small values the panel's views draw from, and
// the cache of built month grids. Used on the main thread only; month grids are also built
// on the model's own worker ("com.tembrel.monthbuild"), whose results are applied back on
// the main thread. Every setter announces its assignment, also of an equal value, unless a
// member says it compares.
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

    // Months the viewport wants loaded now, and the wider window whose blocks may stay.
    IndexRange dataRange() const { return m_dataRange; }
    IndexRange retentionRange() const { return m_retentionRange; }
    // While scrolling the retention window only grows (the hull of all recent wishes);
    // once the scroll settles it shrinks to the data range and its slack.
    void updateDataWindow(int center, IndexRange range, bool isSettling = false);

    // Month blocks. A month is absent, pending (built in the background), or cached; the
    // synchronous paths (ensure, prewarm) ignore pending builds, and a background result
    // never replaces a cached block.
    std::optional<MonthBlock> cachedMonthBlock(int index) const;
    MonthBlock ensureMonthBlock(int index);
    void requestMonthBlock(int index);
    void prewarmMonthBlocks(int radius = MonthLayoutIndex::windowRadius);
    // Skipped while the cache holds no more months than the range spans.
    void evictMonthBlocks(IndexRange except);
    // Rebuilds the cached months (and those around the live centre) with the new holiday
    // marks, in the background.
    void reloadMonthBlocksAfterHolidayData();
    const std::set<int>& pendingBuilds() const { return m_pendingBuilds; }
    int holidayDataRevision() const { return m_holidayDataRevision; }

    // Whether the day cells show their lunar or holiday line; follows the setting.
    bool showLunarInGrid() const { return m_showLunarInGrid; }

    // The hero card's texts for the selected day.
    QString heroTitleText() const;
    QStringList heroSubtitleItems() const;
    QString heroSubtitleText() const;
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
    // A block for the month has been put into the cache.
    void monthBlockReady(int index);
    // The month's block has been taken out of the cache.
    void monthBlockEvicted(int index);

    void selectedDateChanged();
    void pulseTodayChanged();
    void isScrollingToTodayChanged();
    void scrollRequestChanged();
    void centerMonthIndexChanged();
    void selectionRangeChanged();
    void pressedDateChanged();
    void showLunarInGridChanged();
    void holidayDataRevisionChanged();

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
    void storeMonthBlock(MonthBlock block);
    void applyBuiltMonthBlock(MonthBlock block);
    void applyReloadedMonthBlocks(std::map<int, MonthBlock> fresh);

    CalendarDataService& m_service;
    Date m_selectedDate;
    int m_pulseToday = 0;
    bool m_isScrollingToToday = false;
    std::optional<ScrollRequest> m_scrollRequest;
    bool m_showLunarInGrid;
    int m_holidayDataRevision = 0;
    int m_centerMonthIndex = 0;
    std::map<int, MonthBlock> m_monthBlocksCache;
    std::set<int> m_pendingBuilds;
    IndexRange m_dataRange;
    IndexRange m_retentionRange;
    int m_liveViewportCenter = 0;

    std::optional<DateRange> m_selectionRange;
    std::optional<Date> m_pressAnchorDate;
    std::optional<Date> m_pressedDate;
    QPointer<RangeDragCanceller> m_rangeSelectionController;
    bool m_suppressTap = false;

    // Where the worker hands its results back; they run on the main thread while the model
    // lives, and are dropped with it.
    MainThreadInbox m_completions;
    // Last, so that it goes first: its worker stops (dropping what has not started) while
    // the rest of the model still exists for the task that is running.
    SerialQueue m_buildQueue{QStringLiteral("com.tembrel.monthbuild")};
};

} // namespace tembrel
