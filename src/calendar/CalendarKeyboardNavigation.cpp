/*
 * Turns key presses into calls on the calendar view model and holds no selection of its own.
 * handleKey filters modifiers and maps the key to a Move; move works out the new day with target,
 * selects it or extends the range to it, and then asks for a scroll if needed. The starting day is
 * read back from the model each time, so keyboard and pointer can take turns on one selection.
 * Visibility is judged in canvas coordinates when a viewport is set and known, else by the centre
 * month.
 */
#include "calendar/CalendarKeyboardNavigation.h"

#include "calendar/CalendarViewModel.h"
#include "model/CalendarDateRange.h"
#include "model/MonthLayoutIndex.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tembrel {

namespace {

std::optional<CalendarKeyboardNavigation::Move> moveForKey(int key) {
    using Move = CalendarKeyboardNavigation::Move;
    switch (key) {
    case Qt::Key_Left:
        return Move::previousDay;
    case Qt::Key_Right:
        return Move::nextDay;
    case Qt::Key_Up:
        return Move::previousWeek;
    case Qt::Key_Down:
        return Move::nextWeek;
    case Qt::Key_PageUp:
        return Move::previousMonth;
    case Qt::Key_PageDown:
        return Move::nextMonth;
    default:
        return std::nullopt;
    }
}

bool isMonthMove(CalendarKeyboardNavigation::Move move) {
    using Move = CalendarKeyboardNavigation::Move;
    return move == Move::previousMonth || move == Move::nextMonth;
}

int monthIndexOf(Date day) {
    return MonthLayoutIndex::index(day.year(), day.month());
}

} // namespace

CalendarKeyboardNavigation::CalendarKeyboardNavigation(CalendarViewModel& vm, QObject* parent)
    : QObject(parent), m_vm(&vm) {}

void CalendarKeyboardNavigation::setViewport(Viewport viewport) {
    m_viewport = std::move(viewport);
}

void CalendarKeyboardNavigation::setOpenSystemCalendar(std::function<void()> open) {
    m_openSystemCalendar = std::move(open);
}

bool CalendarKeyboardNavigation::handleKey(int key, Qt::KeyboardModifiers modifiers) {
    // Arrow keys arrive with the keypad flag on some platforms; it changes nothing here.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    // m_vm turns null when the model is destroyed; keys are then passed on.
    if (!m_vm || m_vm->pressedDate() || (held & ~Qt::ShiftModifier))
        return false;
    const bool shift = held.testFlag(Qt::ShiftModifier);
    // A move key counts as taken even when the day cannot move, as at the end of the calendar.
    if (const std::optional<Move> step = moveForKey(key)) {
        move(*step, shift);
        return true;
    }
    if (shift)
        return false;
    switch (key) {
    case Qt::Key_Home:
        m_vm->scrollToToday();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_openSystemCalendar)
            return false;
        m_openSystemCalendar();
        return true;
    default:
        return false;
    }
}

// With the 10th selected and a range up to the 12th, extending by nextDay gives 10 to 13.
// Extending by previousDay twice instead gives 10 to 11 and then the 10th alone, which the model
// stores as no range. Without extend the move starts at the selected day and select() drops the
// range.
void CalendarKeyboardNavigation::move(Move move, bool extend) {
    if (!m_vm)
        return;
    const Date anchor = m_vm->selectedDate().startOfDay();
    const Date from = extend ? extent() : anchor;
    const Date to = target(from, move);
    // Equal only where the clamp in target held the day back; selection, range and scroll position
    // then stay as they are.
    if (to == from)
        return;
    if (extend)
        m_vm->updateSelectionRange(DateRange::between(anchor, to));
    else
        m_vm->select(to);
    if (isMonthMove(move) || !isInView(to))
        m_vm->scrollToMonth(to, ScrollStyle::animated);
}

Date CalendarKeyboardNavigation::target(Date day, Move move) {
    // By Move: previous and next day, week, month.
    struct Step {
        int days;
        int months;
    };
    // Indexed by the value of Move, so the rows must keep the order of the enum.
    static constexpr std::array<Step, 6> steps{{{-1, 0}, {1, 0}, {-7, 0}, {7, 0}, {0, -1}, {0, 1}}};
    const Step step = steps[std::size_t(move)];
    // addMonths shortens the day where needed: 31 March goes back to 28 February, or 29 in a leap
    // year. The next step back starts from there and gives 28 January, not the 31st.
    const QDate to = day.chinaDate().addMonths(step.months).addDays(step.days);
    static const QDate first(CalendarDateRange::minYear, 1, 1);
    static const QDate last(CalendarDateRange::maxYear, 12, 31);
    // From 1901-01-15 a month back would be 1900-12-15; the clamp makes it 1901-01-01.
    return Date::dayStart(std::clamp(to, first, last));
}

CalendarKeyboardNavigation::CanvasSpan CalendarKeyboardNavigation::rowSpan(Date day) {
    const MonthLayoutIndex& layout = MonthLayoutIndex::shared();
    const int index = monthIndexOf(day);
    // With a leading offset of 3, the 20th gives (3 + 20 - 1) / 7 = 3, the fourth row counted from
    // 0.
    const int row = (MonthLayoutIndex::leadingOffset(index) + day.day() - 1) / 7;
    const double top = layout.topY(index) + MonthLayoutIndex::titleHeight + row * MonthLayoutIndex::rowHeight;
    return {top, top + MonthLayoutIndex::rowBoxHeight};
}

// Relies on the selected day being one end of the range. If it is neither end, the selected day is
// returned and the extension starts afresh from it.
Date CalendarKeyboardNavigation::extent() const {
    const Date anchor = m_vm->selectedDate().startOfDay();
    const std::optional<DateRange> range = m_vm->selectionRange();
    if (!range)
        return anchor;
    if (range->lower == anchor)
        return range->upper;
    if (range->upper == anchor)
        return range->lower;
    return anchor;
}

bool CalendarKeyboardNavigation::isInView(Date day) const {
    const std::optional<CanvasSpan> shown = m_viewport ? m_viewport() : std::nullopt;
    if (!shown)
        return monthIndexOf(day) == m_vm->centerMonthIndex();
    const CanvasSpan row = rowSpan(day);
    // The whole row must show; one cut off at either edge counts as out of view and causes a
    // scroll.
    return row.top >= shown->top && row.bottom <= shown->bottom;
}

} // namespace tembrel
