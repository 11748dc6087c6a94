#pragma once

#include <QPointer>
#include <QWidget>

namespace tembrel {

class DragSelectionModel;

// Laid over the month list: the glowing outline of the rectangle being dragged, changed
// without animation, or nothing while no rectangle is dragged. Takes no pointer input.
class DragSelectionOverlay : public QWidget {
    Q_OBJECT

public:
    explicit DragSelectionOverlay(DragSelectionModel& model, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<DragSelectionModel> m_model;
};

} // namespace tembrel
