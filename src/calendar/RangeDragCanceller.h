#pragma once

#include <QObject>

namespace tembrel {

// What the view model needs of the range-drag controller: the month list owns the
// controller, the view model only holds it weakly and asks it to cancel on Escape.
class RangeDragCanceller : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // True when a drag was in progress and has been cancelled (its range cleared too).
    virtual bool cancelActiveDrag() = 0;
};

} // namespace tembrel
