#pragma once

#include "design/AnimatedValue.h"

#include <QObject>

class QPainter;
class QWidget;

namespace tembrel {

// Shows or hides one item of the title bar: it fades in while rising by one point, and fades
// out while sinking back, with the standard motion (fading only, under reduced motion). The
// item attaches itself to its content widget, which paints through apply().
class TitleBarItem : public QObject {
    Q_OBJECT

public:
    static constexpr double hiddenOffset = 1;

    TitleBarItem(QWidget* content, bool isVisible);

    bool isVisible() const { return m_isVisible; }
    void setVisible(bool isVisible);

    double opacity() const { return m_progress.value(); }
    double offsetY() const { return m_hiddenOffset * (1 - m_progress.value()); }
    void apply(QPainter& painter) const;
    // Applies the item that `content` carries, if any.
    static void apply(QPainter& painter, const QWidget* content);

private:
    bool m_isVisible;
    double m_hiddenOffset;
    AnimatedValue m_progress;
};

} // namespace tembrel
