#pragma once

#include "anniversaries/Anniversary.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QLineEdit;
class QSpinBox;
class QTimeEdit;

namespace tembrel {

class AnniversaryBook;
class SettingsActionButton;
class SettingsRow;
class SettingsText;

// The form of one anniversary: its name and kind, a lunar date picked from the lunar months (a
// leap month offered only where one can occur: in the year given, or in some year 1901-2099)
// and days, or a Gregorian one; the year of birth or start; 按闰月过 for a leap-month date; 周岁 or
// 虚岁; the reminders. Below it the next five occurrences as the draft stands, and why it cannot
// be saved while it cannot. Saving writes through the book.
class AnniversaryEditorView : public QWidget {
    Q_OBJECT

public:
    explicit AnniversaryEditorView(AnniversaryBook& book, QWidget* parent = nullptr);

    // A new anniversary, or an existing one to edit.
    void start(const std::optional<Anniversary>& anniversary);
    // The anniversary as the form stands.
    Anniversary draft() const;
    // What keeps the draft from being saved; nothing when it can be.
    std::optional<QString> problem() const;

    QLineEdit* nameField() const { return m_name; }
    QComboBox* kindBox() const { return m_kind; }
    QComboBox* calendarBox() const { return m_calendar; }
    QComboBox* monthBox() const { return m_month; }
    QComboBox* dayBox() const { return m_day; }
    QSpinBox* yearBox() const { return m_year; }
    QComboBox* ageBox() const { return m_age; }
    QComboBox* earlierBox() const { return m_earlier; }
    QTimeEdit* timeBox() const { return m_time; }
    SettingsRow* keepsLeapMonthRow() const { return m_keepsLeapRow; }
    SettingsText* previewText() const { return m_preview; }
    SettingsText* problemText() const { return m_problem; }
    SettingsActionButton* saveButton() const { return m_save; }
    SettingsActionButton* cancelButton() const { return m_cancel; }

Q_SIGNALS:
    // Saved through the book, or given up; either way the form is done.
    void finished();

private:
    void fillMonths();
    void fillDays();
    void selectDate(const AnniversaryDate& date);
    void refresh();
    void save();

    AnniversaryBook& m_book;
    Anniversary m_editing; // the identifier and what the form does not show
    bool m_isNew = true;
    bool m_keepsLeapMonth = true;
    bool m_remindOnTheDay = true;
    QLineEdit* m_name;
    QComboBox* m_kind;
    QComboBox* m_calendar;
    QComboBox* m_month;
    QComboBox* m_day;
    QSpinBox* m_year;
    QComboBox* m_age;
    QComboBox* m_earlier;
    QTimeEdit* m_time;
    SettingsRow* m_yearRow;
    SettingsRow* m_keepsLeapRow;
    SettingsRow* m_ageRow;
    SettingsText* m_preview;
    SettingsText* m_problem;
    SettingsActionButton* m_save;
    SettingsActionButton* m_cancel;
};

} // namespace tembrel
