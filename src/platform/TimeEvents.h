#pragma once

#include <QObject>
#include <memory>

namespace tembrel {

// The moments when the wall clock moves other than by running on: the machine waking from
// sleep and the clock being set. Main thread.
class TimeEvents : public QObject {
    Q_OBJECT

public:
    // nullptr where the platform announces neither; the caller then compares the wall clock
    // with the monotonic clock now and then.
    static std::unique_ptr<TimeEvents> create(QObject* parent = nullptr);

Q_SIGNALS:
    void didWake();
    void clockDidChange();

protected:
    using QObject::QObject;
};

} // namespace tembrel
