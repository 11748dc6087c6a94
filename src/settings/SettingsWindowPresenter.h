#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;

namespace tembrel {

class CalendarEvents;
class CalendarPanePresenter;
class SettingsTabState;
class SubscriptionStore;
class SettingsWindow;

// Opens the settings window: creates it on first use and keeps it for the life of the
// process, always shows it on the General tab, brings it to the front, and keeps its
// title and background in step with the tab and the theme. Main thread only.
class SettingsWindowPresenter : public QObject {
    Q_OBJECT

public:
    static SettingsWindowPresenter& shared();

    // The tray menu's "偏好设置" and Ctrl+, call this.
    void present();
    // The window once created, else nothing.
    QWidget* settingsWindow() const;

    // The running application's calendar feeds, for the 日程 tab's states and 立即刷新; without
    // them the tab edits the subscription list and shows what the cache recorded.
    void setCalendarEvents(CalendarEvents* events);

    // The window's own background: the paper colour of the theme as it is set now.
    static void applyPaperBackground(QWidget* window);

Q_SIGNALS:
    // Once, when the first present() has made the window: the place for the shell to give
    // it the application's own shortcuts (Ctrl+Q, Ctrl+,).
    void windowCreated(QWidget* window);

private:
    SettingsWindowPresenter();
    ~SettingsWindowPresenter() override;
    void createWindow();
    void observeSharedState();
    void presentCalendars();

    SettingsTabState& m_tabState;
    QPointer<SettingsWindow> m_window;
    CalendarEvents* m_calendarEvents = nullptr;
    std::unique_ptr<SubscriptionStore> m_ownSubscriptions; // while no feeds are given
    std::unique_ptr<CalendarPanePresenter> m_calendarPane;
};

} // namespace tembrel
