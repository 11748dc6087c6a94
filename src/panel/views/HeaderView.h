#pragma once

#include <QPointer>
#include <QWidget>

namespace tembrel {

class CalendarViewModel;
class NavigationKeyGroup;
class PanelTitleBarView;
class PinButton;
class RangeReadout;
class WeekdayHeaderView;

// The fixed top of the card: the title bar, the navigation row (the selected range's length on
// the left; the month keys, the today key and the pin key on the right) and the weekday row.
// The month and today keys drive the view model; what concerns the panel window (the pin key,
// the title bar's requests) goes out as requests.
class HeaderView : public QWidget {
    Q_OBJECT

public:
    explicit HeaderView(CalendarViewModel& vm, QWidget* parent = nullptr);

    PanelTitleBarView* titleBar() const { return m_titleBar; }
    RangeReadout* readout() const { return m_readout; }
    NavigationKeyGroup* keyGroup() const { return m_keyGroup; }
    PinButton* pinButton() const { return m_pinButton; }
    WeekdayHeaderView* weekdayRow() const { return m_weekdayRow; }

    QSize sizeHint() const override;

Q_SIGNALS:
    // The pin key was clicked.
    void pinToggleRequested();
    // Passed on from the title bar.
    void closeRequested();
    void cursorRefreshRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<CalendarViewModel> m_vm;
    PanelTitleBarView* m_titleBar;
    RangeReadout* m_readout;
    NavigationKeyGroup* m_keyGroup;
    PinButton* m_pinButton;
    WeekdayHeaderView* m_weekdayRow;
};

} // namespace tembrel
