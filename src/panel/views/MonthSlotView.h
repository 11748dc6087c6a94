#pragma once

#include "calendar/MonthScrollSurface.h"

#include <QPointer>
#include <QWidget>

namespace tembrel {

class CalendarViewModel;
class InterruptibleScrollView;
class MonthBlockView;

// One month's place in the month list: the month's grid while its block is built and it is
// near the viewport centre, else its skeleton, which takes no pointer input. Reused for
// other months as the list scrolls.
class MonthSlotView : public QWidget, public MonthSlot {
    Q_OBJECT

public:
    MonthSlotView(CalendarViewModel& vm, InterruptibleScrollView& scrollView);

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
    int m_index = -1;
    MonthBlockView* m_blockView = nullptr; // created on first use, hidden while the skeleton shows
};

} // namespace tembrel
