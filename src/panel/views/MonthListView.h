#pragma once

#include "calendar/MonthScrollSurface.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <memory>

namespace tembrel {

class CalendarViewModel;
class DragSelectionModel;
class InterruptibleScrollView;
class MonthBlockViewPool;
class MonthScrollCoordinator;
class RangeSelectionController;

// The panel's continuous list of months, January 1901 to December 2099: a scroll view whose
// document is as tall as all months, with a view only for the months near the viewport. It
// follows the view model's scroll orders and reports the month at rest back to it, and owns
// the range-drag controller that the model holds weakly, which reports its drag rectangle to
// `dragSelection`. Takes all the height it is given; the model and the drag-selection model
// must outlive it.
class MonthListView : public QWidget, private MonthScrollSurface {
    Q_OBJECT

public:
    MonthListView(CalendarViewModel& vm, DragSelectionModel& dragSelection, QWidget* parent = nullptr);
    ~MonthListView() override;

    InterruptibleScrollView* scrollView() const { return m_scrollView; }
    MonthScrollCoordinator& coordinator() const { return *m_coordinator; }
    const MonthBlockViewPool& blockViews() const { return *m_blockViews; }

    // How long after the list last moved the grids out of sight keep their drawings: while
    // paging on, the months coming back into view need not be drawn again.
    static constexpr std::chrono::milliseconds outOfSightDrawingsKept{1000};

protected:
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double viewportHeight() const override;
    double offsetY() const override;
    void setOffsetY(double y) override;
    MonthSlot* createSlot() override;

    // The list as the range-drag controller sees it.
    class DragSurface;

    QPointer<CalendarViewModel> m_vm;
    InterruptibleScrollView* m_scrollView;
    MonthBlockViewPool* m_blockViews;
    std::unique_ptr<MonthScrollCoordinator> m_coordinator;
    std::unique_ptr<DragSurface> m_dragSurface;
    std::unique_ptr<RangeSelectionController> m_rangeSelection;
    QTimer* m_outOfSightTimer;
};

} // namespace tembrel
