/*
 * Presents the month grid to assistive technology as a Qt accessible table with one cell for each
 * real day. The factory function picks the interface by class name, and the interfaces keep no
 * copy of the calendar: they read the views' current inputs and block at every query. Changes
 * travel the other way, when a cell that has stored new inputs hands over its old ones and the
 * difference becomes accessibility events. Name and selection events go out at once, while focus
 * waits for the event loop, through a pending cell shared by the whole grid. Focus here means the
 * calendar's current day, not Qt's widget focus.
 */
#include "panel/views/DayGridAccessible.h"

#include "calendar/DayAccessibleName.h"
#include "panel/views/DayCellView.h"
#include "panel/views/MonthBlockView.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>
#include <utility>

namespace tembrel {

namespace {

constexpr int weekLength = 7;

// Days covered by a range count as selected for a reader even though their own isSelected is
// false.
bool inSelection(const DayCellInputs& inputs) {
    return inputs.isSelected || inputs.rangeRole != RangeRole::none;
}

bool isRangeEnd(RangeRole role) {
    return role == RangeRole::start || role == RangeRole::end;
}

// Where the keyboard (or the pointer) is: the range's moving end, else the selected day.
bool isFocusDay(const DayCellInputs& inputs) {
    // In a range the selected day is the fixed end, so focus belongs to the unselected one. With
    // the 10th selected as start and the 14th as end, the 10th gives false and the 14th true; with
    // no range, the selected day gives true.
    return inputs.isSelected ? inputs.rangeRole == RangeRole::none : isRangeEnd(inputs.rangeRole);
}

// The window check keeps a calendar in an inactive window from claiming the focus.
bool isFocused(const DayCellView& cell) {
    return isFocusDay(cell.inputs()) && cell.isActiveWindow();
}

// One day of a built month: a table cell at its week row and weekday column.
class DayCellAccessible final : public QAccessibleWidget, public QAccessibleTableCellInterface {
public:
    explicit DayCellAccessible(DayCellView* cell) : QAccessibleWidget(cell, QAccessible::Cell) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const DayCellInputs& in = cell()->inputs();
            return DayAccessibleName::day(in.day, in.isSelected, in.rangeRole);
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = isSelected();
        s.focusable = true;
        // Replaces the widget's own focus flag, so that this state agrees with focusChild() and
        // the focus events.
        s.focused = isFocused(*cell());
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast matters because the result is a void pointer: the table-cell base lies at
        // another address than the first base, and a plain this would be read as the wrong type.
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    bool isSelected() const override { return inSelection(cell()->inputs()); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // Column and row both derive from gridIndex: 16 gives column 2 and row 2, counted from 0.
    int columnIndex() const override { return cell()->inputs().day.gridIndex % weekLength; }
    int rowIndex() const override { return cell()->inputs().day.gridIndex / weekLength; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    // Relies on the cell being a direct child of its month's widget, whose interface is the table.
    QAccessibleInterface* table() const override { return parent(); }

private:
    DayCellView* cell() const { return static_cast<DayCellView*>(widget()); }
};

// A built month: a table of its week rows, whose children are its real days in reading order
// (the blanks of the neighbouring months are no cells).
class MonthBlockAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit MonthBlockAccessible(MonthBlockView* view) : QAccessibleWidget(view, QAccessible::Table) {}

    QString text(QAccessible::Text t) const override {
        // A month without weeks has no year and month to announce yet, so it falls back to the
        // widget's own text.
        if (t == QAccessible::Name && !block().weeks.empty())
            return DayAccessibleName::month(block().year, block().month);
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.extSelectable = true; // Shift with the arrows, or a drag, selects a range
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Child indices count real days, unlike table positions: if a month begins after three blanks,
    // its first day is child 0 but sits at row 0, column 3. The count, child() and indexOfChild()
    // must all use days() to agree.
    int childCount() const override { return int(days().size()); }

    QAccessibleInterface* child(int index) const override {
        const std::vector<DayCellView*> cells = days();
        if (index < 0 || index >= int(cells.size()))
            return nullptr;
        return QAccessible::queryAccessibleInterface(cells[std::size_t(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<DayCellView*> cells = days();
        // A null child searches for a null pointer, which days() leaves out, so the answer is -1.
        const auto found = std::find(cells.begin(), cells.end(), child ? child->object() : nullptr);
        return found == cells.end() ? -1 : int(found - cells.begin());
    }

    QAccessibleInterface* focusChild() const override {
        for (DayCellView* cell : days())
            if (isFocused(*cell))
                return QAccessible::queryAccessibleInterface(cell);
        return nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }

    // A blank position yields null, although rowCount() and columnCount() include it.
    QAccessibleInterface* cellAt(int row, int column) const override {
        DayCellView* cell = view()->cell(row, column);
        return cell ? QAccessible::queryAccessibleInterface(cell) : nullptr;
    }

    int selectedCellCount() const override { return int(selectedCells().size()); }

    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> selected;
        for (DayCellView* cell : days())
            if (inSelection(cell->inputs()))
                selected << QAccessible::queryAccessibleInterface(cell);
        return selected;
    }

    QString columnDescription(int column) const override { return DayAccessibleName::column(column); }
    QString rowDescription(int) const override { return QString(); }
    int columnCount() const override { return weekLength; }
    int rowCount() const override { return int(block().weeks.size()); }
    // Days are selected one by one or as a run of days, never as whole rows or columns.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // False tells the caller that the request was refused; the table interface cannot change the
    // calendar's selection.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    MonthBlockView* view() const { return static_cast<MonthBlockView*>(widget()); }
    const MonthBlock& block() const { return view()->block(); }

    // Collected anew on each call, row by row, so the list follows the block now shown.
    std::vector<DayCellView*> days() const {
        std::vector<DayCellView*> cells;
        for (int row = 0; row < rowCount(); ++row)
            for (int column = 0; column < weekLength; ++column)
                if (DayCellView* cell = view()->cell(row, column))
                    cells.push_back(cell);
        return cells;
    }
};

} // namespace

// Comparing with the meta-object's name keeps the namespace in the key, and a match is what makes
// the static casts valid. Null lets Qt try another factory; a returned interface passes into Qt's
// ownership.
QAccessibleInterface* dayGridAccessible(const QString& key, QObject* object) {
    if (key == QLatin1String(DayCellView::staticMetaObject.className()))
        return new DayCellAccessible(static_cast<DayCellView*>(object));
    if (key == QLatin1String(MonthBlockView::staticMetaObject.className()))
        return new MonthBlockAccessible(static_cast<MonthBlockView*>(object));
    return nullptr;
}

namespace {

// Taking an rvalue lets callers pass a temporary, which lives until the update call returns.
void send(QAccessibleEvent&& event) {
    QAccessible::updateAccessibility(&event);
}

// The model announces a move in steps (the range goes, then the selected day moves), each of
// which refreshes the cells; the focus goes to the cell that holds it once the turn is over.
void focusSoon(DayCellView& cell) {
    // Shared by all cells, so one turn yields at most one focus event. The QPointer turns null if
    // the cell is destroyed before the timer fires.
    static QPointer<DayCellView> pending;
    static bool scheduled = false;
    pending = &cell;
    // The first request starts the timer; later ones in the same turn just replace the pending
    // cell, so the last wins.
    if (std::exchange(scheduled, true))
        return;
    QTimer::singleShot(0, [] {
        // Cleared before the event is sent, so a request made while it is handled can schedule a
        // new turn.
        scheduled = false;
        DayCellView* focus = std::exchange(pending, nullptr);
        // Checked again because the cell may have been hidden or lost the focus day since it
        // asked.
        if (focus && focus->isVisible() && isFocused(*focus))
            send(QAccessibleEvent(focus, QAccessible::Focus));
    });
}

} // namespace

DayCellAnnouncement dayCellAnnouncement(const DayCellInputs& before, const DayCellInputs& now) {
    // The name is built from the day, selection and range role, so a change in one of these
    // renames the cell. When a selected day becomes a range's start, its name changes but its
    // selection does not; the focus is taken just by a cell that did not hold it before.
    return {.nameChanged = before.isSelected != now.isSelected || before.rangeRole != now.rangeRole ||
                           before.day != now.day,
            .selectionChanged = inSelection(before) != inSelection(now),
            .takesFocus = isFocusDay(now) && !isFocusDay(before)};
}

// The cell must already hold its new inputs, since they are compared with the old ones here.
// Without an active accessibility client, or for a hidden cell, nothing is compared or sent.
void announceDayCellChange(DayCellView& cell, const DayCellInputs& before) {
    if (!QAccessible::isActive() || !cell.isVisible())
        return;
    const DayCellAnnouncement announcement = dayCellAnnouncement(before, cell.inputs());
    if (announcement.nameChanged)
        send(QAccessibleEvent(&cell, QAccessible::NameChanged));
    // Readers hear these as the cell's selected state going on or off.
    if (announcement.selectionChanged)
        send(QAccessibleEvent(&cell, inSelection(cell.inputs()) ? QAccessible::SelectionAdd
                                                                : QAccessible::SelectionRemove));
    if (announcement.takesFocus)
        focusSoon(cell);
}

} // namespace tembrel
