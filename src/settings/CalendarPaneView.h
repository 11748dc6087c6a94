#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLineEdit;

namespace tembrel {

class SettingsActionButton;
class SettingsSwitch;
class SettingsText;

// One subscribed calendar as the 日程 pane shows it.
struct CalendarPaneRow {
    QString id;
    QString name;
    QString color;   // "#rrggbb"
    QString place;   // the address as it may be shown: host or file name
    QString summary; // when it was updated, how many events
    QString error;   // why the last refresh failed; empty after a success
    bool hidden = false;

    bool operator==(const CalendarPaneRow&) const = default;
};

// The 日程 pane: the subscribed calendars, each with its colour (a click takes the next one),
// where it comes from, how its last refresh went and its last error, a switch to show or hide
// it, and buttons to rename and remove it (a second click confirms a removal); a form that adds
// a calendar by address or from a local .ics file; 立即刷新; and whether times follow the
// machine's zone rather than China's. It only shows what it is given and asks for changes
// through its signals.
class CalendarPaneView : public QWidget {
    Q_OBJECT

public:
    explicit CalendarPaneView(QWidget* parent = nullptr);

    void setRows(const QList<CalendarPaneRow>& rows);
    void setUseLocalTime(bool useLocalTime);
    // Refreshing on demand needs the running application's feeds.
    void setCanRefresh(bool canRefresh);
    // The outcome of addRequested: the form empties, or says why the address was refused.
    void addSucceeded();
    void addFailed(const QString& reason);

    QLineEdit* addressField() const { return m_address; }
    QLineEdit* nameField() const { return m_name; }
    SettingsActionButton* addButton() const { return m_add; }
    SettingsActionButton* chooseFileButton() const { return m_chooseFile; }
    SettingsActionButton* refreshButton() const { return m_refresh; }
    SettingsText* addProblemText() const { return m_addProblem; }
    SettingsText* emptyText() const { return m_empty; }
    SettingsSwitch* localTimeSwitch() const { return m_localTime; }
    // The list's rows, one per calendar, in the order given.
    QList<QWidget*> rows() const;
    QList<CalendarPaneRow> shownRows() const { return m_rows; }

Q_SIGNALS:
    void addRequested(const QString& address, const QString& name);
    void renameRequested(const QString& id, const QString& name);
    void nextColorRequested(const QString& id);
    void hiddenRequested(const QString& id, bool hidden);
    void removeRequested(const QString& id);
    void refreshRequested();
    void useLocalTimeRequested(bool useLocalTime);

private:
    QWidget* makeRow(const CalendarPaneRow& row);
    void chooseFile();
    void requestAdd();

    QList<CalendarPaneRow> m_rows;
    bool m_useLocalTime = false;
    QWidget* m_list;
    SettingsText* m_empty;
    QLineEdit* m_address;
    QLineEdit* m_name;
    SettingsActionButton* m_chooseFile;
    SettingsActionButton* m_add;
    SettingsText* m_addProblem;
    SettingsActionButton* m_refresh;
    SettingsSwitch* m_localTime = nullptr;
};

} // namespace tembrel
