#pragma once

#include <QObject>

namespace tembrel {

class CalendarEvents;
class CalendarPaneView;
struct CalendarPaneRow;
class SubscriptionStore;

// Between the 日程 pane and the calendar subscriptions: shows the store's calendars with how
// their refreshes went (from the running application's feeds when given, else from what the
// cache recorded) and carries out what the pane asks for. Main thread only.
class CalendarPanePresenter : public QObject {
    Q_OBJECT

public:
    CalendarPanePresenter(SubscriptionStore& store, CalendarEvents* events, CalendarPaneView& view,
                          QObject* parent = nullptr);

private:
    void show();
    void add(const QString& address, const QString& name);
    void takeNextColor(const QString& id);

    SubscriptionStore& m_store;
    CalendarEvents* m_events;
    CalendarPaneView& m_view;
};

} // namespace tembrel
