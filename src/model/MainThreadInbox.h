#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

namespace tembrel {

// Takes completions from any thread and runs them, in the order posted, on the thread the
// inbox lives in (the main thread), on a later turn of its event loop. Completions still
// waiting when the inbox is destroyed are dropped. The hand-over goes through a standard
// mutex rather than only through Qt's event queue, so that ThreadSanitizer, which cannot
// see inside Qt, sees it too.
class MainThreadInbox : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void post(std::function<void()> completion);

private:
    Q_INVOKABLE void runPosted();

    std::mutex m_mutex;
    std::deque<std::function<void()>> m_posted;
};

} // namespace tembrel
