#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

namespace tembrel {

class CalendarViewModel;
class MonthBlockView;

// The month grids of the month list, lent to the slots that show a grid and taken back when
// they show their skeleton, so that only the few months near the viewport centre have grids
// (and day cells) alive, however far the list has scrolled. A few returned grids wait here,
// hidden, for the next month to come into the centre. The model must outlive the pool.
class MonthBlockViewPool : public QWidget {
    Q_OBJECT

public:
    // Returned grids kept beyond those lent: one page moves one month in and one out.
    static constexpr std::size_t spareLimit = 2;

    explicit MonthBlockViewPool(CalendarViewModel& vm, QWidget* parent = nullptr);

    // A hidden, empty grid, now a child of `holder`.
    MonthBlockView* lend(QWidget* holder);
    // Takes a lent grid back; it forgets its month.
    void giveBack(MonthBlockView* view);

    std::size_t spareCount() const { return m_spares.size(); }

private:
    QPointer<CalendarViewModel> m_vm;
    std::vector<MonthBlockView*> m_spares; // children of the pool, hidden
};

} // namespace tembrel
