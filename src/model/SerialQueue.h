#pragma once

#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tembrel {

// One worker thread that runs submitted tasks one after another, in submission order; the
// thread starts with the first task, so a queue that is never used costs none. Destruction
// drops the tasks that have not started and waits for the running one, so no task outlives
// the queue's owner. Tasks come from any thread; a task may not destroy its own queue.
class SerialQueue {
public:
    explicit SerialQueue(const QString& label);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void async(std::function<void()> task);
    QString label() const { return m_label; }

private:
    void drain();

    const QString m_label;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    bool m_stopping = false;
    std::thread m_thread; // a plain thread: its join is a hand-over ThreadSanitizer can see
};

} // namespace tembrel
