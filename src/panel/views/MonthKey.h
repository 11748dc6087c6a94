#pragma once

#include "panel/views/PanelKey.h"

namespace tembrel {

class PressFeedback;

// The previous-month (−1) or next-month (+1) key of the header: a chevron in a 28-point square.
class MonthKey : public PanelKey {
    Q_OBJECT

public:
    explicit MonthKey(int direction, QWidget* parent = nullptr);

    int direction() const { return m_direction; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_direction;
    PressFeedback* m_pressFeedback;
};

} // namespace tembrel
