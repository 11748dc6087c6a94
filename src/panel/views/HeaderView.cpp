/*
 * Builds the fixed header, joins its keys to the view model and lays out its three rows by hand.
 * Clicks on the month and today keys call the model, and the model's change signals come back to
 * set the read-out and the today key. The pin key's click and the title bar's requests are passed
 * on as signals of the header itself. resizeEvent() places the children from the constants and the
 * current width.
 */
#include "panel/views/HeaderView.h"

#include "calendar/CalendarViewModel.h"
#include "design/Constants.h"
#include "panel/views/MonthKey.h"
#include "panel/views/NavigationKeyGroup.h"
#include "panel/views/PanelTitleBarView.h"
#include "panel/views/PinButton.h"
#include "panel/views/RangeReadout.h"
#include "panel/views/TodayKey.h"
#include "panel/views/WeekdayHeaderView.h"

#include <cmath>

namespace tembrel {

HeaderView::HeaderView(CalendarViewModel& vm, QWidget* parent)
    : QWidget(parent), m_vm(&vm), m_titleBar(new PanelTitleBarView(this)), m_readout(new RangeReadout(this)),
      m_keyGroup(new NavigationKeyGroup(this)), m_pinButton(new PinButton(this)),
      m_weekdayRow(new WeekdayHeaderView(this)) {
    setAttribute(Qt::WA_NoSystemBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(qRound(Constants::headerHeight));

    CalendarViewModel* model = &vm;
    // The model is the context object, so these connections end with it and the captured pointer
    // is not used after its destruction.
    connect(m_keyGroup->previousKey(), &MonthKey::clicked, model, [model] { model->pageMonth(-1); });
    connect(m_keyGroup->nextKey(), &MonthKey::clicked, model, [model] { model->pageMonth(1); });
    connect(m_keyGroup->todayKey(), &TodayKey::clicked, model, &CalendarViewModel::scrollToToday);
    connect(m_pinButton, &PinButton::clicked, this, &HeaderView::pinToggleRequested);
    connect(m_titleBar, &PanelTitleBarView::closeRequested, this, &HeaderView::closeRequested);
    connect(m_titleBar, &PanelTitleBarView::cursorRefreshRequested, this,
            &HeaderView::cursorRefreshRequested);

    const auto followRange = [this, model] { m_readout->setDayCount(model->selectedDayCount()); };
    connect(model, &CalendarViewModel::selectionRangeChanged, this, followRange);
    // Called once by hand, as the signal reports later changes and the read-out needs the present
    // count at the start; followScroll() below does the same for the today key.
    followRange();
    const auto followScroll = [this, model] {
        m_keyGroup->todayKey()->setScrollingToToday(model->isScrollingToToday());
    };
    connect(model, &CalendarViewModel::isScrollingToTodayChanged, this, followScroll);
    followScroll();
}

QSize HeaderView::sizeHint() const {
    return QSizeF(Constants::panelWidth, Constants::headerHeight).toSize();
}

// The navigation row is placed from right to left, since the read-out's width depends on where the
// key group begins, and that in turn on the pin key.
void HeaderView::resizeEvent(QResizeEvent*) {
    using namespace Constants;
    const auto px = [](double v) { return int(std::lround(v)); };
    m_titleBar->setGeometry(0, 0, width(), px(titleBarHeight));

    // The navigation row: the pin key at the right edge, the key group beside it, the read-out
    // in what is left.
    const double rowTop = titleBarHeight;
    const double right = width() - contentPaddingH;
    const QRectF cap(right - pinIconHitSize, rowTop + (navRowHeight - pinIconHitSize) / 2, pinIconHitSize,
                     pinIconHitSize);
    // The button is moved out by its shadow room, so that its cap and not its outer edge meets the
    // right padding.
    m_pinButton->move(px(cap.left() - PinButton::shadowRoom), px(cap.top() - PinButton::shadowRoom));
    const double groupLeft = cap.left() - pinIconSpacing - m_keyGroup->width();
    m_keyGroup->move(px(groupLeft), px(rowTop + (navRowHeight - m_keyGroup->height()) / 2));
    // Held at zero, because a narrow header can put the group's left edge before the padding and
    // give a negative width.
    m_readout->setGeometry(px(contentPaddingH), px(rowTop), std::max(0, px(groupLeft - contentPaddingH)),
                           px(navRowHeight));

    m_weekdayRow->setGeometry(px(contentPaddingH), px(rowTop + navRowHeight + headerRowSpacing),
                              std::max(0, px(width() - 2 * contentPaddingH)), px(weekdayHeight));
}

} // namespace tembrel
