#pragma once

#include "calendar/DragSelectionModel.h"
#include "design/AnimatedValue.h"
#include "design/ColorScheme.h"
#include "platform/WindowBackdrop.h"

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

namespace tembrel {

class CalendarKeyboardNavigation;
class CalendarViewModel;
class HeaderView;
class HeroView;
class MonthListView;
class UpdateNoticeBar;
class UpdateViewModel;

// The panel's root view, as large as the panel window: one rounded card of the header, the
// update notice while a newer release waits, the month list with the outline of a range being
// dragged over it, and the hero card of the selected day with any agenda; with the card's translucent
// background, its outline and, where a compositor blends windows, its soft shadow (deeper while
// pinned) in the transparent margin around it. Without a compositor the margin is not part of
// the window and the card is drawn opaque. What its views ask of the panel window comes out of
// it as requests, for the panel's controller to carry out.
class CalendarPanelView : public QWidget {
    Q_OBJECT

public:
    explicit CalendarPanelView(CalendarViewModel& vm, QWidget* parent = nullptr);
    CalendarPanelView(CalendarViewModel& vm, UpdateViewModel& updates, QWidget* parent = nullptr);
    ~CalendarPanelView() override;

    HeaderView* header() const { return m_header; }
    // Present while the notice shows or fades out.
    UpdateNoticeBar* noticeBar() const { return m_noticeBar; }
    MonthListView* monthList() const { return m_monthList; }
    HeroView* hero() const { return m_hero; }
    DragSelectionModel& dragSelection() { return m_dragSelection; }
    CalendarKeyboardNavigation* keyboard() const { return m_keyboard; }

    void setBackdrop(BackdropSupport backdrop);
    BackdropSupport backdrop() const { return m_backdrop; }
    // The card in this view's coordinates.
    QRectF cardRect() const;
    // The colour scheme the card draws in: the user's theme, or the system's.
    OptionalColorScheme scheme() const;
    // The card shadow's opacity now; it moves with the pin state.
    double shadowOpacity() const { return m_shadowOpacity.value(); }
    // The thin line of a dragged rectangle's outline, clear against the card under it.
    QColor dragOutlineColor() const;

Q_SIGNALS:
    // The pin key was clicked.
    void pinToggleRequested();
    // The title bar's close button was clicked.
    void closeRequested();
    // The hero was clicked, or Enter pressed: the system calendar.
    void openCalendarRequested();
    // An agenda row's web address was clicked.
    void openLinkRequested(const QUrl& url);
    // The drag pill was held, dragged or let go.
    void cursorRefreshRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class CardOverlay;
    class DragOverlay;

    void followNotice();
    void followHero();
    void layOut();
    // The card's rounded outline, kept while the card keeps its rectangle.
    const QPainterPath& cardOutlinePath();

    QPointer<CalendarViewModel> m_vm;
    QPointer<UpdateViewModel> m_updates;
    DragSelectionModel m_dragSelection;
    HeaderView* m_header;
    MonthListView* m_monthList;
    DragOverlay* m_dragOverlay;
    HeroView* m_hero;
    CardOverlay* m_overlay;
    UpdateNoticeBar* m_noticeBar = nullptr;
    CalendarKeyboardNavigation* m_keyboard;
    AnimatedValue m_noticeReveal; // 0 … 1 of the notice bar's height
    AnimatedValue m_shadowOpacity;
    BackdropSupport m_backdrop = BackdropSupport::translucent;
    QRectF m_outlinedCard;
    QPainterPath m_cardOutline;
};

} // namespace tembrel
