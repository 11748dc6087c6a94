#pragma once

#include "design/AnimatedValue.h"

#include <QWidget>

namespace tembrel {

// The header's read-out of the selected range: "已选择", the number of days, "天". It fades in
// when a range is selected and out when it goes, keeping its last number while it fades.
class RangeReadout : public QWidget {
    Q_OBJECT

public:
    static constexpr double partSpacing = 5;

    explicit RangeReadout(QWidget* parent = nullptr);

    // 0: no range.
    void setDayCount(int count);
    int dayCount() const { return m_count; }
    bool isShown() const { return m_opacity.target() > 0; }
    double opacity() const { return m_opacity.value(); }
    // What it says, the parts joined by spaces; empty without a range.
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_count = 0;
    int m_shownCount = 0;
    AnimatedValue m_opacity;
};

} // namespace tembrel
