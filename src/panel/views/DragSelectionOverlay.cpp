#include "panel/views/DragSelectionOverlay.h"

#include "calendar/DragSelectionModel.h"
#include "design/Constants.h"
#include "design/ContinuousCorners.h"
#include "panel/views/DragSelectionOutline.h"

#include <QPainter>

namespace tembrel {

DragSelectionOverlay::DragSelectionOverlay(DragSelectionModel& model, QWidget* parent)
    : QWidget(parent), m_model(&model) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    connect(&model, &DragSelectionModel::rectChanged, this, qOverload<>(&QWidget::update));
}

void DragSelectionOverlay::paintEvent(QPaintEvent*) {
    const std::optional<QRectF> rect = m_model ? m_model->rect() : std::nullopt;
    if (!rect)
        return;
    QPainter painter(this);
    // A rectangle of no width or height still draws, as a dot or a line at its place.
    DragSelectionOutline{continuousRoundedRect(*rect, Constants::dragRectCornerRadius)}.paint(painter);
}

} // namespace tembrel
