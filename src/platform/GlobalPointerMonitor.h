#pragma once

#include <QObject>
#include <memory>

namespace tembrel {

// Mouse buttons going down and up anywhere on the desktop, in other applications' windows as
// well as in ours, seen without taking the events from the window they go to. Main thread.
class GlobalPointerMonitor : public QObject {
    Q_OBJECT

public:
    // nullptr where the platform cannot watch the pointer like this (then the caller falls
    // back to noticing that its window lost the focus).
    static std::unique_ptr<GlobalPointerMonitor> create(QObject* parent = nullptr);

Q_SIGNALS:
    // The left or right button went down; read the pointer's position from QCursor.
    void buttonPressed();
    // The left button came up.
    void leftButtonReleased();

protected:
    using QObject::QObject;
};

} // namespace tembrel
