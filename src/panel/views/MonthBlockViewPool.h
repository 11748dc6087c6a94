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

    // Lent grids out of sight drop their drawings (about 1.8 MB each at pixel ratio 2), so
    // that the pixels kept are those of the months in view: those that are hidden, or lie
    // wholly outside `viewport` (an ancestor of their holders); or every lent grid.
    void dropDrawingsOutOfSight(const QWidget& viewport);
    void dropDrawings();
    // The lent grids that keep a drawing.
    std::vector<const MonthBlockView*> gridsHoldingDrawings() const;

private:
    QPointer<CalendarViewModel> m_vm;
    std::vector<MonthBlockView*> m_spares;        // children of the pool, hidden
    std::vector<QPointer<MonthBlockView>> m_lent; // gone when their holders are deleted
};

} // namespace tembrel
