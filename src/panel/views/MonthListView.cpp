#include "panel/views/MonthListView.h"

#include "calendar/CalendarViewModel.h"
#include "calendar/DragSelectionModel.h"
#include "calendar/MonthScrollCoordinator.h"
#include "calendar/RangeDragSurface.h"
#include "calendar/RangeSelectionController.h"
#include "model/MonthLayoutIndex.h"
#include "panel/views/InterruptibleScrollView.h"
#include "panel/views/MonthBlockViewPool.h"
#include "panel/views/MonthSlotView.h"
#include "platform/ProcessMemory.h"
#include "preferences/AppSettings.h"

#include <QEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace tembrel {

class MonthListView::DragSurface final : public RangeDragSurface {
public:
    explicit DragSurface(MonthListView& list) : m_list(list) {}

    const QWindow* window() const override { return m_list.window()->windowHandle(); }
    QRectF frameInWindow() const override {
        const QWidget* viewport = m_list.m_scrollView->viewport();
        return QRectF(viewport->mapTo(m_list.window(), QPoint(0, 0)), viewport->size());
    }
    double offsetY() const override { return m_list.offsetY(); }
    void setOffsetY(double y) override { m_list.setOffsetY(y); }

private:
    MonthListView& m_list;
};

MonthListView::MonthListView(CalendarViewModel& vm, DragSelectionModel& dragSelection, QWidget* parent)
    : QWidget(parent), m_vm(&vm),
      m_scrollView(new InterruptibleScrollView(MonthLayoutIndex::shared().totalHeight(), this)),
      m_blockViews(new MonthBlockViewPool(vm, this)), m_outOfSightTimer(new QTimer(this)) {
    setAttribute(Qt::WA_NoSystemBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollView);

    // The model's weak reference to the drag controller is in place before its first blocks and
    // its first scroll.
    m_dragSurface = std::make_unique<DragSurface>(*this);
    m_rangeSelection = std::make_unique<RangeSelectionController>(
        *m_dragSurface, vm, [model = QPointer(&dragSelection)](const std::optional<QRectF>& rect) {
            if (model)
                model->publish(rect);
        });
    m_coordinator = std::make_unique<MonthScrollCoordinator>(static_cast<MonthScrollSurface&>(*this), vm);
    MonthScrollCoordinator* coordinator = m_coordinator.get();
    connect(m_scrollView, &InterruptibleScrollView::boundsChanged, coordinator,
            &MonthScrollCoordinator::handleBoundsChange, Qt::QueuedConnection);
    m_scrollView->onUserScrollInput = [coordinator] { coordinator->handleUserScrollTakeover(); };
    connect(&AppSettings::shared(), &AppSettings::themeModeChanged, m_scrollView->viewport(),
            qOverload<>(&QWidget::update));

    m_outOfSightTimer->setSingleShot(true);
    m_outOfSightTimer->setInterval(outOfSightDrawingsKept);
    connect(m_scrollView, &InterruptibleScrollView::boundsChanged, m_outOfSightTimer,
            qOverload<>(&QTimer::start));
    // At rest, what the scroll let go of (built months, drawings, layers) goes back to the
    // system too: well under a millisecond, against megabytes after a long scroll.
    connect(m_outOfSightTimer, &QTimer::timeout, this, [this] {
        m_blockViews->dropDrawingsOutOfSight(*m_scrollView->viewport());
        ProcessMemory::releaseFree();
    });
}

// The coordinator and the drag controller go before the views they refer to.
MonthListView::~MonthListView() = default;

void MonthListView::changeEvent(QEvent* event) {
    // A theme that follows the system redraws when the system's appearance changes.
    if (event->type() == QEvent::PaletteChange)
        m_scrollView->viewport()->update();
    QWidget::changeEvent(event);
}

// Nothing is in sight until the list shows again.
void MonthListView::hideEvent(QHideEvent* event) {
    m_outOfSightTimer->stop();
    m_blockViews->dropDrawings();
    QWidget::hideEvent(event);
}

double MonthListView::viewportHeight() const {
    return m_scrollView->viewportHeight();
}

double MonthListView::offsetY() const {
    return m_scrollView->offsetY();
}

void MonthListView::setOffsetY(double y) {
    m_scrollView->setOffsetY(y);
}

MonthSlot* MonthListView::createSlot() {
    return new MonthSlotView(*m_vm, *m_scrollView, *m_blockViews);
}

} // namespace tembrel
