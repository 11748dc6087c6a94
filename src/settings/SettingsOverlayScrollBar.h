#pragma once

#include "design/AnimatedValue.h"

#include <QWidget>
#include <optional>

class QAbstractScrollArea;
class QScrollBar;

namespace tembrel {

// A thin scroll bar laid over the right edge of a scroll area, in the settings window's
// colours, in place of the stock bar with its arrow buttons: the area's own vertical bar stays
// hidden and keeps the range and the position, and the content keeps its width whether it
// scrolls or not. It shows while the content is longer than the view, widens under the
// pointer, follows a drag of its thumb and pages on a click beside it.
class SettingsOverlayScrollBar : public QWidget {
    Q_OBJECT

public:
    explicit SettingsOverlayScrollBar(QAbstractScrollArea* area);

    // The thumb in this widget's coordinates; empty while nothing scrolls.
    QRectF thumbRect() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QScrollBar* bar() const;
    // The thumb's travel: the widget's height less its end margins.
    QRectF track() const;
    void follow();
    void setExpanded(bool expanded);

    QAbstractScrollArea* m_area;
    // 0 at rest, 1 while the pointer is over the bar or drags it.
    AnimatedValue m_expansion;
    // Where in the thumb the drag took hold, from its top.
    std::optional<qreal> m_grab;
};

} // namespace tembrel
