#pragma once

#include "model/Date.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

namespace tembrel {

class CalendarViewModel;

// The panel's keys beyond T and Escape: the arrows move the selected day by a day or a week,
// Page Up and Page Down by a month, Shift with any of them extends a range from the selected
// day as a drag would, Home goes back to today and Enter opens the system calendar. Everything
// goes through the view model, so the grid, the header's day count and the hero follow exactly
// as they do for the pointer. Days stay within 1901-01-01 ... 2099-12-31. The panel finds it
// among the objects of its window, where the views that know the list and the hero put it.
// Main thread only.
class CalendarKeyboardNavigation : public QObject {
    Q_OBJECT

public:
    // A stretch of the month canvas, y downwards from the top of January 1901.
    struct CanvasSpan {
        double top = 0;
        double bottom = 0;
    };
    // The stretch the month list shows now; none while the list has no size.
    using Viewport = std::function<std::optional<CanvasSpan>()>;

    enum class Move { previousDay, nextDay, previousWeek, nextWeek, previousMonth, nextMonth };

    explicit CalendarKeyboardNavigation(CalendarViewModel& vm, QObject* parent = nullptr);

    // Without a viewport a day counts as out of view once it leaves the committed centre month.
    void setViewport(Viewport viewport);
    // What Enter does, the hero card's action; without one Enter passes on.
    void setOpenSystemCalendar(std::function<void()> open);

    // True when the key was taken. Nothing is taken while the mouse holds a day or with a
    // modifier other than Shift (which only the moves accept).
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);

    // Moves the selected day, or with `extend` the range's far end (the selected day stays
    // its anchor, as the press day does in a drag). The list follows: a month move centres
    // the new month, a day or week move scrolls only once the day has left the view.
    void move(Move move, bool extend);

    // The day a move from `day` lands on, held within the calendar; a month move keeps the
    // day of the month where the month has it, else takes its last day.
    static Date target(Date day, Move move);
    // The canvas stretch of the week row that shows a day.
    static CanvasSpan rowSpan(Date day);

private:
    // The range's end away from the selected day; the selected day itself without a range.
    Date extent() const;
    bool isInView(Date day) const;

    QPointer<CalendarViewModel> m_vm;
    Viewport m_viewport;
    std::function<void()> m_openSystemCalendar;
};

} // namespace tembrel
