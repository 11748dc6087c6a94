#pragma once

#include "design/ColorScheme.h"

#include <QStringList>
#include <QWidget>

namespace tembrel {

// The row of weekday names above the month list, Monday first, one grid column each;
// Saturday and Sunday in the rest-day colour.
class WeekdayHeaderView : public QWidget {
    Q_OBJECT

public:
    static const QStringList& titles();

    explicit WeekdayHeaderView(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // The seven labels centred in the rectangle.
    static void paint(QPainter& painter, const QRectF& rect, ColorScheme scheme);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tembrel
