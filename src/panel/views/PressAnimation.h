#pragma once

#include "design/AnimatedValue.h"

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

namespace tembrel {

// Follows the left mouse button held on a widget, from the press until the release wherever
// the pointer has gone meanwhile (or until the widget hides or is disabled), without taking
// the events from it: the widget's own click still happens as usual. A progress eases to 1
// on the press and springs back to 0 on the release, repainting the widget as it moves. A
// widget that takes presses only in a part of its box says where through `hitTest`.
class PressAnimation : public QObject {
    Q_OBJECT

public:
    using HitTest = std::function<bool(QPoint)>;

    explicit PressAnimation(QWidget* host, HitTest hitTest = {});

    bool isPressing() const { return m_isPressing; }
    // 0 at rest, 1 fully pressed.
    double progress() const { return m_progress.value(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setPressing(bool isPressing);

    QWidget* m_host;
    HitTest m_hitTest;
    bool m_isPressing = false;
    AnimatedValue m_progress;
};

} // namespace tembrel
