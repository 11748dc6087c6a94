/*
 * Maps press progress to a scale and an opacity and applies both to a painter.
 */
#include "panel/views/PressFeedback.h"

#include <QPainter>

namespace tembrel {

PressFeedback::PressFeedback(QWidget* host, double scale, double dimmedOpacity)
    : PressAnimation(host), m_scale(scale), m_dimmedOpacity(dimmedOpacity) {}

double PressFeedback::scale() const {
    // With m_scale at 0.88, progress 0.5 gives 1 - 0.12 * 0.5 = 0.94.
    return 1 + (m_scale - 1) * progress();
}

double PressFeedback::opacity() const {
    return 1 + (m_dimmedOpacity - 1) * progress();
}

void PressFeedback::apply(QPainter& painter, const QRectF& bounds) const {
    const QPointF centre = bounds.center();
    // Moving the centre to the origin and back keeps it in place while scaling.
    painter.translate(centre);
    painter.scale(scale(), scale());
    painter.translate(-centre);
    painter.setOpacity(painter.opacity() * opacity());
}

} // namespace tembrel
