#pragma once

#include "panel/views/PressAnimation.h"

#include <QRectF>

class QPainter;

namespace tembrel {

// A small button's answer to being held: it shrinks about its centre and dims while the
// mouse button is down on it. The host paints through apply().
class PressFeedback : public PressAnimation {
    Q_OBJECT

public:
    static constexpr double defaultScale = 0.88;
    static constexpr double defaultDimmedOpacity = 0.6;

    explicit PressFeedback(QWidget* host, double scale = defaultScale,
                           double dimmedOpacity = defaultDimmedOpacity);

    // The scale and opacity drawn now.
    double scale() const;
    double opacity() const;
    // Shrinks the painter about the centre of `bounds` and dims it.
    void apply(QPainter& painter, const QRectF& bounds) const;

private:
    double m_scale;
    double m_dimmedOpacity;
};

} // namespace tembrel
