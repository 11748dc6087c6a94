#pragma once

#include <QWidget>

namespace tembrel {

class MonthKey;
class TodayKey;

// The header's previous-month, today and next-month keys side by side in a sunken capsule.
class NavigationKeyGroup : public QWidget {
    Q_OBJECT

public:
    static constexpr double keySpacing = 3;
    static constexpr double padding = 2;

    explicit NavigationKeyGroup(QWidget* parent = nullptr);

    MonthKey* previousKey() const { return m_previous; }
    TodayKey* todayKey() const { return m_today; }
    MonthKey* nextKey() const { return m_next; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MonthKey* m_previous;
    TodayKey* m_today;
    MonthKey* m_next;
};

} // namespace tembrel
