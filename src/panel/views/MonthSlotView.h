#pragma once

#include "calendar/MonthScrollSurface.h"
#include "panel/views/ListEdgeFade.h"

#include <QPointer>
#include <QWidget>

namespace tembrel {

class CalendarViewModel;
class InterruptibleScrollView;
class MonthBlockView;
class MonthBlockViewPool;

// One month's place in the month list: the month's grid while its block is built and it is
// near the viewport centre, else its skeleton, which takes no pointer input. The grid is
// borrowed from the pool for as long as it shows. Reused for other months as the list
// scrolls. The pool must outlive the slot's grid.
class MonthSlotView : public QWidget, public MonthSlot {
    Q_OBJECT

public:
    MonthSlotView(CalendarViewModel& vm, InterruptibleScrollView& scrollView, MonthBlockViewPool& pool);

    void show(int index, const std::optional<MonthBlock>& block, bool materializeRealBlocks) override;
    void place(double topY, double height) override;

    int index() const { return m_index; }
    bool showsBlock() const;
    // The grid while it is shown, else nullptr.
    MonthBlockView* blockView() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showSkeleton();
    void refreshBlock();

    QPointer<CalendarViewModel> m_vm;
    InterruptibleScrollView& m_scrollView;
    MonthBlockViewPool& m_pool;
    int m_index = -1;
    MonthBlockView* m_blockView = nullptr; // borrowed while the grid shows
    ListEdgeFade m_edgeFade;
};

} // namespace tembrel
