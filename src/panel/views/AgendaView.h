#pragma once

#include "model/EventDays.h"

#include <QWidget>
#include <vector>

namespace tembrel {

// The events of the selected day or range under the hero's lines: a row each with the calendar's
// colour, the time and the title, at most agendaMaxRows tall and scrolling beyond; a day without
// events says so in one row. A row with a web address opens it on a click.
class AgendaView : public QWidget {
    Q_OBJECT

public:
    explicit AgendaView(QWidget* parent = nullptr);
    ~AgendaView() override;

    void setItems(std::vector<AgendaItem> items);
    const std::vector<AgendaItem>& items() const { return m_items; }
    // The height the rows take, capped at agendaMaxRows, with the padding under them.
    static int heightFor(std::size_t itemCount);
    double scrollOffset() const { return m_offset; }
    // The item under a point of this view, if any.
    const AgendaItem* itemAt(QPointF point) const;

Q_SIGNALS:
    void linkClicked(const QUrl& url);
    void pointerInside(bool inside);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    double maxOffset() const;
    void followPointer(QPointF point);

    std::vector<AgendaItem> m_items;
    double m_offset = 0;
};

} // namespace tembrel
